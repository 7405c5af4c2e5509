#pragma once

#include <string>
#include <string_view>

namespace wibo {

/// The program names files in CP437, as it keeps all text. On the system a name is spelled in
/// the locale's encoding: UTF-8 under a UTF-8 locale, otherwise CP437 byte for byte.
std::string SystemFileName(std::string_view cp437Name, bool localeIsUtf8);

/// A name as the system spells it, in CP437: a name in valid UTF-8 whose characters CP437 holds
/// is converted; any other name (one that older copies of the program wrote in CP437) is taken
/// byte for byte. So both spellings of a name give the same CP437 name.
std::string ProgramFileName(std::string_view systemName);

}  // namespace wibo
