// The example game's files from examples/.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace wibo::testing {

/// The bytes of a file of the example game in examples/.
inline std::string ReadExample(const std::string& name) {
  std::ifstream in(std::string(WIBO_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Line `number` (1-based) of a CR LF file replaced by `text`.
inline std::string WithLine(std::string file, int number, const std::string& text) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = file.find("\r\n", start) + 2;
  const std::size_t end = file.find("\r\n", start);
  return file.replace(start, end - start, text);
}

}  // namespace wibo::testing
