// libFuzzer target: any bytes as a moves file, checked against two small games. A file the check
// accepts must run to its end, write files that load again and write the same files as the
// dialogue typed with the same answers; a refused one costs no run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/moves_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const wibo::testing::MovesFileRunCheck check =
      wibo::testing::CheckMovesFileRun(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!check.problem.empty()) {
    std::fprintf(stderr, "moves file: %s\n", check.problem.c_str());
    std::abort();
  }
  return 0;
}
