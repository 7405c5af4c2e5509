// ScreenConsole: the tests' console, an 80x25 screen in memory fed with scripted keys.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/console.h"
#include "console/screen_buffer.h"

namespace wibo::testing {

/// An in-memory 80x25 screen fed with scripted keys. Writes, cursor moves, line ends, backspace
/// and clears are applied as a terminal would; beeps are counted. Text is CP437 bytes. Lines are
/// typed with the terminal console's line editing (LineEditor): TypeKey(kKeyLeft) and the other
/// editing keys of key_decoding.h act in them.
class ScreenConsole : public Console {
 public:
  ScreenConsole();

  // Script: keys are taken in order by ReadKey and ReadLine.
  /// Each byte of `keys` is one key press; '\n' and '\r' are Return.
  void Type(std::string_view keys);
  /// `line` followed by Return.
  void TypeLine(std::string_view line);
  void TypeKey(int key);
  bool AllKeysUsed() const { return keys_.empty(); }
  std::size_t KeysLeft() const { return keys_.size(); }

  // Screen.
  /// Row `row` with trailing blanks removed.
  std::string Row(int row) const;
  /// `length` characters from column `column` of row `row`.
  std::string At(int column, int row, int length) const;
  /// All rows joined by '\n', trailing blanks and trailing empty rows removed.
  std::string Text() const;
  int CursorColumn() const { return screen_.column(); }
  int CursorRow() const { return screen_.row(); }
  int beeps() const { return beeps_; }
  int clears() const { return clears_; }
  int pauses() const { return pauses_; }
  /// The pauses' lengths added up.
  std::chrono::milliseconds paused() const { return paused_; }

  // Console.
  void Write(Cp437View text) override;
  void SetCursor(int column, int row) override;
  void Clear() override;
  int ReadKey() override;
  using Console::ReadLine;
  std::string ReadLine(std::size_t maxLength) override;
  using Console::ShortPause;
  void ShortPause(std::chrono::milliseconds length) override {
    ++pauses_;
    paused_ += length;
  }
  bool ShowsProgress() const override { return showsProgress_; }
  /// Plays a console that writes its screen as a log (a file, a pipe).
  void WriteAsLog() { showsProgress_ = false; }
  bool TypedAtTerminal() const override { return typedAtTerminal; }

  /// Whether the screen stands for a terminal that a game master types at and watches.
  bool typedAtTerminal = false;

 private:
  ScreenBuffer screen_;
  int beeps_ = 0;
  int clears_ = 0;
  int pauses_ = 0;
  std::chrono::milliseconds paused_{0};
  bool showsProgress_ = true;
  std::deque<int> keys_;
};

}  // namespace wibo::testing
