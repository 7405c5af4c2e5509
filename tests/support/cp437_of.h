// The CP437 bytes of a UTF-8 text converted at run time, for the expectations of the tests.
#pragma once

#include <string>
#include <string_view>

#include "base/cp437.h"

namespace wibo {

/// The program converts its own texts when compiling ("..."_cp437); a test writes the bytes it
/// expects as UTF-8 and converts them here.
inline std::string Cp437(std::string_view utf8) { return Utf8ToCp437(utf8); }

}  // namespace wibo
