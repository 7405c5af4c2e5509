// A state file's bytes from its lines, written as UTF-8 in a test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "support/cp437_of.h"

namespace wibo::testing {

/// The bytes of a state file: the lines (UTF-8 in the test source) in CP437, each ended by
/// `lineEnd`.
inline std::string FileText(const std::vector<std::string>& utf8Lines,
                            std::string_view lineEnd = "\r\n") {
  std::string text;
  for (const std::string& line : utf8Lines) {
    text += Cp437(line);
    text += lineEnd;
  }
  return text;
}

}  // namespace wibo::testing
