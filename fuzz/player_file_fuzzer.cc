// libFuzzer target: any bytes as a player file. The parser must load them or end the run
// with a fatal error or an orderly end; a loaded table must be one the engine can work with.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/loaded_state_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  wibo::testing::ParsePlayersForCheck(std::string_view(reinterpret_cast<const char*>(data), size),
                                      problem);
  if (!problem.empty()) {
    std::fprintf(stderr, "player file: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
