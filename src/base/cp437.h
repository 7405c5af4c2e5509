// CP437, the encoding of the program's text and files, and its conversions to and from UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wibo {

/// The Unicode code point of a CP437 byte (bytes below 80h are ASCII).
char32_t Cp437ToCodePoint(unsigned char byte);

/// The CP437 byte of a code point, or -1 when CP437 has no such character.
int FindCp437(char32_t codePoint);

/// The CP437 byte of a code point; '?' when CP437 has no such character.
unsigned char CodePointToCp437(char32_t codePoint);

/// CP437 bytes shown as UTF-8 text.
std::string Cp437ToUtf8(std::string_view cp437);

/// UTF-8 text as CP437 bytes; characters CP437 lacks and every byte that is not valid UTF-8 (see
/// DecodeUtf8) become '?'.
std::string Utf8ToCp437(std::string_view utf8);

/// The program's own German texts are written in the sources as UTF-8; this gives their bytes.
inline std::string Cp437(std::string_view utf8) { return Utf8ToCp437(utf8); }

}  // namespace wibo
