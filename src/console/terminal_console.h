#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "base/console.h"
#include "console/fd_input.h"
#include "console/screen_output.h"
#include "console/terminal_mode_guard.h"

namespace wibo {

/// The console on a real terminal. Keys are read one at a time without echo; lines are read with
/// echo and the terminal's own line editing; the cursor is placed and the screen cleared with
/// VT100 sequences. Cursor and function keys are read whole and come as kKeySpecial; a lone Escape
/// (nothing following within kKeySequenceGapMs) is Escape. On a UTF-8 terminal every CP437 byte
/// written is shown as its character and everything typed comes back as CP437. Output is held
/// until the next read, pause or Flush. Ctrl-C stays a signal. The terminal's settings are put
/// back when the console ends or a signal ends the process (TerminalModeGuard).
class TerminalConsole : public Console {
 public:
  /// `inFd` is the terminal's keyboard side, `outFd` its screen side (usually the same terminal);
  /// `utf8` tells that the terminal shows and sends UTF-8.
  TerminalConsole(int inFd, int outFd, bool utf8);
  /// Writes what is still held and puts the terminal's settings back.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Write(std::string_view text) override;
  void SetCursor(int column, int row) override;
  void Clear() override;
  int ReadKey() override;
  std::string ReadLine() override;
  void ShortPause() override;

  /// Writes all held output to the terminal.
  void Flush();

 private:
  enum class Mode { kAsFound, kKeys, kLines };

  void EnterMode(Mode mode);
  [[noreturn]] void InputEnded();

  TerminalModeGuard guard_;  // first member: destroyed last, after the final Flush
  FdInput input_;
  bool utf8_;
  ScreenOutput output_;
  termios keyMode_{};
  termios lineMode_{};
  Mode mode_ = Mode::kAsFound;
};

}  // namespace wibo
