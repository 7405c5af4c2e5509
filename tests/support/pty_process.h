// PtyProcess: the real program on a pseudo-terminal, for the tests of the terminal.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace wibo::testing {

/// True when this machine can open a pseudo-terminal. A terminal test that cannot see the
/// program skips only when this is false; once a terminal is there, a program that does not show
/// what the test waits for fails the test.
bool PseudoTerminalsAvailable();

/// How a PtyProcess starts its program.
struct PtyOptions {
  /// Changes to the environment, applied after LC_ALL=C.UTF-8 and TERM=xterm: "NAME=value" sets
  /// a variable, "NAME" alone removes it.
  std::vector<std::string> environment;
  /// The program's arguments after its name.
  std::vector<std::string> arguments;
  /// The window size.
  int columns = 80;
  int rows = 25;
  /// Run the program as a job of a shell: in a process group of its own in the terminal's
  /// foreground, below a session leader that waits for it, so that Ctrl-Z stops it as a shell's
  /// job (a session leader's own group would not be stopped).
  bool asJob = false;
  /// With asJob: when the job stops, its session leader takes the terminal back, as a shell does,
  /// so that the job goes on in the background when it is sent SIGCONT.
  bool backgroundWhenStopped = false;
};

/// A program run on a pseudo-terminal, as from a terminal window: Ctrl-C typed there reaches it
/// as SIGINT. The test keeps the terminal's own side open, so its settings can be read at any
/// time, also after the program has ended.
class PtyProcess {
 public:
  /// Starts `program` with the options' arguments in `folder`. started() tells whether it could be
  /// started.
  PtyProcess(const std::string& program, const std::filesystem::path& folder,
             const PtyOptions& options = {});
  /// Kills the program if it still runs and closes the terminal.
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  bool started() const { return programPid_ > 0; }
  /// The program's process.
  pid_t pid() const { return programPid_; }

  /// Sends `keys` as typed on the terminal's keyboard.
  void Type(const std::string& keys);
  /// Reads the program's output until `text` appears at or after byte `from` of output();
  /// false when the program ends or `timeoutMs` passes first.
  bool WaitFor(const std::string& text, std::size_t from = 0, int timeoutMs = 15000);
  /// Reads the program's output until it has written nothing for `quietMs`, at most `timeoutMs`.
  void WaitForQuiet(int quietMs = 200, int timeoutMs = 5000);
  /// Waits for the end of the program; its wait status (a job's as its session leader passes it
  /// on), or -1 when it still runs after `timeoutMs`.
  int WaitForEnd(int timeoutMs = 15000);
  /// True while the program has not ended.
  bool Running();
  /// Waits until the program is stopped (Ctrl-Z, SIGSTOP), and with backgroundWhenStopped the
  /// terminal is back at its session leader; false after `timeoutMs`.
  bool WaitForStop(int timeoutMs = 5000);
  /// Gives the window a new size; the system tells the program with SIGWINCH.
  void Resize(int columns, int rows);

  /// Everything the program has written so far (terminal bytes).
  const std::string& output() const { return output_; }
  /// The terminal's settings before the program started.
  const termios& settingsBefore() const { return before_; }
  /// The terminal's settings now.
  termios Settings() const;

 private:
  bool ReadSome(int timeoutMs);

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;         // the child this process waits for
  pid_t programPid_ = -1;  // the program: pid_ itself, or the job below it
  bool backgroundWhenStopped_ = false;
  bool ended_ = false;
  int status_ = 0;
  termios before_{};
  std::string output_;
};

}  // namespace wibo::testing
