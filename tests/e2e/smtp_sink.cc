// The local SMTP sink of the tests: tests/e2e/smtp_sink.py in a child process, ended by closing
// its standard input.
#include "e2e/smtp_sink.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace wibo::testing {

namespace fs = std::filesystem;

// Runs a mail sink as a child process and lets a test wait for the mails it stores. The
// constructor starts the script with pipes as its standard input and output and reads the port
// from its first line. MsmtpCommand writes that port into a settings file for msmtp. Arrived then
// polls the folder given to the child, and the destructor ends and reaps it.
bool CanRunSmtpSink() {
  return fs::exists("/usr/bin/msmtp") &&
         std::system("/usr/bin/python3 -c 'import aiosmtpd' >/dev/null 2>&1") == 0;
}

std::string MsmtpCommand(const fs::path& folder, int port, const std::string& from) {
  const fs::path rc = folder / ("msmtprc" + std::to_string(port));
  std::ofstream(rc, std::ios::binary)
      << "defaults\nauth off\ntls off\naccount default\n"
      << "host 127.0.0.1\nport " << port << "\nfrom " << from << "\n";
  // msmtp reads no settings file that others may read.
  fs::permissions(rc, fs::perms::owner_read | fs::perms::owner_write);
  return "msmtp -C " + rc.string() + " -t";
}

SmtpSink::SmtpSink(const fs::path& folder) : folder_(folder) {
  fs::create_directories(folder);
  int toSink[2], fromSink[2];
  if (::pipe(toSink) != 0 || ::pipe(fromSink) != 0) return;
  pid_ = ::fork();
  // The child must drop its copy of the writing end, or its input would not end when the
  // destructor closes input_.
  if (pid_ == 0) {
    ::dup2(toSink[0], 0);
    ::dup2(fromSink[1], 1);
    ::close(toSink[1]);
    ::close(fromSink[0]);
    const std::string script = std::string(WIBO_SOURCE_DIR) + "/tests/e2e/smtp_sink.py";
    ::execl("/usr/bin/python3", "python3", script.c_str(), folder.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(toSink[0]);
  ::close(fromSink[1]);
  input_ = toSink[1];
  // This blocks until the child prints its port; if it ends without a line, the text stays empty
  // and port_ becomes 0.
  std::string line;
  char c;
  while (::read(fromSink[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(fromSink[0]);
  port_ = std::atoi(line.c_str());
}

SmtpSink::~SmtpSink() {
  // Close before waiting: the child runs until its input ends, so the other order would hang.
  if (input_ >= 0) ::close(input_);
  if (pid_ > 0) {
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::vector<fs::path> SmtpSink::Arrived(std::size_t count) const {
  const auto mails = [this] {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().extension() == ".eml") found.push_back(entry.path());
    }
    // A directory is listed in no set order.
    std::sort(found.begin(), found.end());
    return found;
  };
  for (int i = 0; i < 100 && mails().size() < count; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return mails();
}

}  // namespace wibo::testing
