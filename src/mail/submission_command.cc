// The submission command run with posix_spawnp, the message written to it through a socket.
#include "mail/submission_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/cp437_text.h"

extern char** environ;

namespace wibo {
namespace {

// What the command writes is kept only up to this: its first line is all the listing shows.
constexpr std::size_t kKeptOutput = 4096;

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

std::string FirstLine(const std::string& output) {
  const std::size_t start = output.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  return output.substr(start, output.find_first_of("\r\n", start) - start);
}

SubmissionResult Failed(std::string detail) {
  return {SubmissionResult::Kind::kFailed, std::move(detail), ""};
}

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

// Writes `message` to `input` while reading what comes back on `output`, so that neither side
// waits for the other; the input is closed once written (or refused by a command that ended).
// Stops at `deadline` with what it has.
std::string Exchange(Descriptor& input, Descriptor& output, const std::string& message,
                     Clock::time_point deadline) {
  std::string kept;
  std::size_t written = 0;
  if (message.empty()) input.Close();
  while ((output.get() >= 0 || input.get() >= 0) && Clock::now() < deadline) {
    pollfd polls[2];
    nfds_t count = 0;
    const int reading = output.get() >= 0 ? static_cast<int>(count++) : -1;
    if (reading >= 0) polls[reading] = {output.get(), POLLIN, 0};
    const int writing = input.get() >= 0 ? static_cast<int>(count++) : -1;
    if (writing >= 0) polls[writing] = {input.get(), POLLOUT, 0};
    const int ready = ::poll(polls, count, MillisecondsUntil(deadline));
    if (ready == 0) break;
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (writing >= 0 && polls[writing].revents != 0) {
      // MSG_NOSIGNAL: a command that ends before reading everything gives EPIPE, no SIGPIPE.
      const ssize_t n = ::send(input.get(), message.data() + written, message.size() - written,
                               MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) written += static_cast<std::size_t>(n);
      if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == message.size()) {
        input.Close();
      }
    }
    if (reading >= 0 && polls[reading].revents != 0) {
      char buffer[4096];
      const ssize_t n = ::read(output.get(), buffer, sizeof buffer);
      if (n > 0) {
        if (kept.size() < kKeptOutput) kept.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        output.Close();
      }
    }
  }
  return kept;
}

}  // namespace

std::vector<std::string> CommandWords(const std::string& command) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while ((start = command.find_first_not_of(" \t", start)) != std::string::npos) {
    const std::size_t end = command.find_first_of(" \t", start);
    words.push_back(command.substr(start, end - start));
    start = end;
  }
  return words;
}

SubmissionResult RunSubmission(const std::vector<std::string>& words, const std::string& message,
                               std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  if (words.empty()) return {SubmissionResult::Kind::kNotFound, "", ""};
  int inputPair[2];
  int outputPair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputPair) != 0) {
    return Failed(std::strerror(errno));
  }
  Descriptor input(inputPair[0]), childInput(inputPair[1]);
  if (::pipe2(outputPair, O_CLOEXEC) != 0) return Failed(std::strerror(errno));
  Descriptor output(outputPair[0]), childOutput(outputPair[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childInput.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, childOutput.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, childOutput.get(), STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  // A group of its own: a command that hangs is ended with whatever it started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // With every signal at its default and none blocked, whatever the console did with them.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  childInput.Close();
  childOutput.Close();
  if (spawned == ENOENT) return {SubmissionResult::Kind::kNotFound, words[0], ""};
  if (spawned != 0) return Failed(std::strerror(spawned));

  const std::string kept = Exchange(input, output, message, deadline);
  input.Close();
  output.Close();
  // A command that neither ends nor lets go of its output by the deadline is ended.
  int status = 0;
  bool ended = false;
  for (;;) {
    const pid_t waited = ::waitpid(child, &status, WNOHANG);
    if (waited == child) break;
    if (waited < 0 && errno != EINTR) return Failed(std::strerror(errno));
    if (Clock::now() >= deadline && !ended) {
      ::kill(-child, SIGKILL);
      ended = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ended ? 1 : 5));
  }
  if (ended) {
    return Failed(
        "Zeitüberschreitung nach "_cp437 +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()) + " s");
  }
  SubmissionResult result;
  result.output = FirstLine(kept);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    result.kind = SubmissionResult::Kind::kSubmitted;
  } else if (WIFEXITED(status)) {
    // posix_spawnp may start the child before it finds the program: the child's 127 then.
    result.kind = WEXITSTATUS(status) == 127 && kept.empty() ? SubmissionResult::Kind::kNotFound
                                                             : SubmissionResult::Kind::kFailed;
    result.detail = WEXITSTATUS(status) == 127 && kept.empty()
                        ? words[0]
                        : "Status " + std::to_string(WEXITSTATUS(status));
  } else {
    result.detail = "Signal " + std::to_string(WTERMSIG(status));
  }
  return result;
}

}  // namespace wibo
