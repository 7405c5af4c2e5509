// The characters of a moves file: its encoding recognised, its lines split, accents composed.
#include "state/moves_file_encoding.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/utf8.h"

namespace wibo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// A capital letter of Latin-1 with its base letter and combining accent; each small letter is
/// 20h above its capital, with the same accent.
struct Composition {
  char32_t composed;
  char base;
  char32_t accent;
};

constexpr char32_t kGrave = 0x0300, kAcute = 0x0301, kCircumflex = 0x0302, kTilde = 0x0303,
                   kDiaeresis = 0x0308, kRing = 0x030A, kCedilla = 0x0327;

constexpr Composition kCapitals[] = {
    {0xC0, 'A', kGrave},      {0xC1, 'A', kAcute},      {0xC2, 'A', kCircumflex},
    {0xC3, 'A', kTilde},      {0xC4, 'A', kDiaeresis},  {0xC5, 'A', kRing},
    {0xC7, 'C', kCedilla},    {0xC8, 'E', kGrave},      {0xC9, 'E', kAcute},
    {0xCA, 'E', kCircumflex}, {0xCB, 'E', kDiaeresis},  {0xCC, 'I', kGrave},
    {0xCD, 'I', kAcute},      {0xCE, 'I', kCircumflex}, {0xCF, 'I', kDiaeresis},
    {0xD1, 'N', kTilde},      {0xD2, 'O', kGrave},      {0xD3, 'O', kAcute},
    {0xD4, 'O', kCircumflex}, {0xD5, 'O', kTilde},      {0xD6, 'O', kDiaeresis},
    {0xD9, 'U', kGrave},      {0xDA, 'U', kAcute},      {0xDB, 'U', kCircumflex},
    {0xDC, 'U', kDiaeresis},  {0xDD, 'Y', kAcute},
};

/// The letter `base` with `accent` as one character; 0 when Latin-1 has none.
char32_t Composed(char32_t base, char32_t accent) {
  if (base == 'y' && accent == kDiaeresis) return 0xFF;  // its capital lies beyond Latin-1
  for (const Composition& c : kCapitals) {
    if (c.accent != accent) continue;
    if (base == static_cast<char32_t>(c.base)) return c.composed;
    if (base == static_cast<char32_t>(c.base) + 0x20) return c.composed + 0x20;
  }
  return 0;
}

/// The characters of valid UTF-8 text with each accent composed with its letter where Latin-1
/// has the result; nothing when the text is not valid UTF-8.
std::optional<std::u32string> ReadUtf8(std::string_view bytes) {
  std::u32string text;
  for (std::size_t position = 0; position < bytes.size();) {
    const char32_t c = DecodeUtf8(bytes, position);
    if (c == kInvalidUtf8 || c == kIncompleteUtf8) return std::nullopt;
    const char32_t composed = text.empty() ? 0 : Composed(text.back(), c);
    if (composed != 0) {
      text.back() = composed;
    } else {
      text += c;
    }
  }
  return text;
}

/// The accented letters that CP437 holds (and the sharp s), as Unicode: the only characters
/// above 127 that a moves file not in UTF-8 may hold.
bool IsCp437Letter(char32_t codePoint) {
  const int byte = FindCp437(codePoint);
  return (byte >= 0x80 && byte <= 0x9A) || (byte >= 0xA0 && byte <= 0xA5) || byte == 0xE1;
}

/// The character of byte `byte` in CP437 or in Latin-1, when it may stand in a moves file.
std::optional<char32_t> LegacyCharacter(unsigned char byte, bool cp437) {
  const char32_t c = cp437 ? Cp437ToCodePoint(byte) : static_cast<char32_t>(byte);
  if (byte < 0x80) return byte;
  if (IsCp437Letter(c)) return c;
  return std::nullopt;
}

/// The offset of the first byte that `bytes` cannot hold in CP437 (or Latin-1); its size when
/// there is none.
std::size_t FirstMisfit(std::string_view bytes, bool cp437) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!LegacyCharacter(static_cast<unsigned char>(bytes[i]), cp437)) return i;
  }
  return bytes.size();
}

int LineOfOffset(std::string_view bytes, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
      ++line;
  }
  return line;
}

std::string HexByte(unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[byte >> 4], kDigits[byte & 15]} + "h";
}

std::vector<std::u32string> SplitLines(const std::u32string& text) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    lines.push_back(text.substr(start, end - start));
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

}  // namespace

MovesFileText DecodeMovesFile(std::string_view bytes) {
  MovesFileText result;
  std::string_view body = bytes;
  if (body.substr(0, kByteOrderMark.size()) == kByteOrderMark) body.remove_prefix(3);
  if (std::optional<std::u32string> text = ReadUtf8(body)) {
    result.lines = SplitLines(*text);
    return result;
  }
  const std::size_t cp437Misfit = FirstMisfit(bytes, true);
  const std::size_t latinMisfit = FirstMisfit(bytes, false);
  if (cp437Misfit < bytes.size() && latinMisfit < bytes.size()) {
    // The reading that goes further names its first misfit: the likelier of the two.
    const std::size_t misfit = std::max(cp437Misfit, latinMisfit);
    result.faultLine = LineOfOffset(bytes, misfit);
    result.fault = "Das Byte " + HexByte(static_cast<unsigned char>(bytes[misfit])) +
                   " passt zu keiner Kodierung einer Zugdatei (UTF-8, CP437, "
                   "Windows-1252/ISO-8859-1): die Datei als UTF-8 speichern und "
                   "Sonderzeichen prüfen."_cp437;
    return result;
  }
  const bool cp437 = cp437Misfit == bytes.size();
  std::u32string text;
  text.reserve(bytes.size());
  for (char byte : bytes) text += *LegacyCharacter(static_cast<unsigned char>(byte), cp437);
  result.lines = SplitLines(text);
  return result;
}

}  // namespace wibo
