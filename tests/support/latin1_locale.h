// The Latin-1 locale of the tests that run the program under ISO-8859-1.
#pragma once

#include <langinfo.h>
#include <locale.h>

#include <optional>
#include <string>

namespace wibo::testing {

/// A Latin-1 locale that setlocale knows here; none when none is installed.
inline std::optional<std::string> InstalledLatin1Locale() {
  for (const char* name : {"de_DE.ISO-8859-1", "en_US.ISO-8859-1"}) {
    const locale_t locale = newlocale(LC_CTYPE_MASK, name, locale_t{});
    if (locale == locale_t{}) continue;
    const std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    if (codeset == "ISO-8859-1") return name;
  }
  return std::nullopt;
}

}  // namespace wibo::testing
