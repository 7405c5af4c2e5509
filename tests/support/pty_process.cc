#include "support/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

extern char** environ;

namespace wibo::testing {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

bool PseudoTerminalsAvailable() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return false;
  close(master);
  close(slave);
  return true;
}

PtyProcess::PtyProcess(const std::string& program, const std::filesystem::path& folder) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  tcgetattr(slave_, &before_);
  // The environment is made before the fork: the child may only make async-signal-safe calls.
  std::vector<std::string> environment = {"LC_ALL=C.UTF-8", "TERM=xterm"};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "LC_ALL=", 7) != 0 && std::strncmp(*entry, "TERM=", 5) != 0) {
      environment.emplace_back(*entry);
    }
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const std::string folderName = folder.string();
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_ = fork();
  if (pid_ == 0) {
    // Only async-signal-safe calls up to exec.
    setsid();
    if (ioctl(slave_, TIOCSCTTY, 0) != 0) _exit(125);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    dup2(slave_, STDERR_FILENO);
    if (slave_ > STDERR_FILENO) close(slave_);
    close(master_);
    if (chdir(folderName.c_str()) != 0) _exit(126);
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
}

PtyProcess::~PtyProcess() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void PtyProcess::Type(const std::string& keys) {
  std::size_t done = 0;
  while (done < keys.size()) {
    const ssize_t written = write(master_, keys.data() + done, keys.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

bool PtyProcess::ReadSome(int timeoutMs) {
  pollfd wanted{master_, POLLIN, 0};
  if (poll(&wanted, 1, timeoutMs) <= 0) return false;
  char buffer[4096];
  const ssize_t count = read(master_, buffer, sizeof buffer);
  if (count <= 0) return false;
  output_.append(buffer, static_cast<std::size_t>(count));
  return true;
}

bool PtyProcess::WaitFor(const std::string& text, std::size_t from, int timeoutMs) {
  if (!started()) return false;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (output_.find(text, from) == std::string::npos) {
    if (Clock::now() >= deadline) return false;
    if (!ReadSome(50)) {
      // The terminal stays open on our side, so a program that has ended just stays silent.
      if (ended_ || waitpid(pid_, &status_, WNOHANG) == pid_) {
        ended_ = true;
        while (ReadSome(0)) {
        }
        return output_.find(text, from) != std::string::npos;
      }
    }
  }
  return true;
}

int PtyProcess::WaitForEnd(int timeoutMs) {
  if (!started()) return -1;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!ended_) {
    if (waitpid(pid_, &status_, WNOHANG) == pid_) {
      ended_ = true;
      break;
    }
    if (Clock::now() >= deadline) return -1;
    ReadSome(20);
  }
  while (ReadSome(0)) {
  }
  return status_;
}

bool PtyProcess::Running() {
  if (!started()) return false;
  if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
  return !ended_;
}

termios PtyProcess::Settings() const {
  termios now{};
  tcgetattr(slave_, &now);
  return now;
}

}  // namespace wibo::testing
