// TerminalConsole: the console on a real terminal, which echoes and edits lines itself.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "base/console.h"
#include "console/fd_input.h"
#include "console/screen_output.h"
#include "console/terminal_mode_guard.h"

namespace wibo {

/// The console on a real terminal. From the first read on, the terminal sends every key at once
/// and echoes nothing; the console echoes and edits a line itself (LineEditor), so the screen
/// shows exactly the text that is kept. Cursor and function keys are read whole: in a line the
/// editing keys act, everywhere else every such key is kKeySpecial; a lone Escape (nothing
/// following within kKeySequenceGapMs) is Escape. What is written is shown in the terminal's
/// encoding (TextEncoding) and everything typed comes back as CP437. Output is held until the
/// next read, pause or Flush. Ctrl-C stays a signal; Ctrl-D on an empty line ends the input. The
/// terminal's settings are put back when the console ends or a signal ends the process, and while
/// Ctrl-Z has stopped it (TerminalModeGuard); when it goes on, and when the window changes its
/// size, the console draws its screen again from what it holds. A window smaller than 80 x 25
/// shows a notice instead until it is large enough or the game master presses Return. Written
/// line by line (ScreenStyle::kLog, a terminal without escape sequences) the screen is never
/// drawn again, and a line is edited with backspaces alone.
class TerminalConsole : public Console {
 public:
  /// `inFd` is the terminal's keyboard side, `outFd` its screen side (usually the same terminal),
  /// which both work in `encoding`.
  TerminalConsole(int inFd, int outFd, TextEncoding encoding);
  /// The keyboard sends `keys`; the screen is written as `screen` says.
  TerminalConsole(int inFd, int outFd, TextEncoding keys, const ScreenSettings& screen);
  /// Writes what is still held and puts the terminal's settings back.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Write(Cp437View text) override;
  void SetCursor(int column, int row) override;
  void Clear() override;
  int ReadKey() override;
  using Console::ReadLine;
  std::string ReadLine(std::size_t maxLength) override;
  using Console::ShortPause;
  void ShortPause(std::chrono::milliseconds length) override;
  bool TypedAtTerminal() const override { return outputIsTerminal_; }
  void RunSaved() override { TreatEndingSignalsAsSuccess(); }
  bool ShowsProgress() const override { return !output_.IsLog(); }

  /// Writes all held output to the terminal.
  void Flush();

 private:
  /// Sets the key mode (once) and shows what is held, before the console waits for a key.
  void PrepareToRead();
  /// The next key, editing keys included.
  int NextKey();
  /// Draws the screen again when the process has gone on after a stop or the window has changed.
  void HandleEvents();
  /// Before the first read and after every change: a window too small for the screen gets the
  /// notice until it is large enough or Return is pressed; then the screen is drawn.
  void CheckWindowSize();
  [[noreturn]] void InputEnded();

  TerminalModeGuard guard_;  // first member: destroyed last, after the final Flush
  FdInput input_;
  TextEncoding keys_;
  ScreenOutput output_;
  bool outputIsTerminal_;
  // The screen goes to a terminal and is drawn there (not written line by line).
  bool screenIsDrawn_;
  termios keyMode_{};
  bool inKeyMode_ = false;
  bool windowChecked_ = false;
};

}  // namespace wibo
