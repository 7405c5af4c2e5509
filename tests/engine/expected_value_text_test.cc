// Tests of an expected value written in strokes, at its width and decimals.
#include "engine/expected_value_text.h"

#include <gtest/gtest.h>

#include <string>

namespace wibo {
namespace {

TEST(ExpectedValueTextTest, ExpectedValuesAreShownInStrokes) {
  struct Case {
    int32_t value;
    int width;
    int decimals;
    std::string expected;
  };
  const Case cases[] = {
      {27, 0, 3, "0.013"},  // 0.0125 exactly: the half goes up
      {-27, 0, 3, "-0.013"},
      {142560, 7, 3, " 66.000"},
      {142560, 0, 0, "66"},
      {1080, 0, 0, "1"},  // 0.5
      {94882, 7, 3, " 43.927"},
      {77231, 9, 3, "   35.755"},
      {2160 * 1000, 7, 3, "1000.000"},  // wider than its field
      {0, 7, 3, "  0.000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatExpected(c.value, c.width, c.decimals), c.expected) << c.value;
  }
}

}  // namespace
}  // namespace wibo
