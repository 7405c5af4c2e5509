// The number formats: alignment, rounding, fractions and expected values.
#include "base/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace wibo {
namespace {

// The sign counts towards the width: -123 just fills four columns, and -1234 goes beyond them. A
// width that is too small, zero or negative adds no blanks and cuts nothing.
TEST(NumberFormatTest, IntegersAreRightAlignedAndNeverCut) {
  struct Case {
    long long value;
    int width;
    std::string expected;
  };
  const Case cases[] = {
      {7, 4, "   7"},      {-7, 4, "  -7"}, {12345, 3, "12345"}, {-123, 4, "-123"},
      {-1234, 4, "-1234"}, {0, 0, "0"},     {5, -2, "5"},        {32767, 5, "32767"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatInt(c.value, c.width), c.expected) << c.value << " in " << c.width;
  }
  EXPECT_EQ(FormatInt(-42), "-42");
  // The magnitude of the smallest value is one more than the largest long long, so it can't be
  // formatted by simply negating it.
  EXPECT_EQ(FormatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

// Rounding acts on the stored value, not on the decimal text in the source. 0.125 is stored
// exactly and goes up to 0.13, while 9.995 lies just under its half and gives 9.99. Rounding may
// add a digit in front, as when 99.96 becomes 100.0.
TEST(NumberFormatTest, RealsRoundHalfAwayFromZero) {
  struct Case {
    Real value;
    int width;
    int decimals;
    std::string expected;
  };
  const Case cases[] = {
      {0.125L, 0, 2, "0.13"},    // an exact binary half
      {-0.125L, 0, 2, "-0.13"},  // away from zero on the negative side too
      {0.375L, 6, 2, "  0.38"},
      {2.5L, 0, 0, "3"},  // no point with 0 decimals
      {-2.5L, 3, 0, " -3"},
      {0.5L, 0, 0, "1"},
      {0.4999L, 0, 0, "0"},
      {9.995L, 0, 2, "9.99"},  // 9.995 is stored a little below the half
      {9.9951L, 0, 2, "10.00"},
      {99.96L, 4, 1, "100.0"},  // the width is exceeded, not cut
      {-0.001L, 0, 2, "0.00"},  // no sign on a value that rounds to zero
      {1234.5678L, 10, 3, "  1234.568"},
      {0.0L, 5, 1, "  0.0"},
      {1e20L, 0, 1, "100000000000000000000.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatReal(c.value, c.width, c.decimals), c.expected)
        << "expected " << c.expected << " in " << c.width << "." << c.decimals;
  }
}

TEST(NumberFormatTest, FractionsRoundOnTheExactValue) {
  struct Case {
    long long numerator;
    long long denominator;
    int width;
    int decimals;
    std::string expected;
  };
  const Case cases[] = {
      {1, 8, 0, 2, "0.13"},     {-1, 8, 0, 2, "-0.13"},
      {1, 3, 6, 3, " 0.333"},   {2, 3, 0, 3, "0.667"},
      {5, 2, 0, 0, "3"},        {-5, 2, 0, 0, "-3"},
      {-1, 1000, 0, 2, "0.00"}, {999999, 1000, 0, 2, "1000.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFraction(c.numerator, c.denominator, c.width, c.decimals), c.expected)
        << c.numerator << "/" << c.denominator;
  }
}

// Blanks gives at least one blank, even for zero or a negative count, so text put after it stays
// separated. PadRight has no such minimum and leaves a text longer than the width whole.
TEST(NumberFormatTest, BlanksAndPadding) {
  EXPECT_EQ(Blanks(0), " ");
  EXPECT_EQ(Blanks(-3), " ");
  EXPECT_EQ(Blanks(1), " ");
  EXPECT_EQ(Blanks(4), "    ");
  EXPECT_EQ(PadRight("ab", 5), "ab   ");
  EXPECT_EQ(PadRight("abcdef", 3), "abcdef");
  EXPECT_EQ(PadRight("", 0), "");
}

TEST(NumberFormatTest, RoundHalfEvenTakesAnExactHalfToTheEvenNeighbour) {
  struct Case {
    Real value;
    long long expected;
  };
  const Case cases[] = {
      {2.5L, 2}, {3.5L, 4},    {-2.5L, -2},  {-3.5L, -4}, {0.5L, 0},           {-0.5L, 0},
      {1.5L, 2}, {2.4999L, 2}, {2.5001L, 3}, {-2.6L, -3}, {123456.7L, 123457}, {0.0L, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.expected) << static_cast<double>(c.value);
  }
}

}  // namespace
}  // namespace wibo
