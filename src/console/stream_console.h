// StreamConsole: the console on an input that is no terminal (a script, a pipe).
#pragma once

#include <string>
#include <string_view>

#include "base/console.h"
#include "console/fd_input.h"
#include "console/screen_output.h"
#include "console/terminal_mode_guard.h"

namespace wibo {

/// The console on an input that is no terminal (a script, a pipe). Its bytes are keys
/// (DecodeStreamKey): no escape sequence is decoded; Return is CR, LF or CR LF (once). A line is
/// edited as a terminal's field edits it (LineEditor): Backspace (BS or DEL) deletes the last
/// character, Escape erases the line so far, a tab is a blank; another control byte, a character
/// that CP437 lacks and one beyond the field are refused and dropped. A line is echoed as kept,
/// with one beep when a key of it was refused; a key is not echoed. The screen is written as
/// ScreenSettings say: on a terminal with VT100 sequences, otherwise readable as a log
/// (ScreenStyle::kLog). Output is held until the next read or the end. ShortPause does nothing.
class StreamConsole : public Console {
 public:
  /// `utf8`: the input is read as UTF-8 and the output written as UTF-8 (else both are CP437).
  /// `outputIsTerminal`: `outFd` is a terminal that understands VT100 sequences.
  StreamConsole(int inFd, int outFd, bool utf8, bool outputIsTerminal);
  /// `utf8`: the input is read as UTF-8 (else as CP437); the output is written as `screen` says.
  StreamConsole(int inFd, int outFd, bool utf8, const ScreenSettings& screen);
  /// Writes what is still held.
  ~StreamConsole() override;
  StreamConsole(const StreamConsole&) = delete;
  StreamConsole& operator=(const StreamConsole&) = delete;

  void Write(Cp437View text) override;
  void SetCursor(int column, int row) override;
  void Clear() override;
  int ReadKey() override;
  using Console::ReadLine;
  std::string ReadLine(std::size_t maxLength) override;
  using Console::ShortPause;
  void ShortPause(std::chrono::milliseconds) override {}
  void RunSaved() override { TreatEndingSignalsAsSuccess(); }
  bool ShowsProgress() const override { return !output_.IsLog(); }

  /// Writes all held output.
  void Flush();

 private:
  /// The next byte, with the LF of a CR LF whose CR was the byte before skipped.
  int NextByte();
  [[noreturn]] void InputEnded();

  FdInput input_;
  bool utf8_;
  ScreenOutput output_;
  bool afterCarriageReturn_ = false;
};

}  // namespace wibo
