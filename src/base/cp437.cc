// The run-time conversions between CP437 and UTF-8.
#include "base/cp437.h"

#include <algorithm>

#include "base/utf8.h"

namespace wibo {

char32_t Cp437ToCodePoint(unsigned char byte) {
  return byte < 0x80 ? static_cast<char32_t>(byte) : kCp437HighHalf[byte - 0x80];
}

int FindCp437(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  for (int i = 0; i < 128; ++i) {
    if (kCp437HighHalf[i] == codePoint) return 0x80 + i;
  }
  return -1;
}

unsigned char CodePointToCp437(char32_t codePoint) {
  const int byte = FindCp437(codePoint);
  return byte < 0 ? '?' : static_cast<unsigned char>(byte);
}

Utf8Text Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) AppendUtf8(out, Cp437ToCodePoint(static_cast<unsigned char>(c)));
  return Utf8Text(std::move(out));
}

std::string Utf8ToCp437(std::string_view utf8) {
  // ASCII is the same in both: a text of nothing else (nearly every name) is copied whole.
  if (std::all_of(utf8.begin(), utf8.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return std::string(utf8);
  }
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = DecodeUtf8(utf8, i);
    if (cp == kIncompleteUtf8) {
      // The text ends inside a character: each byte left is one that starts none.
      out += '?';
      ++i;
    } else if (cp == kInvalidUtf8) {
      out += '?';
    } else {
      out += static_cast<char>(CodePointToCp437(cp));
    }
  }
  return out;
}

}  // namespace wibo
