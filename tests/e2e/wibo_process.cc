// Running the real program with scripted keys, its output and exit code collected.
#include "e2e/wibo_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace wibo::testing {
namespace {

/// Long enough for a run under the sanitizers; a run that waits for keys that never come ends
/// far earlier, because the input file ends.
constexpr std::chrono::seconds kRunTimeout{180};

/// The environment of the child: a UTF-8 locale, and the sanitizer settings of the test run.
std::vector<std::string> ChildEnvironment() {
  // The list is the child's whole environment, so nothing else set in the test's shell can change
  // a run.
  std::vector<std::string> environment = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  }
  return environment;
}

// A full path, because execve does not search PATH.
constexpr const char* kSetpriv = "/usr/bin/setpriv";

}  // namespace

std::vector<std::string> AsUser(unsigned uid, unsigned gid, const std::vector<unsigned>& groups) {
  std::vector<std::string> options = {"--reuid=" + std::to_string(uid),
                                      "--regid=" + std::to_string(gid)};
  // setpriv wants to be told what becomes of the supplementary groups when the group changes, so
  // an empty list is passed on as an explicit clearing.
  if (groups.empty()) {
    options.push_back("--clear-groups");
  } else {
    std::string list;
    for (unsigned group : groups) list += (list.empty() ? "" : ",") + std::to_string(group);
    options.push_back("--groups=" + list);
  }
  return options;
}

// Changing to any other user takes root, so the effective user is checked as well as the tool.
bool CanRunAsOtherUsers() { return geteuid() == 0 && access(kSetpriv, X_OK) == 0; }

Keys& Keys::Line(std::string_view utf8Text) {
  bytes_ += utf8Text;
  bytes_ += '\n';
  return *this;
}

Keys& Keys::Return() {
  bytes_ += '\n';
  return *this;
}

Keys& Keys::Number(int value) {
  bytes_ += std::to_string(value);
  bytes_ += '\n';
  return *this;
}

Keys& Keys::Yes() {
  // A single key without a line end, unlike Line and Number; an added '\n' would be left over as
  // the answer to the next question.
  bytes_ += 'j';
  return *this;
}

Keys& Keys::No() {
  bytes_ += 'n';
  return *this;
}

std::string ReadBytes(const std::filesystem::path& path) {
  // Binary mode keeps "\r\n" and CP437 bytes as they are; a file that cannot be opened reads as an
  // empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

ProcessResult RunWibo(const std::filesystem::path& folder, const std::filesystem::path& scratch,
                      const Keys& keys, const RunOptions& options) {
  // Both names are fixed, so each run in the same scratch folder overwrites the keys and output of
  // the one before.
  const std::filesystem::path inputPath = scratch / "keys.txt";
  const std::filesystem::path outputPath = scratch / "output.txt";
  WriteBytes(inputPath, keys.bytes());

  // Everything the child needs is prepared before the fork.
  const std::string binary = WIBO_BINARY;
  const std::string folderName = folder.string();
  const std::string inputName = inputPath.string();
  const std::string outputName = outputPath.string();
  std::vector<std::string> environment = ChildEnvironment();
  // An entry of the options replaces one of the same name.
  for (const std::string& entry : options.environment) {
    // The name keeps its '=', so "LANG=C" replaces "LANG=C.UTF-8" but would leave a "LANGUAGE="
    // entry alone. Each entry therefore needs an '='.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    environment.push_back(entry);
  }
  std::vector<char*> envp;
  // These pointers lead into the strings of environment, which must not change or grow from here
  // until execve; the same holds for argv and arguments. Both lists end with the null pointer
  // execve requires.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = binary;
  std::vector<std::string> arguments;
  if (!options.asUser.empty()) {
    program = kSetpriv;
    arguments = {"setpriv"};
    arguments.insert(arguments.end(), options.asUser.begin(), options.asUser.end());
    // The "--" ends setpriv's own options, so the arguments appended below reach the program
    // instead.
    arguments.insert(arguments.end(), {"--", binary});
  } else {
    arguments = {"wibo"};
  }
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  ProcessResult result;
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    // Both files are opened before chdir, so relative scratch paths still resolve from the test's
    // folder.
    const int in = open(inputName.c_str(), O_RDONLY);
    const int out = open(outputName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit rather than exit, so that the child neither runs the test process's exit handlers nor
    // flushes its copied buffers. 126 marks a failed setup, 127 a failed execve.
    if (in < 0 || out < 0 || chdir(folderName.c_str()) != 0) _exit(126);
    // Output and errors share one open file and its offset, so they land in the order written and
    // do not overwrite each other.
    if (dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
        dup2(out, STDERR_FILENO) < 0) {
      _exit(126);
    }
    close(in);
    close(out);
    // Closed last, so that a test can take away even the standard streams just set up.
    for (int descriptor : options.closedDescriptors) close(descriptor);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }

  const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
  int status = 0;
  for (;;) {
    // WNOHANG returns 0 while the child still runs, which leaves room for the deadline check; a
    // blocking wait could not time out.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return result;
    if (std::chrono::steady_clock::now() > deadline) {
      // The second wait reaps the killed child and makes sure it has stopped writing before the
      // output is read. The result keeps its default exit code and signal, and the added line
      // tells the timeout apart.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.output = ReadBytes(outputPath) + "\n[no end within the time limit]";
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.output = ReadBytes(outputPath);
  // Just one of the two applies: a child ended by a signal has no exit code, so exitCode then
  // keeps its default.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace wibo::testing
