// TerminalModeGuard: a terminal's settings put back at every end of the program.
#pragma once

#ifndef _WIN32
#include <signal.h>
#include <termios.h>
#endif

namespace wibo {

#ifndef _WIN32

/// Keeps a terminal's settings safe while the program changes them. It saves them when made and
/// puts them back when destroyed, which covers the normal, the orderly and the fatal end. While it
/// lives, SIGINT (Ctrl-C), SIGTERM, SIGHUP and SIGQUIT also put them back before the signal ends
/// the process as it would have without the guard, so nothing more is done or saved.
/// Ctrl-Z (SIGTSTP) puts them back before the process stops; when it goes on (SIGCONT) in the
/// terminal's foreground, the settings the program works in (SetWorkingSettings) are set again.
/// Going on and a change of the window size (SIGWINCH) are told through wakeFd and TakeEvents, so
/// that the console can draw its screen again.
/// One guard is armed at a time; a guard made while another lives takes over until it ends.
class TerminalModeGuard {
 public:
  /// What happened since the last TakeEvents.
  struct Events {
    bool continued = false;
    bool resized = false;
  };

  /// Saves the settings of the terminal `fd`; when `fd` is no terminal the guard does nothing.
  explicit TerminalModeGuard(int fd);
  ~TerminalModeGuard();
  TerminalModeGuard(const TerminalModeGuard&) = delete;
  TerminalModeGuard& operator=(const TerminalModeGuard&) = delete;

  /// True when `fd` is a terminal whose settings were saved.
  bool active() const { return active_; }
  /// The settings as they were when the guard was made.
  const termios& saved() const { return saved_; }

  /// Sets `settings` on the terminal, and again whenever the process goes on after a stop.
  void SetWorkingSettings(const termios& settings);
  /// Readable once an event has happened; -1 when the guard is not active.
  int wakeFd() const { return wakeRead_; }
  /// The events since the last call; wakeFd is no longer readable afterwards.
  Events TakeEvents();
  /// True when this process is no background job of the terminal (its group has the terminal,
  /// or the terminal is not the one that controls it).
  bool InForeground() const;

 private:
  static constexpr int kSignalCount = 7;

  int fd_;
  bool active_ = false;
  termios saved_{};
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  // What was armed before this guard, put back when it ends.
  int previousFd_ = -1;
  termios previousSaved_{};
  bool previousArmed_ = false;
  int previousWakeWrite_ = -1;
  termios previousWorking_{};
  bool previousWorkingArmed_ = false;
  struct sigaction previousActions_[kSignalCount] = {};
  bool installed_[kSignalCount] = {};
};
#endif  // Windows has no terminal settings; its console's guard is WindowsConsoleGuard.

/// From now on SIGINT, SIGTERM, SIGHUP and SIGQUIT end the process with exit code 0 (after an
/// armed guard has put the terminal back): the run's work is saved, nothing is lost by ending.
void TreatEndingSignalsAsSuccess();

}  // namespace wibo
