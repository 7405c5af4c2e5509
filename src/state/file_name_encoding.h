// How the program's CP437 file names are spelled on the system, and read back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/encoding.h"
#include "base/system_text.h"

namespace wibo {

/// The program names files in CP437, as it keeps all text. On the system a name is spelled in
/// `encoding`: UTF-8, or Latin-1 or Latin-9 when that has every character of the name; CP437
/// byte for byte otherwise (a locale without such letters, as LANG=C).
SystemText SystemFileName(std::string_view cp437Name, TextEncoding encoding);

/// A name as the system spells it, in CP437: a name in valid UTF-8 whose characters CP437 holds
/// is converted; any other name (one that older copies of the program wrote in CP437) is taken
/// byte for byte. So both spellings of a name give the same CP437 name.
std::string ProgramFileName(const SystemText& systemName);

/// One way to read a name as the system spells it.
struct FileNameReading {
  std::string cp437Name;
  /// The encoding it was read in; the locale's for a name in plain ASCII, which all spell alike.
  TextEncoding encoding;
};

/// The CP437 names that `systemName` may stand for under a locale of `locale`, the likeliest
/// first: a name in UTF-8 (as ProgramFileName reads it) only as that; any other in the locale's
/// Latin-1 or Latin-9 where it is one, and as the bytes that older copies of the program wrote.
/// Each name once.
std::vector<FileNameReading> ReadFileName(const SystemText& systemName, TextEncoding locale);

}  // namespace wibo
