// The conversion of file names between CP437 and the system's spelling.
#include "state/file_name_encoding.h"

#include <algorithm>
#include <optional>

#include "base/cp437.h"

namespace wibo {
namespace {

bool IsAscii(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The name converted byte by byte; none when a byte has no counterpart.
template <typename Convert>
std::optional<std::string> ConvertBytes(std::string_view name, Convert convert) {
  std::string converted;
  converted.reserve(name.size());
  for (const char c : name) {
    const int byte = convert(static_cast<unsigned char>(c));
    if (byte < 0) return std::nullopt;
    converted += static_cast<char>(byte);
  }
  return converted;
}

}  // namespace

SystemText SystemFileName(std::string_view cp437Name, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) return SystemText(Cp437ToUtf8(cp437Name).bytes());
  if (IsLatin(encoding)) {
    std::optional<std::string> latin =
        ConvertBytes(cp437Name, [encoding](unsigned char c) { return Cp437ToLatin(c, encoding); });
    if (latin) return SystemText(*std::move(latin));
  }
  // No encoding of the system's has the name's letters: the bytes that older copies wrote.
  return SystemText(std::string(cp437Name));
}

std::string ProgramFileName(const SystemText& system) {
  const std::string& systemName = system.bytes();
  // The conversion gives back exactly the name's bytes only for well-formed UTF-8 (shortest
  // forms) of characters that CP437 has: anything else is not a UTF-8 spelling of a name.
  std::string cp437 = Utf8ToCp437(systemName);
  if (Cp437ToUtf8(cp437).bytes() == systemName) return cp437;
  return std::string(systemName);
}

std::vector<FileNameReading> ReadFileName(const SystemText& system, TextEncoding locale) {
  const std::string& systemName = system.bytes();
  // A name in ASCII is spelled alike in CP437 and every encoding of the system's.
  if (IsAscii(systemName)) return {{systemName, locale}};
  // As ProgramFileName: a UTF-8 spelling is no other one.
  std::string utf8 = ProgramFileName(system);
  if (utf8 != systemName) return {{std::move(utf8), TextEncoding::kUtf8}};
  std::vector<FileNameReading> readings;
  if (IsLatin(locale)) {
    std::optional<std::string> latin =
        ConvertBytes(systemName, [locale](unsigned char c) { return LatinToCp437(c, locale); });
    if (latin && *latin != systemName) readings.push_back({std::move(*latin), locale});
  }
  // The bytes that older copies of the program wrote, CP437 as they are.
  readings.push_back({systemName, TextEncoding::kCp437});
  return readings;
}

}  // namespace wibo
