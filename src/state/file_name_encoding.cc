#include "state/file_name_encoding.h"

#include "base/cp437.h"

namespace wibo {

std::string SystemFileName(std::string_view cp437Name, bool localeIsUtf8) {
  return localeIsUtf8 ? Cp437ToUtf8(cp437Name) : std::string(cp437Name);
}

std::string ProgramFileName(std::string_view systemName) {
  // The conversion gives back exactly the name's bytes only for well-formed UTF-8 (shortest
  // forms) of characters that CP437 has: anything else is not a UTF-8 spelling of a name.
  std::string cp437 = Utf8ToCp437(systemName);
  if (Cp437ToUtf8(cp437) == systemName) return cp437;
  return std::string(systemName);
}

}  // namespace wibo
