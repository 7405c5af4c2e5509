// The formatting of whole numbers, fractions, expected values and reals for screens and reports.
#include "base/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace wibo {
namespace {

std::string AlignRight(const std::string& text, int width) {
  // Compared as int, so a zero or negative width returns the text as it is; past this line the
  // subtraction cannot wrap.
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string FormatInt(long long value, int width) {
  return AlignRight(std::to_string(value), width);
}

std::string FormatInt(long long value) { return std::to_string(value); }

std::string FormatFraction(long long numerator, long long denominator, int width, int decimals) {
  const bool negative = numerator < 0;
  // Negated as unsigned, because the smallest long long has no positive counterpart.
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(numerator) : numerator;
  unsigned long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // magnitude * scale / denominator, rounded half away from zero, without overflow for the
  // values of this program (|numerator| below 2^40, decimals at most 6).
  const unsigned long long den = static_cast<unsigned long long>(denominator);
  const unsigned long long whole = magnitude / den;
  const unsigned long long rest = magnitude % den;
  // Splitting off the whole part keeps the products small. For -5/8 with 2 decimals: 500 / 8 gives
  // 62, remainder 4; twice 4 reaches 8, so 63 and finally "-0.63".
  unsigned long long scaled = whole * scale + (rest * scale) / den;
  const unsigned long long remainder = (rest * scale) % den;
  if (2 * remainder >= den) ++scaled;
  std::string text = std::to_string(scaled / scale);
  if (decimals > 0) {
    const std::string fraction = std::to_string(scaled % scale);
    text += '.';
    // Restores the zeros that to_string drops: 5 of 100 becomes "05".
    text.append(decimals - fraction.size(), '0');
    text += fraction;
  }
  if (negative && scaled != 0) text.insert(text.begin(), '-');
  return AlignRight(text, width);
}

std::string FormatReal(Real value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(value)) return AlignRight(std::isnan(value) ? "NaN" : "Inf", width);
  // The exact decimal expansion of the binary value (to_chars writes it exactly), then rounded
  // half away from zero by hand. 40 more digits than kept cannot bring a value that is not an
  // exact half onto one.
  const bool negative = std::signbit(value);
  const Real magnitude = std::fabs(value);
  std::string digits;
  // The length of the integral part is not known beforehand, so the buffer doubles until the
  // expansion fits.
  for (std::size_t size = 128;; size *= 2) {
    std::vector<char> buffer(size);
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                            std::chars_format::fixed, decimals + 40);
    if (error == std::errc()) {
      digits.assign(buffer.data(), end);
      break;
    }
  }
  const std::size_t point = digits.find('.');
  const std::string integral = digits.substr(0, point);
  std::string kept = integral + digits.substr(point + 1, decimals);
  // The first dropped digit decides alone: 5 or more means at least half. It always exists, thanks
  // to the 40 extra digits.
  const bool roundUp = digits[point + 1 + decimals] >= '5';
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    // All digits were nines: 9.96875 with 1 decimal keeps "99", turns to "00", then "100", and
    // reads "10.0". The point is counted from the right, so the new digit lands before it.
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i];
    }
  }
  std::string text = kept.substr(0, kept.size() - decimals);
  if (decimals > 0) {
    text += '.';
    text.append(kept, kept.size() - decimals);
  }
  const bool allZero = kept.find_first_not_of('0') == std::string::npos;
  if (negative && !allZero) text.insert(text.begin(), '-');
  return AlignRight(text, width);
}

std::string Blanks(int count) { return std::string(count < 1 ? 1 : count, ' '); }

std::string PadRight(std::string_view text, int width) {
  std::string padded(text);
  if (static_cast<int>(padded.size()) < width) padded.append(width - padded.size(), ' ');
  return padded;
}

long long RoundHalfEven(Real value) {
  // floor goes downwards for negative values too, so the difference lies in 0..1: -2.5 gives -3
  // and 0.5, and the odd -3 moves up to -2, while 2.5 stays at 2.
  const Real floor = std::floor(value);
  const Real difference = value - floor;
  long long result = static_cast<long long>(floor);
  if (difference > 0.5L || (difference == 0.5L && (result % 2 != 0))) ++result;
  return result;
}

}  // namespace wibo
