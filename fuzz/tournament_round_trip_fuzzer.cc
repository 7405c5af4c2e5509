// libFuzzer target: any bytes as a tournament file, read, written and read again. What the parser
// loads must come back with the same values from the file the program writes of it, so that no
// saved file is refused by the next run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/round_trip_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem = wibo::testing::CheckTournamentRoundTrip(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "tournament file round trip: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
