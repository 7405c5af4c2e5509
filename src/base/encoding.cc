// The conversions between CP437 and Latin-1 or Latin-9.
#include "base/encoding.h"

#include "base/cp437.h"

namespace wibo {
namespace {

// Latin-9 differs from Latin-1 in these eight places; CP437 has none of their new characters.
bool Latin9Differs(unsigned char byte) {
  switch (byte) {
    case 0xA4:
    case 0xA6:
    case 0xA8:
    case 0xB4:
    case 0xB8:
    case 0xBC:
    case 0xBD:
    case 0xBE:
      return true;
    default:
      return false;
  }
}

// Whether the Latin byte `byte` (A0h and above) stands for the Latin-1 character of its code.
bool IsLatin1Character(unsigned char byte, TextEncoding encoding) {
  return byte >= 0xA0 && !(encoding == TextEncoding::kLatin9 && Latin9Differs(byte));
}

}  // namespace

int Cp437ToLatin(unsigned char cp437, TextEncoding encoding) {
  if (cp437 < 0x80) return cp437;
  // Latin-1 bytes are their code points.
  const char32_t codePoint = Cp437ToCodePoint(cp437);
  if (codePoint > 0xFF) return -1;
  const auto byte = static_cast<unsigned char>(codePoint);
  return IsLatin1Character(byte, encoding) ? byte : -1;
}

int LatinToCp437(unsigned char latin, TextEncoding encoding) {
  if (latin < 0x80) return latin;
  return IsLatin1Character(latin, encoding) ? FindCp437(latin) : -1;
}

}  // namespace wibo
