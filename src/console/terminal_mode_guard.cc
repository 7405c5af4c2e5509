// Saving and restoring a terminal's settings, also on the signals that end the program.
#include "console/terminal_mode_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace wibo {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

// A signal handler has no way to be handed the settings it must put back, so the armed guard
// leaves them here. Only the guard writes them, and only while the flag that covers them is 0.
int restoreFd = -1;
termios restoreSettings{};
volatile std::sig_atomic_t restoreArmed = 0;
termios workingSettings{};
volatile std::sig_atomic_t workingArmed = 0;
volatile std::sig_atomic_t wakeWriteFd = -1;
// Set once the run's files are saved: an ending signal then ends the process with exit code 0.
volatile std::sig_atomic_t endingSignalsAreSuccess = 0;
// Counted by the handlers, compared with the last count seen by TakeEvents.
volatile std::sig_atomic_t continuedCount = 0;
volatile std::sig_atomic_t resizedCount = 0;
std::sig_atomic_t continuedSeen = 0;
std::sig_atomic_t resizedSeen = 0;

// Only async-signal-safe calls in the handlers: tcsetattr, tcgetpgrp, getpgrp, write, sigaction,
// sigprocmask, raise.

// True when `fd` is this process's controlling terminal and another process group has it: a
// background job, which the system stops (SIGTTOU) when it changes the terminal's settings.
bool InBackgroundOf(int fd) {
  const pid_t foreground = tcgetpgrp(fd);
  return foreground >= 0 && foreground != getpgrp();
}

void Wake() {
  const int fd = wakeWriteFd;
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t written = write(fd, "", 1);
}

extern "C" void RestoreTerminalAndRaise(int signalNumber) {
  // A job ended in the background (kill %1 after Ctrl-Z) leaves the terminal to the foreground,
  // which has it as it wants it; trying to change it would stop the job instead of ending it.
  if (restoreArmed != 0 && !InBackgroundOf(restoreFd)) {
    tcsetattr(restoreFd, TCSANOW, &restoreSettings);
    // The shell's prompt then starts on a line of its own.
    [[maybe_unused]] const ssize_t written = write(restoreFd, "\r\n", 2);
  }
  if (endingSignalsAreSuccess != 0) _exit(0);
  struct sigaction defaultAction = {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signalNumber, &defaultAction, nullptr);
  // The signal stays blocked until the handler returns; then it ends the process.
  raise(signalNumber);
}

extern "C" void SetWorkingSettingsAgain(int) {
  const int savedErrno = errno;
  // A job sent on in the background leaves the terminal to the foreground; it comes back here
  // when it is brought to the foreground.
  if (workingArmed != 0 && !InBackgroundOf(restoreFd)) {
    tcsetattr(restoreFd, TCSANOW, &workingSettings);
  }
  continuedCount = continuedCount + 1;
  Wake();
  errno = savedErrno;
}

extern "C" void RestoreTerminalAndStop(int) {
  const int savedErrno = errno;
  if (restoreArmed != 0 && !InBackgroundOf(restoreFd)) {
    tcsetattr(restoreFd, TCSANOW, &restoreSettings);
    [[maybe_unused]] const ssize_t written = write(restoreFd, "\r\n", 2);
  }
  // Stop as the signal would without the handler; the process goes on in here after SIGCONT.
  struct sigaction defaultAction = {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  struct sigaction ours = {};
  sigaction(SIGTSTP, &defaultAction, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  // A process group that no shell controls is not stopped at all (the system drops the stop), so
  // the working settings are set again here too, and the screen is drawn again.
  SetWorkingSettingsAgain(SIGCONT);
  errno = savedErrno;
}

extern "C" void NoteResize(int) {
  const int savedErrno = errno;
  resizedCount = resizedCount + 1;
  Wake();
  errno = savedErrno;
}

void (*HandlerFor(int signalNumber))(int) {
  switch (signalNumber) {
    case SIGTSTP:
      return RestoreTerminalAndStop;
    case SIGCONT:
      return SetWorkingSettingsAgain;
    case SIGWINCH:
      return NoteResize;
    default:
      return RestoreTerminalAndRaise;
  }
}

}  // namespace

TerminalModeGuard::TerminalModeGuard(int fd) : fd_(fd) {
  if (tcgetattr(fd_, &saved_) != 0) return;
  active_ = true;
  int wake[2];
  if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
  }
  previousFd_ = restoreFd;
  previousSaved_ = restoreSettings;
  previousArmed_ = restoreArmed != 0;
  previousWakeWrite_ = wakeWriteFd;
  previousWorking_ = workingSettings;
  previousWorkingArmed_ = workingArmed != 0;
  restoreArmed = 0;
  workingArmed = 0;
  restoreFd = fd_;
  restoreSettings = saved_;
  restoreArmed = 1;
  wakeWriteFd = wakeWrite_;

  for (int i = 0; i < kSignalCount; ++i) {
    const int signalNumber = kGuardedSignals[i];
    struct sigaction current = {};
    sigaction(signalNumber, nullptr, &current);
    // A signal the program was started to ignore (nohup) stays ignored.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = HandlerFor(signalNumber);
    sigemptyset(&action.sa_mask);
    if (action.sa_handler == RestoreTerminalAndRaise) {
      for (int ending : kEndingSignals) sigaddset(&action.sa_mask, ending);
    } else {
      action.sa_flags = SA_RESTART;
    }
    installed_[i] = sigaction(signalNumber, &action, &previousActions_[i]) == 0;
  }
}

TerminalModeGuard::~TerminalModeGuard() {
  if (!active_) return;
  // Put back first, while a signal would still do the same, so no moment is left uncovered.
  tcsetattr(fd_, TCSANOW, &saved_);
  restoreArmed = 0;
  workingArmed = 0;
  wakeWriteFd = -1;
  for (int i = 0; i < kSignalCount; ++i) {
    if (installed_[i]) sigaction(kGuardedSignals[i], &previousActions_[i], nullptr);
  }
  restoreFd = previousFd_;
  restoreSettings = previousSaved_;
  restoreArmed = previousArmed_ ? 1 : 0;
  workingSettings = previousWorking_;
  workingArmed = previousWorkingArmed_ ? 1 : 0;
  wakeWriteFd = previousWakeWrite_;
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

void TerminalModeGuard::SetWorkingSettings(const termios& settings) {
  if (!active_) return;
  workingArmed = 0;
  workingSettings = settings;
  workingArmed = 1;
  tcsetattr(fd_, TCSANOW, &settings);
}

TerminalModeGuard::Events TerminalModeGuard::TakeEvents() {
  Events events;
  if (wakeRead_ < 0) return events;
  char drain[64];
  while (read(wakeRead_, drain, sizeof drain) > 0) {
  }
  const std::sig_atomic_t continued = continuedCount;
  const std::sig_atomic_t resized = resizedCount;
  events.continued = continued != continuedSeen;
  events.resized = resized != resizedSeen;
  continuedSeen = continued;
  resizedSeen = resized;
  return events;
}

bool TerminalModeGuard::InForeground() const { return active_ && !InBackgroundOf(fd_); }

void TreatEndingSignalsAsSuccess() {
  endingSignalsAreSuccess = 1;
  if (restoreArmed != 0) return;
  // No guard catches them (the input is no terminal): catch them here. Signals ignored from the
  // start stay ignored.
  for (const int signalNumber : kEndingSignals) {
    struct sigaction current = {};
    sigaction(signalNumber, nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = RestoreTerminalAndRaise;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
  }
}

}  // namespace wibo
