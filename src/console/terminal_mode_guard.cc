#include "console/terminal_mode_guard.h"

#include <unistd.h>

#include <csignal>

namespace wibo {
namespace {

constexpr int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A signal handler has no way to be handed the settings it must put back, so the armed guard
// leaves them here. Only the guard writes them, and only while `restoreArmed` is 0.
int restoreFd = -1;
termios restoreSettings{};
volatile std::sig_atomic_t restoreArmed = 0;

// Only async-signal-safe calls: tcsetattr, write, sigaction, raise.
extern "C" void RestoreTerminalAndRaise(int signalNumber) {
  if (restoreArmed != 0) {
    tcsetattr(restoreFd, TCSANOW, &restoreSettings);
    // The shell's prompt then starts on a line of its own.
    [[maybe_unused]] const ssize_t written = write(restoreFd, "\r\n", 2);
  }
  struct sigaction defaultAction = {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signalNumber, &defaultAction, nullptr);
  // The signal stays blocked until the handler returns; then it ends the process.
  raise(signalNumber);
}

}  // namespace

TerminalModeGuard::TerminalModeGuard(int fd) : fd_(fd) {
  if (tcgetattr(fd_, &saved_) != 0) return;
  active_ = true;
  previousFd_ = restoreFd;
  previousSaved_ = restoreSettings;
  previousArmed_ = restoreArmed != 0;
  restoreArmed = 0;
  restoreFd = fd_;
  restoreSettings = saved_;
  restoreArmed = 1;

  struct sigaction action = {};
  action.sa_handler = RestoreTerminalAndRaise;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : kGuardedSignals) sigaddset(&action.sa_mask, signalNumber);
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction current = {};
    sigaction(kGuardedSignals[i], nullptr, &current);
    // A signal the program was started to ignore (nohup) stays ignored.
    if (current.sa_handler == SIG_IGN) continue;
    installed_[i] = sigaction(kGuardedSignals[i], &action, &previousActions_[i]) == 0;
  }
}

TerminalModeGuard::~TerminalModeGuard() {
  if (!active_) return;
  // Put back first, while a signal would still do the same, so no moment is left uncovered.
  tcsetattr(fd_, TCSANOW, &saved_);
  restoreArmed = 0;
  for (int i = 0; i < kSignalCount; ++i) {
    if (installed_[i]) sigaction(kGuardedSignals[i], &previousActions_[i], nullptr);
  }
  restoreFd = previousFd_;
  restoreSettings = previousSaved_;
  restoreArmed = previousArmed_ ? 1 : 0;
}

}  // namespace wibo
