// The tests' ScreenConsole applies writes, cursor moves, line ends and backspace as a terminal.
#include "support/screen_console.h"

#include <gtest/gtest.h>

namespace wibo::testing {
namespace {

TEST(ScreenConsoleTest, AppliesWritesCursorMovesLineEndsAndBackspace) {
  ScreenConsole screen;
  screen.Write("ab\ncd\b\bX\a");
  screen.SetCursor(5, 3);
  screen.Write("Z");
  EXPECT_EQ(screen.Row(0), "ab");
  EXPECT_EQ(screen.Row(1), "Xd");
  EXPECT_EQ(screen.At(5, 3, 1), "Z");
  EXPECT_EQ(screen.beeps(), 1);
  screen.Clear();
  EXPECT_EQ(screen.Text(), "");
}

}  // namespace
}  // namespace wibo::testing
