// The bytes a console writes to its terminal or log: a type of its own, never taken for CP437.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace wibo {

/// Output for the screen: the console's CP437 text encoded in the terminal's encoding (UTF-8,
/// Latin-1, Latin-9 or ASCII stand-ins), with the line ends and VT100 sequences that drive it.
/// The console and the CP437 files refuse it (see Cp437View): what the screen shows goes back
/// into the program's text only from the console's model (ScreenBuffer), never from these bytes.
class TerminalBytes {
 public:
  TerminalBytes() = default;
  /// Bytes for the terminal already: a control sequence, a line end, an encoded character.
  explicit TerminalBytes(std::string bytes) : bytes_(std::move(bytes)) {}

  const std::string& bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }
  std::size_t size() const { return bytes_.size(); }
  void clear() { bytes_.clear(); }
  /// The first `size` bytes only (an ASCII stand-in cut at the screen's edge).
  void CutTo(std::size_t size) { bytes_.resize(size); }

  /// Appends bytes for the terminal already (see the constructor).
  void Append(std::string_view bytes) { bytes_ += bytes; }
  void Append(char byte) { bytes_ += byte; }
  TerminalBytes& operator+=(const TerminalBytes& more) {
    bytes_ += more.bytes_;
    return *this;
  }
  friend TerminalBytes operator+(TerminalBytes left, const TerminalBytes& right) {
    return left += right;
  }
  friend bool operator==(const TerminalBytes&, const TerminalBytes&) = default;

 private:
  std::string bytes_;
};

}  // namespace wibo
