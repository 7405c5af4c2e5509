// The number formats of every screen and report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/real.h"

namespace wibo {

/// The number formats of every screen and report.

/// An integer right-aligned in `width` characters; written in full when it is wider.
std::string FormatInt(long long value, int width);
/// An integer with no blanks.
std::string FormatInt(long long value);

/// A real in fixed point with `decimals` decimals, the last one rounded half away from zero on
/// the exact value, right-aligned in `width` characters. With 0 decimals no point is written.
std::string FormatReal(Real value, int width, int decimals);

/// The exact fraction numerator / denominator (denominator > 0) written as FormatReal would
/// write it, rounded on the exact fraction: no binary approximation falls beside a half.
std::string FormatFraction(long long numerator, long long denominator, int width, int decimals);

/// `count` blanks, but never fewer than one.
std::string Blanks(int count);

/// `text` followed by blanks up to `width` characters (nothing added when it is longer).
std::string PadRight(std::string_view text, int width);

/// A real rounded to the nearest integer, an exact half to the even neighbour.
long long RoundHalfEven(Real value);

}  // namespace wibo
