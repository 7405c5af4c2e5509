// The line end of every file the program writes.
#pragma once

#include <string>
#include <string_view>

#include "base/cp437_text.h"

namespace wibo {

/// Every line the program writes to a file ends with CR LF.
inline constexpr std::string_view kFileLineEnd = "\r\n";

/// Appends `line` and the line end. The files are CP437: a UTF-8 literal does not compile here.
inline void AppendLine(std::string& out, Cp437View line) {
  out += line.bytes();
  out += kFileLineEnd;
}

}  // namespace wibo
