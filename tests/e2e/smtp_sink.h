// A local SMTP sink for the tests of sending (tests/e2e/smtp_sink.py), and msmtp set up for it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace wibo::testing {

/// Whether msmtp and Python's aiosmtpd are there.
bool CanRunSmtpSink();

/// The submission command "msmtp -C FILE -t" for the sink at `port` on 127.0.0.1, with its
/// settings in a file made in `folder`.
std::string MsmtpCommand(const std::filesystem::path& folder, int port, const std::string& from);

/// The sink on a free port of 127.0.0.1, keeping every mail as N.eml (and its envelope's
/// recipients as N.rcpt) in `folder`; it ends with this object.
class SmtpSink {
 public:
  explicit SmtpSink(const std::filesystem::path& folder);
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  int port() const { return port_; }
  /// The mails arrived, sorted, once `count` are there (or after ten seconds).
  std::vector<std::filesystem::path> Arrived(std::size_t count) const;

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int input_ = -1;
  int port_ = 0;
};

}  // namespace wibo::testing
