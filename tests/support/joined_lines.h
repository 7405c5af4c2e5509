// Console output with its broken lines joined again, so that a test finds a message whole
// wherever the screen's width broke it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace wibo::testing {

/// `output` with every line end (LF or CR LF) that blanks follow, and those blanks, turned into
/// one blank: a message goes on in a line that starts with blanks (every line of the program but
/// a "Fataler Fehler" starts with one). Line ends before an empty line or a line without a
/// leading blank stay.
inline std::string JoinedLines(std::string_view output) {
  std::string joined;
  joined.reserve(output.size());
  std::size_t i = 0;
  while (i < output.size()) {
    const std::size_t lineEnd = output.substr(i).starts_with("\r\n") ? i + 1 : i;
    if (output[lineEnd] == '\n' && output.substr(lineEnd + 1).starts_with(' ')) {
      joined += ' ';
      i = std::min(output.find_first_not_of(' ', lineEnd + 1), output.size());
    } else {
      joined += output[i++];
    }
  }
  return joined;
}

}  // namespace wibo::testing
