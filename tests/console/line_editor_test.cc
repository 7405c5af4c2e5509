// The line editor: the terminal's editing keys, and a line longer than its row.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/console.h"
#include "console/key_decoding.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

constexpr int kEsc = kKeyEscape;
constexpr int kBs = kKeyBackspace;

// A line typed behind a prompt on the in-memory screen, which edits with the LineEditor: what
// is kept, what the row shows afterwards and how often it beeped.
TEST(LineEditorTest, EditsAsATerminalLineDoes) {
  struct Case {
    const char* name;
    std::size_t length;
    std::vector<int> keys;
    std::string kept;
    int beeps;
  };
  const std::vector<Case> cases = {
      {"Escape erases what was typed",
       25,
       {'O', 't', 't', 'o', kEsc, ' ', 'O', 'h', 'n', 'e'},
       " Ohne",
       0},
      {"insert after Left", 25, {'a', 'b', 'c', kKeyLeft, kKeyLeft, 'X'}, "aXbc", 0},
      {"Backspace in the middle", 25, {'a', 'b', 'c', kKeyLeft, kBs}, "ac", 0},
      {"Delete under the cursor",
       25,
       {'a', 'b', 'c', kKeyHome, kKeyDelete, kKeyEnd, 'd'},
       "bcd",
       0},
      {"Home, Right and End", 25, {'a', 'c', kKeyHome, kKeyRight, 'b', kKeyEnd, 'd'}, "abcd", 0},
      {"a tab is a blank", 25, {'a', '\t', 'b'}, "a b", 0},
      {"keys with nothing to do beep",
       25,
       {kKeyLeft, kBs, kKeyDelete, 'a', kKeyRight, kKeySpecial, 0x01},
       "a",
       6},
      {"a full field takes no more", 5, {'a', 'b', 'c', 'd', 'e', 'f', 'g', kBs, 'X'}, "abcdX", 2},
  };
  for (const Case& c : cases) {
    ScreenConsole screen;
    screen.Write(" Name: ");
    for (int key : c.keys) screen.TypeKey(key);
    screen.TypeKey(kKeyReturn);
    EXPECT_EQ(screen.ReadLine(c.length), c.kept) << c.name;
    EXPECT_EQ(screen.Row(0), " Name: " + c.kept) << c.name;
    EXPECT_EQ(screen.beeps(), c.beeps) << c.name;
    EXPECT_EQ(screen.CursorRow(), 1) << c.name;
  }
}

TEST(LineEditorTest, ALongLineScrollsWithinTheRow) {
  ScreenConsole screen;
  screen.SetCursor(0, kPromptRow);
  screen.Write(std::string(60, '-'));
  const std::string typed = "abcdefghijklmnopqrstuvwxyz0123";
  screen.Type(typed);
  screen.TypeKey(kKeyHome);
  screen.TypeKey('>');
  screen.TypeKey(kKeyReturn);

  EXPECT_EQ(screen.ReadLine(kLongestLine), ">" + typed);
  // Columns 60 to 78 show the end of the text; column 79 and the row below stay empty.
  EXPECT_EQ(screen.Row(kPromptRow), std::string(60, '-') + (">" + typed).substr(12));
  EXPECT_EQ(screen.Row(kPromptRow + 1), "");
  EXPECT_EQ(screen.beeps(), 0);
}

TEST(LineEditorTest, HomeShowsTheStartOfAScrolledLine) {
  LineEditor editor(70, 30);
  ScreenConsole screen;
  screen.SetCursor(70, 0);
  for (char c : std::string("0123456789abc")) screen.Write(editor.Apply(c));
  // Nine columns (70 to 78) show the text's end; the cursor stands in column 79 behind it.
  EXPECT_EQ(screen.Row(0).substr(70), "456789abc");
  EXPECT_EQ(screen.CursorColumn(), 79);
  screen.Write(editor.Apply(kKeyHome));
  EXPECT_EQ(screen.Row(0).substr(70), "012345678");
  EXPECT_EQ(screen.CursorColumn(), 70);
}

}  // namespace
}  // namespace wibo::testing
