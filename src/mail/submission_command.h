// The system's mail submission command run with a message on its standard input.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace wibo {

/// The words of a command line split on blanks: no quotes, no variables, nothing a shell would
/// make of it.
std::vector<std::string> CommandWords(const std::string& command);

/// How one submission ended.
struct SubmissionResult {
  enum class Kind {
    kSubmitted,  ///< Exit status 0.
    kNotFound,   ///< No such program on the PATH (or no command at all).
    kFailed,     ///< It could not be started, ended with another status, or by a signal.
  };
  Kind kind = Kind::kFailed;
  /// For kFailed: "Status 1", "Signal 9", the time-out (CP437) or the system's error; for
  /// kNotFound: the program.
  std::string detail;
  /// The first line the command wrote (standard output and error together), UTF-8.
  std::string output;
};

/// How long a submission may take before the command is ended (kFailed): far longer than any
/// mail server takes to answer.
inline constexpr std::chrono::milliseconds kSubmissionTimeout = std::chrono::minutes(2);

/// Runs `words` (the program looked up on the PATH, without a shell) with `message` on its
/// standard input, waits for it (at most `timeout`) and reports how it ended.
SubmissionResult RunSubmission(const std::vector<std::string>& words, const std::string& message,
                               std::chrono::milliseconds timeout = kSubmissionTimeout);

}  // namespace wibo
