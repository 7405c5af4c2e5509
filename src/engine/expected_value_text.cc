// Expected values, counted in units of 1/kStrokeUnit stroke, written in strokes.
#include "engine/expected_value_text.h"

#include "base/number_format.h"
#include "engine/outcome_weights.h"

namespace wibo {

std::string FormatExpected(int32_t value, int width, int decimals) {
  return FormatFraction(value, kStrokeUnit, width, decimals);
}

}  // namespace wibo
