// The line end of every file the program writes.
#pragma once

#include <string>
#include <string_view>

namespace wibo {

/// Every line the program writes to a file ends with CR LF.
inline constexpr std::string_view kFileLineEnd = "\r\n";

/// Appends `line` and the line end.
inline void AppendLine(std::string& out, std::string_view line) {
  out += line;
  out += kFileLineEnd;
}

}  // namespace wibo
