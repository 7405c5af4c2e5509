// The console every dialogue talks to: keys, lines, the cursor and CP437 text on an 80x25 screen.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/cp437_text.h"

namespace wibo {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
/// Row of questions, prompts and error notices.
constexpr int kPromptRow = 23;

/// Key codes as ReadKey delivers them: a CP437 byte 0..255, or one of these.
constexpr int kKeyBackspace = 8;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
/// The longest line a console keeps.
constexpr std::size_t kLongestLine = 255;
/// How long a screen that the run leaves by itself stays to be seen.
constexpr std::chrono::milliseconds kShortPause{150};

/// A key that sends no single character (cursor and function keys). Never an answer.
constexpr int kKeySpecial = 0x100;

/// The fatal error of a console whose input has ended while a dialogue waits for it.
inline constexpr std::string_view kInputEndedMessage =
    "Fataler Fehler: Die Eingabe ist zu Ende, obwohl eine Antwort erwartet wird.";

/// The screen and keyboard. Everything written and read is CP437 bytes; an implementation for a
/// real terminal converts to and from the terminal's encoding.
class Console {
 public:
  virtual ~Console() = default;

  /// Writes bytes at the cursor. '\n' ends the line (the cursor goes to the start of the next
  /// row), '\b' moves one column left, '\a' sounds the bell.
  virtual void Write(Cp437View text) = 0;
  /// 0-based column and row.
  virtual void SetCursor(int column, int row) = 0;
  /// Clears the screen; the cursor goes to the top left corner.
  virtual void Clear() = 0;
  /// One key press without echo. Ends the run with a fatal error when the input has ended.
  virtual int ReadKey() = 0;
  /// One line of at most `maxLength` characters, typed with echo and line editing up to Return.
  /// A key the field refuses is dropped with a beep: a control character, a character that CP437
  /// lacks, one for which the field has no room. The line end is echoed, not returned. Ends the run
  /// with a fatal error when the input has ended.
  virtual std::string ReadLine(std::size_t maxLength) = 0;
  /// A line that is only waited for (a pause, a notice); the caller throws it away.
  std::string ReadLine() { return ReadLine(kLongestLine); }
  /// A pause of `length` that lets the screen be seen; none where nobody watches.
  virtual void ShortPause(std::chrono::milliseconds length) = 0;
  /// The pause after a screen that the run leaves by itself.
  void ShortPause() { ShortPause(kShortPause); }
  /// Whether marks drawn in place show as progress. False where the screen is written line by
  /// line as a log (a file, a pipe, a terminal without escape sequences): there every mark put
  /// elsewhere would take a line of its own.
  virtual bool ShowsProgress() const = 0;
  /// True when a game master types at a terminal and watches it: standard input and output
  /// are both terminals.
  virtual bool TypedAtTerminal() const { return false; }
  /// The run's files are saved: an interrupt (Ctrl-C, SIGTERM) from now on ends the program as
  /// a success, since nothing is left undone.
  virtual void RunSaved() {}
};

}  // namespace wibo
