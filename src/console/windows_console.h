// The console of the Windows build: its window, its modes and the run's end by Ctrl-C.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/console.h"
#include "base/terminal_bytes.h"

namespace wibo {

/// The exit code of a run ended by Ctrl-C, Ctrl-Break or the closing of its console window
/// before its files were saved: STATUS_CONTROL_C_EXIT, as Windows ends such a program itself.
constexpr UINT kInterruptExitCode = 0xC000013A;

/// Keeps the console's settings safe while the program changes them, as TerminalModeGuard does
/// on a terminal. It saves the input and output modes and both code pages when made and puts
/// them back when destroyed. While it lives, Ctrl-C, Ctrl-Break and the closing of the window
/// (SetConsoleCtrlHandler) put them back too and end the process at once, so nothing more is done
/// or saved: with kInterruptExitCode, or with 0 once RunSaved was called. Either handle may be
/// no console; its part is then left alone. One guard is armed at a time.
class WindowsConsoleGuard {
 public:
  WindowsConsoleGuard(HANDLE input, HANDLE output);
  ~WindowsConsoleGuard();
  WindowsConsoleGuard(const WindowsConsoleGuard&) = delete;
  WindowsConsoleGuard& operator=(const WindowsConsoleGuard&) = delete;

  /// An interrupt from now on ends the process with exit code 0.
  void RunSaved();

  /// How the interrupt ends the process; tests put in a function that only records the code.
  /// The default is TerminateProcess on the own process.
  using InterruptEnd = void (*)(UINT exitCode);
  static void SetInterruptEnd(InterruptEnd end);

  /// The handler given to SetConsoleCtrlHandler: Ctrl-C, Ctrl-Break, the closing of the window,
  /// the end of the session and the shutdown end the process; other events are left to the next
  /// handler (FALSE).
  static BOOL WINAPI OnConsoleControl(DWORD event);
};

/// The console on a Windows console window. Keys come one at a time through ReadConsoleInputW
/// (TranslateKeyRecord), without the console's line input and echo; a line is edited in its field
/// here (LineEditor), as on a terminal, and Ctrl-Z on an empty line ends the input. The screen is
/// written as UTF-16 through WriteConsoleW, cursor and clearing as VT100 sequences (or through the
/// console's own functions where it lacks them). Output that goes to a file instead is written as
/// UTF-8 bytes. Output is held until the next read, pause or Flush. The console's settings are put
/// back at the end and by an interrupt (WindowsConsoleGuard).
class WindowsConsole : public Console {
 public:
  /// `input` must be a console's input; `output` may be a console's screen or a file.
  WindowsConsole(HANDLE input, HANDLE output);
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  void Write(Cp437View text) override;
  void SetCursor(int column, int row) override;
  void Clear() override;
  int ReadKey() override;
  using Console::ReadLine;
  std::string ReadLine(std::size_t maxLength) override;
  using Console::ShortPause;
  void ShortPause(std::chrono::milliseconds length) override;
  void RunSaved() override { guard_.RunSaved(); }
  /// A file gets the screen's sequences too, as a terminal would.
  bool ShowsProgress() const override { return true; }
  /// Made only where the input is the console window: typed at when the output is one too.
  bool TypedAtTerminal() const override { return outputIsConsole_; }

  /// Writes all held output.
  void Flush();

 private:
  /// The next key, editing keys included.
  int NextKey();
  [[noreturn]] void InputEnded();

  WindowsConsoleGuard guard_;  // first member: destroyed last, after the final Flush
  HANDLE input_;
  HANDLE output_;
  bool outputIsConsole_ = false;
  bool virtualTerminal_ = false;
  TerminalBytes held_;            // UTF-8
  std::vector<int> pendingKeys_;  // the repeats of a key held down
  int column_ = 0;                // of the cursor, where a line's field begins
};

/// The console on standard input and output: a WindowsConsole when standard input is a console,
/// otherwise a StreamConsole that reads and writes UTF-8, as under a UTF-8 locale elsewhere.
/// Both standard streams are switched to binary mode, so no line end is ever translated.
std::unique_ptr<Console> MakeWindowsConsole();

/// The command-line arguments after the program's name, as UTF-8.
std::vector<std::string> CommandLineArguments();

/// Writes UTF-8 text to standard output (or with `errors` to standard error): as UTF-16 on a
/// console, as it is into a file or pipe.
void PrintUtf8(std::string_view utf8, bool errors = false);

}  // namespace wibo
