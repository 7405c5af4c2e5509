// Text as the system gives it: a command-line argument, a name on disk, its own type.
#pragma once

#include <string>
#include <utility>

namespace wibo {

/// The bytes of an argument as typed, in the encoding of the terminal's locale (UTF-8, Latin-1,
/// Latin-9 or plain ASCII; UTF-8 on Windows): a game's name or a path. Or a file's name as the
/// system spells it (state/system_files.h), in whatever encoding it was made in. The console and
/// the CP437 files refuse it (see Cp437View): it reaches them only converted (main's
/// ArgumentToCp437, ProgramFileName and ReadFileName of state/file_name_encoding), a path goes to
/// the file system as its bytes.
class SystemText {
 public:
  SystemText() = default;
  explicit SystemText(std::string bytes) : bytes_(std::move(bytes)) {}

  const std::string& bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }

  SystemText& operator+=(const SystemText& more) {
    bytes_ += more.bytes_;
    return *this;
  }
  friend SystemText operator+(SystemText left, const SystemText& right) { return left += right; }
  friend bool operator==(const SystemText&, const SystemText&) = default;

 private:
  std::string bytes_;
};

}  // namespace wibo
