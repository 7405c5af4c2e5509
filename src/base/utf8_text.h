// UTF-8 text of the program's edges, a type of its own so that it never passes for CP437.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace wibo {

/// Text in UTF-8: what the terminal shows, the moves file and the UTF-8 copy of the report hold,
/// and names on disk or on the command line in a UTF-8 locale. The console and the CP437 files
/// refuse it (see Cp437View): it reaches them only through Utf8ToCp437, never as it is.
class Utf8Text {
 public:
  Utf8Text() = default;
  /// Bytes known to be UTF-8 (a source literal, what the system gave in UTF-8).
  explicit Utf8Text(std::string bytes) : bytes_(std::move(bytes)) {}
  explicit Utf8Text(std::string_view bytes) : bytes_(bytes) {}
  explicit Utf8Text(const char* bytes) : bytes_(bytes) {}

  const std::string& bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }

  Utf8Text& operator+=(const Utf8Text& more) {
    bytes_ += more.bytes_;
    return *this;
  }
  friend Utf8Text operator+(Utf8Text left, const Utf8Text& right) { return left += right; }
  friend bool operator==(const Utf8Text&, const Utf8Text&) = default;

 private:
  std::string bytes_;
};

}  // namespace wibo
