// Expected values, counted in units of 1/kStrokeUnit stroke, written in strokes.
#pragma once

#include <cstdint>
#include <string>

namespace wibo {

/// An expected value in units of 1/kStrokeUnit stroke, shown in strokes as FormatFraction
/// writes it.
std::string FormatExpected(int32_t value, int width, int decimals);

}  // namespace wibo
