// The real program run as a process with scripted keys, by the tests of whole runs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wibo::testing {

/// The keyboard input of one run of the real program, built the way the game master types it:
/// a line ends with Return ("\n"), a yes/no answer is a single key with no line end after it.
class Keys {
 public:
  /// Free text (a name, the deadline, the game name) written as UTF-8, then Return.
  Keys& Line(std::string_view utf8Text);
  /// Return alone (the continue prompt).
  Keys& Return();
  /// A number typed digit by digit and ended with Return, as the bounded number input takes it.
  Keys& Number(int value);
  /// The answer J to a yes/no question.
  Keys& Yes();
  /// The answer N to a yes/no question.
  Keys& No();

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

/// How one run of the program ended.
struct ProcessResult {
  /// The exit code; -1 when the program was ended by a signal or did not end in time.
  int exitCode = -1;
  /// Everything the program wrote to stdout and stderr.
  std::string output;
  /// The signal that ended the program; 0 when it exited.
  int signal = 0;
};

/// What a run gets besides its keys.
struct RunOptions {
  /// Command-line arguments after the program's name.
  std::vector<std::string> arguments;
  /// NAME=value entries added to the child's environment.
  std::vector<std::string> environment;
  /// Descriptors among 0, 1 and 2 that the program finds closed at its start.
  std::vector<int> closedDescriptors = {};
  /// Run as another user (through setpriv, which needs root): "--reuid=N", "--regid=N" and
  /// "--groups=..." or "--clear-groups". Empty: as the test's own user.
  std::vector<std::string> asUser = {};
};

/// The setpriv options of `asUser` for the user `uid` with the primary group `gid` and the
/// further groups `groups`.
std::vector<std::string> AsUser(unsigned uid, unsigned gid,
                                const std::vector<unsigned>& groups = {});

/// True when the tests may run the program as other users: they run as root and setpriv is
/// there.
bool CanRunAsOtherUsers();

/// Runs the built `wibo` in `folder` with `keys` as its standard input (a file, not a terminal)
/// under a UTF-8 locale, and waits for its end. `scratch` is a folder for the input and output
/// files, kept apart from the game's folder.
ProcessResult RunWibo(const std::filesystem::path& folder, const std::filesystem::path& scratch,
                      const Keys& keys, const RunOptions& options = {});

/// The bytes of a file; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

/// Writes `bytes` to a file, replacing it.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace wibo::testing
