// Strict decoding and encoding of UTF-8.
#include "base/utf8.h"

namespace wibo {
namespace {

// The bytes a character takes after its lead byte, and the range its first continuation byte
// must lie in (the narrower ranges exclude overlong forms, surrogates and code points above
// U+10FFFF); 0 continuation bytes for a byte that starts no character.
struct LeadByte {
  int continuations;
  unsigned char low;
  unsigned char high;
};

LeadByte Classify(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
  if (lead == 0xE0) return {2, 0xA0, 0xBF};
  if (lead == 0xED) return {2, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
  if (lead == 0xF0) return {3, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
  if (lead == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position]);
  if (lead < 0x80) {
    ++position;
    return lead;
  }
  const LeadByte kind = Classify(lead);
  if (kind.continuations == 0) {
    ++position;
    return kInvalidUtf8;
  }
  char32_t codePoint = lead & (0x3F >> kind.continuations);
  for (int k = 1; k <= kind.continuations; ++k) {
    if (position + k >= text.size()) return kIncompleteUtf8;
    const auto next = static_cast<unsigned char>(text[position + k]);
    const unsigned char low = k == 1 ? kind.low : 0x80;
    const unsigned char high = k == 1 ? kind.high : 0xBF;
    if (next < low || next > high) {
      ++position;
      return kInvalidUtf8;
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  position += kind.continuations + 1;
  return codePoint;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size()) {
    const char32_t c = DecodeUtf8(text, position);
    if (c == kInvalidUtf8 || c == kIncompleteUtf8) return false;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace wibo
