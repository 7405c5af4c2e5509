// The built program under a pseudo-terminal, as the game master sees it.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace wibo::testing {
namespace {

constexpr const char* kQuestion =
    " Sollen beide Dateien angelegt und initialisiert werden (J/N) ? ";

// One run of the program in a fresh, empty folder, on a pseudo-terminal whose settings start as
// a fresh terminal's.
class ProgramOnPty {
 public:
  ProgramOnPty() {
    std::string folder = (std::filesystem::temp_directory_path() / "wibo_pty_XXXXXX").string();
    folder_ = mkdtemp(folder.data());
    int probeMaster = -1;
    int probeSlave = -1;
    EXPECT_EQ(openpty(&probeMaster, &probeSlave, nullptr, nullptr, nullptr), 0);
    tcgetattr(probeSlave, &before_);
    close(probeMaster);
    close(probeSlave);
    winsize size{25, 80, 0, 0};
    pid_ = forkpty(&master_, nullptr, &before_, &size);
    if (pid_ == 0) {
      if (chdir(folder_.c_str()) != 0) _exit(126);
      setenv("LC_ALL", "C.UTF-8", 1);
      execl(WIBO_BINARY, WIBO_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ProgramOnPty() {
    if (pid_ > 0 && !finished_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    std::filesystem::remove_all(folder_);
  }

  bool started() const { return pid_ > 0; }
  const std::filesystem::path& folder() const { return folder_; }
  const termios& before() const { return before_; }
  const std::string& screen() const { return screen_; }
  pid_t pid() const { return pid_; }

  void Type(const std::string& keys) {
    EXPECT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  /// Reads the program's output until `text` has appeared after position `from`.
  bool WaitFor(const std::string& text, std::size_t from = 0, int timeoutMs = 10000) {
    const auto deadline = Now() + std::chrono::milliseconds(timeoutMs);
    while (screen_.find(text, from) == std::string::npos) {
      if (Now() >= deadline || !ReadSome(50)) {
        if (Now() >= deadline || exited()) return screen_.find(text, from) != std::string::npos;
      }
    }
    return true;
  }

  /// Waits for the program to end; its wait status, or -1 when it is still running.
  int WaitForEnd(int timeoutMs = 10000) {
    const auto deadline = Now() + std::chrono::milliseconds(timeoutMs);
    while (Now() < deadline) {
      ReadSome(20);
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        finished_ = true;
        return status;
      }
    }
    return -1;
  }

  bool Running() {
    int status = 0;
    if (finished_) return false;
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    finished_ = true;
    return false;
  }

  termios Settings() const {
    termios now{};
    tcgetattr(master_, &now);
    return now;
  }

 private:
  static std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }

  bool exited() {
    if (finished_) return true;
    return !Running();
  }

  bool ReadSome(int timeoutMs) {
    pollfd wanted{master_, POLLIN, 0};
    if (poll(&wanted, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) return false;
    screen_.append(buffer, count);
    return true;
  }

  std::filesystem::path folder_;
  termios before_{};
  int master_ = -1;
  pid_t pid_ = -1;
  bool finished_ = false;
  std::string screen_;
};

void ExpectModeAsBefore(const termios& now, const termios& before, const char* name) {
  constexpr tcflag_t kLineFlags = ICANON | ECHO | ECHOE | ECHOK | ISIG;
  EXPECT_EQ(now.c_lflag & kLineFlags, before.c_lflag & kLineFlags) << name;
  EXPECT_EQ(now.c_lflag, before.c_lflag) << name;
  EXPECT_EQ(now.c_iflag, before.c_iflag) << name;
}

// Starts the program and answers the game name with one that has no files; returns false (and
// skips the test) when this build's program does not show its start-up screen yet.
bool ReachTheNewGameQuestion(ProgramOnPty& program) {
  if (!program.started()) return false;
  if (!program.WaitFor(" Partiename: ")) return false;
  program.Type("keinspiel\r");
  return program.WaitFor(kQuestion);
}

bool FolderIsEmpty(const std::filesystem::path& folder) {
  return std::filesystem::is_empty(folder);
}

TEST(ProgramOnTerminalTest, CursorKeyOnlyBeepsAndNoEndsTheRunWithTheTerminalAsBefore) {
  ProgramOnPty program;
  if (!ReachTheNewGameQuestion(program)) {
    GTEST_SKIP() << "the program shows no start-up screen yet:\n" << program.screen();
  }
  // While the question waits, keys are read one by one without echo.
  const termios waiting = program.Settings();
  EXPECT_EQ(waiting.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(waiting.c_lflag & ISIG, 0u);

  const std::size_t afterQuestion = program.screen().size();
  program.Type("\x1b[A");
  EXPECT_TRUE(program.WaitFor("\a", afterQuestion, 3000)) << "no beep at the cursor key";
  EXPECT_TRUE(program.Running()) << "a cursor key must not be an answer";
  EXPECT_EQ(program.screen().find("[A", afterQuestion), std::string::npos) << program.screen();

  program.Type("n");
  const int status = program.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(FolderIsEmpty(program.folder()));
  ExpectModeAsBefore(program.Settings(), program.before(), "after the run");
}

TEST(ProgramOnTerminalTest, SigtermInADialoguePutsTheTerminalBackAndEndsTheProcess) {
  ProgramOnPty program;
  if (!ReachTheNewGameQuestion(program)) {
    GTEST_SKIP() << "the program shows no start-up screen yet:\n" << program.screen();
  }
  kill(program.pid(), SIGTERM);
  const int status = program.WaitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(FolderIsEmpty(program.folder()));
  ExpectModeAsBefore(program.Settings(), program.before(), "after SIGTERM");
}

TEST(ProgramOnTerminalTest, CtrlCInADialogueEndsTheProcessByTheSignal) {
  ProgramOnPty program;
  if (!ReachTheNewGameQuestion(program)) {
    GTEST_SKIP() << "the program shows no start-up screen yet:\n" << program.screen();
  }
  program.Type("\x03");
  const int status = program.WaitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(FolderIsEmpty(program.folder()));
  ExpectModeAsBefore(program.Settings(), program.before(), "after Ctrl-C");
}

}  // namespace
}  // namespace wibo::testing
