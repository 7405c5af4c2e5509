// A program started on a pseudo-terminal, its screen read and its keys typed.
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
#include <fstream>
#include <vector>

// Runs a program on a pseudo-terminal so that a test can type into it and read its screen. The
// constructor opens the terminal and forks; with `asJob` a session leader stands in between and
// starts the program in a process group of its own, so pid_ is the child to wait for and
// programPid_ the program. Output is fetched only while a waiting method calls ReadSome, which
// appends it to output_. Whichever of these methods reaps the child sets ended_ and status_ for
// the others, as a child can be reaped only once.
extern char** environ;

namespace wibo::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A change of the form NAME=value replaces the variable, and a bare NAME removes it. The "=" is
// part of the comparison: "TERM=xterm" drops "TERM=vt100" but leaves "TERMINFO=x" alone. The
// caller's changes are applied last, so they win over the two defaults.
std::vector<std::string> MakeEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  auto apply = [&environment](const std::string& change) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(environment, [&name](const std::string& entry) {
      return entry.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (change.find('=') != std::string::npos) environment.push_back(change);
  };
  apply("LC_ALL=C.UTF-8");
  apply("TERM=xterm");
  for (const std::string& change : changes) apply(change);
  return environment;
}

// In the child: the terminal as standard input, output and error, then the program. Only
// async-signal-safe calls.
[[noreturn]] void StartProgram(int slave, const char* folder, char* const argv[],
                               char* const envp[]) {
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  dup2(slave, STDERR_FILENO);
  if (slave > STDERR_FILENO) close(slave);
  if (chdir(folder) != 0) _exit(126);
  // execve searches no PATH, and a relative argv[0] is looked up from `folder`, since chdir came
  // first.
  execve(argv[0], argv, envp);
  _exit(127);
}

// In the session leader of a job: waits for the job and ends as it ended; with
// `backgroundWhenStopped` it takes the terminal back whenever the job stops. Only
// async-signal-safe calls.
[[noreturn]] void PassOnTheEndOf(pid_t job, int terminal, bool backgroundWhenStopped) {
  int status = 0;
  for (;;) {
    if (waitpid(job, &status, backgroundWhenStopped ? WUNTRACED : 0) < 0) continue;
    if (!WIFSTOPPED(status)) break;
    // As a shell does; a group that is not in the foreground takes it only with SIGTTOU blocked.
    sigset_t block;
    sigset_t before;
    sigemptyset(&block);
    sigaddset(&block, SIGTTOU);
    sigprocmask(SIG_BLOCK, &block, &before);
    tcsetpgrp(terminal, getpgrp());
    sigprocmask(SIG_SETMASK, &before, nullptr);
  }
  if (WIFSIGNALED(status)) {
    // The leader dies of the same signal as the job, so that the status the test gets shows that
    // signal. The default action is restored first because an ignored signal would not end it; if
    // it lives on all the same, it exits with 125.
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(WTERMSIG(status), &defaultAction, nullptr);
    kill(getpid(), WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
}

}  // namespace

bool PseudoTerminalsAvailable() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return false;
  close(master);
  close(slave);
  return true;
}

