// A report's lines checked for their CR LF.
#include "report/report_capture.h"

#include <gtest/gtest.h>

namespace wibo::testing {

// Splits a report's bytes at each CR LF. A missing final CR LF or a lone CR or LF is recorded as a
// failure without stopping, and the unfinished rest is still returned as a line; empty bytes give
// no lines.
std::vector<std::string> ReportLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "report ends without CR LF: " << bytes.substr(start);
      lines.push_back(bytes.substr(start));
      break;
    }
    const std::string line = bytes.substr(start, end - start);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line break in " << line;
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

}  // namespace wibo::testing
