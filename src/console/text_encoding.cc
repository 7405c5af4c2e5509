// The encoding named by a locale's character set, and text and keys converted to and from it.
#include "console/text_encoding.h"

#include <cstring>

#include "base/cp437.h"
#include "base/utf8.h"

namespace wibo {
namespace {

// What the screen shows for the control bytes 00h..1Fh when they stand in text: their CP437
// pictures, so that a name read from a file can never send an escape sequence to the terminal.
constexpr char32_t kControlPictures[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t kDeletePicture = 0x2302;

// ASCII stand-ins for the bytes 80h..FFh: the German letters spelled out, other letters without
// their marks, the lines and blocks of the box characters as plain signs.
constexpr const char* kAsciiHighHalf[128] = {
    "C", "ue", "e",  "a", "ae", "a", "a", "c", "e", "e",  "e",  "i", "i", "i", "Ae", "A",  // 80
    "E", "ae", "AE", "o", "oe", "o", "u", "u", "y", "Oe", "Ue", "c", "L", "Y", "P",  "f",  // 90
    "a", "i",  "o",  "u", "n",  "N", "a", "o", "?", "-",  "-",  "?", "?", "!", "<",  ">",  // A0
    "#", "#",  "#",  "|", "+",  "+", "+", "+", "+", "+",  "|",  "+", "+", "+", "+",  "+",  // B0
    "+", "+",  "+",  "+", "-",  "+", "+", "+", "+", "+",  "+",  "+", "+", "=", "+",  "+",  // C0
    "+", "+",  "+",  "+", "+",  "+", "+", "+", "+", "+",  "+",  "#", "#", "#", "#",  "#",  // D0
    "a", "ss", "G",  "p", "S",  "s", "u", "t", "F", "T",  "O",  "d", "?", "f", "e",  "?",  // E0
    "=", "?",  ">",  "<", "?",  "?", "/", "~", "o", ".",  ".",  "?", "n", "2", "#",  " ",  // F0
};

bool SameCodeset(std::string_view a, const char* b) {
  return a.size() == std::strlen(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// The bytes of the CP437 character `byte` in `encoding`, as AppendEncoded describes them.
void EncodeCharacter(std::string& out, unsigned char byte, TextEncoding encoding) {
  const bool control = byte < 0x20 || byte == 0x7F;
  if (encoding == TextEncoding::kUtf8) {
    AppendUtf8(out, byte == 0x7F ? kDeletePicture
                    : control    ? kControlPictures[byte]
                                 : Cp437ToCodePoint(byte));
    return;
  }
  if (control) {
    out += '?';
    return;
  }
  if (byte < 0x80 || encoding == TextEncoding::kCp437) {
    out += static_cast<char>(byte);
    return;
  }
  if (IsLatin(encoding)) {
    const int latin = Cp437ToLatin(byte, encoding);
    if (latin >= 0) {
      out += static_cast<char>(latin);
      return;
    }
  }
  out += kAsciiHighHalf[byte - 0x80];
}

}  // namespace

TextEncoding EncodingOfCodeset(std::string_view codeset) {
  if (SameCodeset(codeset, "UTF-8") || SameCodeset(codeset, "utf8")) return TextEncoding::kUtf8;
  if (SameCodeset(codeset, "ISO-8859-1") || SameCodeset(codeset, "ISO8859-1")) {
    return TextEncoding::kLatin1;
  }
  if (SameCodeset(codeset, "ISO-8859-15") || SameCodeset(codeset, "ISO8859-15")) {
    return TextEncoding::kLatin9;
  }
  if (SameCodeset(codeset, "CP437") || SameCodeset(codeset, "IBM437")) {
    return TextEncoding::kCp437;
  }
  return TextEncoding::kAscii;
}

void AppendEncoded(TerminalBytes& out, unsigned char byte, TextEncoding encoding) {
  std::string encoded;
  EncodeCharacter(encoded, byte, encoding);
  out.Append(encoded);
}

int Cp437OfKeyByte(unsigned char byte, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kCp437:
      return byte;
    case TextEncoding::kLatin1:
    case TextEncoding::kLatin9:
      return LatinToCp437(byte, encoding);
    default:
      return -1;
  }
}

}  // namespace wibo