PtyProcess::PtyProcess(const std::string& program, const std::filesystem::path& folder,
                       const PtyOptions& options)
    : backgroundWhenStopped_(options.asJob && options.backgroundWhenStopped) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  tcgetattr(slave_, &before_);
  // Everything is made before the fork: the child may only make async-signal-safe calls.
  std::vector<std::string> environment = MakeEnvironment(options.environment);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const std::string folderName = folder.string();
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argvList;
  for (std::string& argument : arguments) argvList.push_back(argument.data());
  argvList.push_back(nullptr);
  char* const* argv = argvList.data();
  int jobPipe[2] = {-1, -1};
  if (options.asJob && pipe(jobPipe) != 0) return;

  pid_ = fork();
  if (pid_ == 0) {
    // A process can take a controlling terminal only as a session leader that has none yet, so
    // setsid has to come before TIOCSCTTY.
    setsid();
    if (ioctl(slave_, TIOCSCTTY, 0) != 0) _exit(125);
    close(master_);
    if (!options.asJob) StartProgram(slave_, folderName.c_str(), argv, envp.data());
    close(jobPipe[0]);
    const pid_t job = fork();
    if (job == 0) {
      close(jobPipe[1]);
      setpgid(0, 0);
      // Taking the terminal's foreground from outside it would stop the job without this.
      sigset_t block;
      sigset_t before;
      sigemptyset(&block);
      sigaddset(&block, SIGTTOU);
      sigprocmask(SIG_BLOCK, &block, &before);
      tcsetpgrp(slave_, getpid());
      sigprocmask(SIG_SETMASK, &before, nullptr);
      StartProgram(slave_, folderName.c_str(), argv, envp.data());
    }
    // Both the leader and the job set the group: whichever runs first, the group exists before the
    // job takes the foreground and before its pid is reported.
    setpgid(job, job);
    [[maybe_unused]] const ssize_t written = write(jobPipe[1], &job, sizeof job);
    close(jobPipe[1]);
    PassOnTheEndOf(job, slave_, options.backgroundWhenStopped);
  }
  programPid_ = pid_;
  if (options.asJob) {
    // With this end left open, the read below would wait forever if the child died before writing;
    // closed, it lets the read return 0, and programPid_ becomes -1.
    close(jobPipe[1]);
    pid_t job = -1;
    if (pid_ <= 0 || read(jobPipe[0], &job, sizeof job) != sizeof job) job = -1;
    close(jobPipe[0]);
    programPid_ = job;
  }
}

// The program of a job is killed separately because the death of the session leader need not end
// it. `ended_` guards the signals: once the child is reaped, its pid may belong to another
// process.
PtyProcess::~PtyProcess() {
  if (pid_ > 0 && !ended_) {
    if (programPid_ > 0 && programPid_ != pid_) kill(programPid_, SIGKILL);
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

void PtyProcess::WaitForQuiet(int quietMs, int timeoutMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // Each read starts the quiet time anew, and the last one may overrun the limit: with 200 ms of
  // quiet and a limit of 1000, a read begun at 990 can last until 1190.
  while (Clock::now() < deadline && ReadSome(quietMs)) {
  }
}

// Returns the raw status from waitpid, to be taken apart with WIFEXITED and the like; -1 means not
// started or still running at the deadline.
int PtyProcess::WaitForEnd(int timeoutMs) {
  if (!started()) return -1;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!ended_) {
    if (waitpid(pid_, &status_, WNOHANG) == pid_) {
      ended_ = true;
      break;
    }
    if (Clock::now() >= deadline) return -1;
    // Besides pausing, this empties the terminal; a program that writes a lot would otherwise
    // block on a full buffer and never end.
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

bool PtyProcess::WaitForStop(int timeoutMs) {
  if (!started()) return false;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const std::string statFile = "/proc/" + std::to_string(programPid_) + "/stat";
  for (;;) {
    std::ifstream stat(statFile);
    std::string line;
    std::getline(stat, line);
    // The state follows the command name, which stands in parentheses.
    const std::size_t close = line.rfind(')');
    // In "7 (a) b) T 1" the last parenthesis is the one after b, and the state stands two
    // characters further on. A process that is gone gives an empty line, which counts as not
    // stopped.
    const bool stopped =
        close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T';
    // The master side tells the terminal's foreground group too.
    if (stopped && (!backgroundWhenStopped_ || tcgetpgrp(master_) != programPid_)) return true;
    if (Clock::now() >= deadline) return false;
    ReadSome(20);
  }
}

void PtyProcess::Resize(int columns, int rows) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

termios PtyProcess::Settings() const {
  // The slave end stays open in this object, so the settings can still be read after the program
  // has ended.
  termios now{};
  tcgetattr(slave_, &now);
  return now;
}

}  // namespace wibo::testing
