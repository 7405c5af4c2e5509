#pragma once

#include <string>
#include <string_view>

#include "base/console.h"
#include "console/fd_input.h"
#include "console/screen_output.h"

namespace wibo {

/// The console on an input that is no terminal (a script, a pipe). Keys and lines are read byte
/// by byte; Return is CR, LF or CR LF (once). A line is echoed as if typed, a key is not. When the
/// output is a terminal, cursor and clearing use VT100 sequences; otherwise the output is kept
/// readable as a log: no sequences, and a line end before text that is placed elsewhere on the
/// screen. Output is held until the next read or the end. ShortPause does nothing.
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

  void Write(std::string_view text) override;
  void SetCursor(int column, int row) override;
  void Clear() override;
  int ReadKey() override;
  using Console::ReadLine;
  std::string ReadLine(std::size_t maxLength) override;
  void ShortPause() override {}

  /// Writes all held output.
  void Flush();

 private:
  /// The next byte, with the LF of a CR LF already read as Return skipped.
  int NextByte();
  [[noreturn]] void InputEnded();

  FdInput input_;
  bool utf8_;
  ScreenOutput output_;
  bool afterCarriageReturn_ = false;
};

}  // namespace wibo
