// The exceptions that end a run: an orderly end with its exit code, and the fatal errors.
#pragma once

#include <stdexcept>
#include <string>

#include "base/cp437_text.h"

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
  explicit FatalError(Cp437View message) : std::runtime_error(std::string(message.bytes())) {}
  /// The message as the console shows it: its bytes are CP437.
  Cp437View text() const { return Cp437View::FromCp437Bytes(what()); }
};

/// A state file whose contents the program cannot use. The message is "Fataler Fehler in Datei
/// "name", Zeile n: " + what was found there.
class StateFileError : public FatalError {
 public:
  StateFileError(const std::string& fileName, int line, Cp437View what)
      : FatalError("Fataler Fehler in Datei \"" + fileName + "\", Zeile " + std::to_string(line) +
                   ": " + std::string(what.bytes())),
        fileName_(fileName),
        line_(line) {}
  const std::string& fileName() const { return fileName_; }
  /// 1 = the first line.
  int line() const { return line_; }

 private:
  std::string fileName_;
  int line_;
};

/// A switch line of the tournament file that begins with neither j nor n. It ends the run in
/// order (exit code 0) once the game master has been told.
class SwitchLineError : public OrderlyEnd {
 public:
  SwitchLineError(const std::string& fileName, int line)
      : OrderlyEnd(0), fileName_(fileName), line_(line) {}
  const std::string& fileName() const { return fileName_; }
  int line() const { return line_; }

 private:
  std::string fileName_;
  int line_;
};

/// The console's input has ended while a dialogue waits for an answer. Fatal during a run;
/// after the save, the run is complete all the same.
class InputEndedError : public FatalError {
 public:
  explicit InputEndedError(Cp437View message) : FatalError(message) {}
};

constexpr int kFatalExitCode = 1;

}  // namespace wibo
