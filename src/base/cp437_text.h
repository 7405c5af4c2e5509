// The program's own texts, written in the sources as UTF-8, turned into CP437 bytes when compiling.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "base/system_text.h"
#include "base/terminal_bytes.h"
#include "base/utf8_text.h"

namespace wibo {
namespace cp437_literal {

/// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct Utf8Source {
  char text[N]{};
  consteval Utf8Source(const char (&source)[N]) {  // NOLINT: converts a literal
    for (std::size_t i = 0; i < N; ++i) text[i] = source[i];
  }
};

/// The CP437 bytes of a Utf8Source; never longer than its UTF-8.
template <std::size_t N>
struct Cp437Bytes {
  char bytes[N]{};
  std::size_t size = 0;
};

/// Not constant, so a literal that reaches it does not compile.
inline void NotCp437(const char*) {}

consteval unsigned char Cp437ByteOf(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
  for (int i = 0; i < 128; ++i) {
    if (kCp437HighHalf[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  }
  NotCp437("a character that CP437 lacks");
  return '?';
}

consteval unsigned char ContinuationByte(const char* text, std::size_t at, std::size_t end) {
  const auto byte = static_cast<unsigned char>(at < end ? text[at] : 0);
  if ((byte & 0xC0) != 0x80) NotCp437("a literal that is not valid UTF-8");
  return byte & 0x3F;
}

template <std::size_t N>
consteval Cp437Bytes<N> ToCp437(const Utf8Source<N>& source) {
  Cp437Bytes<N> out;
  const std::size_t end = N - 1;  // the literal's closing NUL is no character
  std::size_t i = 0;
  while (i < end) {
    const auto lead = static_cast<unsigned char>(source.text[i]);
    char32_t codePoint = 0;
    std::size_t length = 1;
    if (lead < 0x80) {
      codePoint = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      codePoint = lead & 0x1F;
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      codePoint = lead & 0x0F;
      length = 3;
    } else {
      // Four-byte characters lie beyond CP437 anyway.
      NotCp437("a literal that is not valid UTF-8 or a character that CP437 lacks");
    }
    for (std::size_t k = 1; k < length; ++k) {
      codePoint = (codePoint << 6) | ContinuationByte(source.text, i + k, end);
    }
    out.bytes[out.size++] = static_cast<char>(Cp437ByteOf(codePoint));
    i += length;
  }
  return out;
}

template <Utf8Source S>
inline constexpr Cp437Bytes<sizeof(S.text)> kConverted = ToCp437(S);

}  // namespace cp437_literal

/// CP437 bytes fixed when compiling: a `"..."_cp437` literal or a constant made of one. It joins
/// and turns into the std::string that holds the program's other CP437 text (names, numbers).
class Cp437Literal {
 public:
  template <std::size_t N>
  consteval explicit Cp437Literal(const cp437_literal::Cp437Bytes<N>& converted)
      : data_(converted.bytes), size_(converted.size) {}

  constexpr std::string_view bytes() const { return {data_, size_}; }
  /// The bytes ended by a NUL, as the conversion leaves them.
  constexpr const char* c_str() const { return data_; }
  operator std::string_view() const { return bytes(); }          // NOLINT: the bytes are CP437
  operator std::string() const { return std::string(bytes()); }  // NOLINT: as above

  friend bool operator==(Cp437Literal left, std::string_view right) {
    return left.bytes() == right;
  }
  friend std::string operator+(Cp437Literal left, Cp437Literal right) {
    return std::string(left.bytes()) + std::string(right.bytes());
  }
  friend std::string operator+(Cp437Literal left, std::string_view right) {
    return std::string(left.bytes()) + std::string(right);
  }
  friend std::string operator+(std::string_view left, Cp437Literal right) {
    return std::string(left) + std::string(right.bytes());
  }
  friend std::string operator+(Cp437Literal left, char right) {
    return std::string(left.bytes()) + right;
  }
  friend std::string operator+(char left, Cp437Literal right) {
    return left + std::string(right.bytes());
  }

 private:
  const char* data_;
  std::size_t size_;
};

/// A text handed to the console, a file's line, a report or a fatal error: CP437 bytes. It is a
/// converted literal, a literal of ASCII only (the same bytes in CP437 and UTF-8), or a
/// std::string whose bytes are CP437 (read from a file, or built of such texts and numbers). A
/// literal with any other character does not compile: it would reach the screen as UTF-8
/// ("behält" as "beh├ñlt").
class Cp437View {
 public:
  /// No text.
  constexpr Cp437View() = default;
  constexpr Cp437View(Cp437Literal text) : bytes_(text.bytes()) {}  // NOLINT: CP437 already
  template <std::size_t N>
  consteval Cp437View(const char (&ascii)[N]) : bytes_(ascii, N - 1) {  // NOLINT: checked here
    for (std::size_t i = 0; i + 1 < N; ++i) {
      if (static_cast<unsigned char>(ascii[i]) >= 0x80) {
        cp437_literal::NotCp437("a literal beyond ASCII given unconverted: write it \"..\"_cp437");
      }
    }
  }
  Cp437View(const std::string& bytes) : bytes_(bytes) {}  // NOLINT: CP437 bytes
  /// UTF-8 and the system's text reach the console and the CP437 files only converted; the
  /// bytes written to the terminal never come back.
  Cp437View(const Utf8Text&) = delete;
  Cp437View(const SystemText&) = delete;
  Cp437View(const TerminalBytes&) = delete;
  /// Bytes known to be CP437 that are not a std::string (a part of one, a constant of them).
  static constexpr Cp437View FromCp437Bytes(std::string_view bytes) { return Cp437View(bytes); }

  constexpr std::string_view bytes() const { return bytes_; }

 private:
  constexpr explicit Cp437View(std::string_view bytes) : bytes_(bytes) {}

  std::string_view bytes_;
};

/// `"behält"_cp437`: the CP437 bytes of a UTF-8 literal, converted when compiling. A character
/// that CP437 lacks, or a literal that is not valid UTF-8, does not compile.
template <cp437_literal::Utf8Source S>
consteval Cp437Literal operator""_cp437() {
  return Cp437Literal(cp437_literal::kConverted<S>);
}

}  // namespace wibo
