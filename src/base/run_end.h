#pragma once

#include <stdexcept>
#include <string>

namespace wibo {

/// Thrown to end the run in an orderly way (a refusal, a missing file, the end of a new game's
/// set-up). `main` catches it, restores the terminal and returns the exit code, normally 0.
class OrderlyEnd {
 public:
  explicit OrderlyEnd(int exitCode = 0) : exitCode_(exitCode) {}
  int exitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

/// Thrown for a fatal error: `main` prints the message (German, CP437) and exits non-zero.
/// Nothing is saved after it.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

constexpr int kFatalExitCode = 1;

}  // namespace wibo
