#pragma once

#include <signal.h>
#include <termios.h>

namespace wibo {

/// Keeps a terminal's settings safe while the program changes them. It saves them when made and
/// puts them back when destroyed, which covers the normal, the orderly and the fatal end. While it
/// lives, SIGINT (Ctrl-C), SIGTERM, SIGHUP and SIGQUIT also put them back before the signal ends
/// the process as it would have without the guard, so nothing more is done or saved.
/// One guard is armed at a time; a guard made while another lives takes over until it ends.
class TerminalModeGuard {
 public:
  /// Saves the settings of the terminal `fd`; when `fd` is no terminal the guard does nothing.
  explicit TerminalModeGuard(int fd);
  ~TerminalModeGuard();
  TerminalModeGuard(const TerminalModeGuard&) = delete;
  TerminalModeGuard& operator=(const TerminalModeGuard&) = delete;

  /// True when `fd` is a terminal whose settings were saved.
  bool active() const { return active_; }
  /// The settings as they were when the guard was made.
  const termios& saved() const { return saved_; }

 private:
  static constexpr int kSignalCount = 4;

  int fd_;
  bool active_ = false;
  termios saved_{};
  // What was armed before this guard, put back when it ends.
  int previousFd_ = -1;
  termios previousSaved_{};
  bool previousArmed_ = false;
  struct sigaction previousActions_[kSignalCount] = {};
  bool installed_[kSignalCount] = {};
};

}  // namespace wibo
