// Arithmetic on the 16-bit fields of the game's files, where an overflow is a fatal error.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "base/cp437_text.h"
#include "base/run_end.h"

namespace wibo {

/// Narrows a result to a 16-bit field; leaving the range is an integer overflow, a fatal error.
inline int16_t CheckedInt16(long long value, const char* what) {
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    throw FatalError("Fataler Fehler: Zahlenüberlauf ("_cp437 + what + ": " +
                     std::to_string(value) + ")");
  }
  return static_cast<int16_t>(value);
}

/// field := field + delta, with the overflow check.
inline void CheckedAdd(int16_t& field, long long delta, const char* what) {
  field = CheckedInt16(static_cast<long long>(field) + delta, what);
}

}  // namespace wibo
