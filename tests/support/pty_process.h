#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace wibo::testing {

/// True when this machine can open a pseudo-terminal. A terminal test that cannot see the
/// program skips only when this is false; once a terminal is there, a program that does not show
/// what the test waits for fails the test.
bool PseudoTerminalsAvailable();

/// A program run on a pseudo-terminal of 80x25, as from a terminal window: it is the session
/// leader with the terminal as its controlling terminal, so Ctrl-C typed there reaches it as
/// SIGINT. The test keeps the terminal's own side open, so its settings can be read at any
/// time, also after the program has ended.
class PtyProcess {
 public:
  /// Starts `program` without arguments in `folder` under a UTF-8 locale. started() tells
  /// whether it could be started.
  PtyProcess(const std::string& program, const std::filesystem::path& folder);
  /// Kills the program if it still runs and closes the terminal.
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  /// Sends `keys` as typed on the terminal's keyboard.
  void Type(const std::string& keys);
  /// Reads the program's output until `text` appears at or after byte `from` of output();
  /// false when the program ends or `timeoutMs` passes first.
  bool WaitFor(const std::string& text, std::size_t from = 0, int timeoutMs = 15000);
  /// Waits for the end of the program; its wait status, or -1 when it still runs after
  /// `timeoutMs`.
  int WaitForEnd(int timeoutMs = 15000);
  /// True while the program has not ended.
  bool Running();

  /// Everything the program has written so far (terminal bytes, UTF-8).
  const std::string& output() const { return output_; }
  /// The terminal's settings before the program started.
  const termios& settingsBefore() const { return before_; }
  /// The terminal's settings now.
  termios Settings() const;

 private:
  bool ReadSome(int timeoutMs);

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  termios before_{};
  std::string output_;
};

}  // namespace wibo::testing
