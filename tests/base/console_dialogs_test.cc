// The dialogues' building blocks: yes/no, keys, numbers within bounds and texts within fields.
#include "base/console_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/run_end.h"
#include "support/cp437_of.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

constexpr int kEsc = kKeyEscape;
constexpr int kBack = kKeyBackspace;
constexpr int kRet = kKeyReturn;

// Takes ints because special keys are not characters and can't be put in a string for Type.
void TypeKeys(ScreenConsole& screen, const std::vector<int>& keys) {
  for (int key : keys) screen.TypeKey(key);
}

struct YesNoCase {
  const char* name;
  std::vector<int> keys;
  bool answer;
  // Total over all keys of the case: one for each key refused.
  int beeps;
};

TEST(AskYesNoTest, AcceptsOnlyJAndNInEitherCaseAndBlanksThePromptRow) {
  // The umlaut is cast to unsigned char because its CP437 byte, 81h, would turn negative as a
  // signed char, while a key code is 129.
  const std::vector<YesNoCase> cases = {
      {"x then n", {'x', 'n'}, false, 1},
      {"j is yes", {'j'}, true, 0},
      {"upper J", {'J'}, true, 0},
      {"upper N", {'N'}, false, 0},
      {"special key, Return, Escape, then j", {kKeySpecial, kRet, kEsc, 'j'}, true, 3},
      {"umlaut is no answer", {static_cast<unsigned char>(Cp437("ü")[0]), 'n'}, false, 1},
  };
  for (const YesNoCase& c : cases) {
    ScreenConsole screen;
    // Column first, then row. Row 22 lies directly above the prompt row, so its text would show if
    // the dialogue blanked or scrolled too much.
    screen.SetCursor(0, 22);
    screen.Write(" Zeile davor");
    TypeKeys(screen, c.keys);
    EXPECT_EQ(AskYesNo(screen, " Noch ein Spieler"), c.answer) << c.name;
    EXPECT_EQ(screen.beeps(), c.beeps) << c.name;
    EXPECT_TRUE(screen.AllKeysUsed()) << c.name;
    EXPECT_EQ(screen.Row(kPromptRow), "") << c.name;
    EXPECT_EQ(screen.Row(22), " Zeile davor") << c.name;
    // The cursor stays behind the blanks that cover " Noch ein Spieler (J/N) ? ".
    EXPECT_EQ(screen.CursorRow(), kPromptRow) << c.name;
    // The question has 17 characters and the added " (J/N) ? " has 9, which makes 26.
    EXPECT_EQ(screen.CursorColumn(), 26) << c.name;
  }
}

TEST(AskYesNoTest, ShowsTheQuestionOnThePromptRowWhileWaiting) {
  ScreenConsole screen;
  // No key: the dialogue ends with the input, and the screen shows what it asked.
  EXPECT_THROW(AskYesNo(screen, " Alles richtig"), FatalError);
  EXPECT_EQ(screen.Row(kPromptRow), " Alles richtig (J/N) ?");
  // Row drops trailing blanks, so the place after the question mark is read on its own: 14
  // characters of question and 8 of " (J/N) ?" fill columns 0 to 21.
  EXPECT_EQ(screen.At(22, kPromptRow, 1), " ");
}

struct NumberCase {
  const char* name;
  // Both bounds belong to the allowed range.
  int minimum;
  int maximum;
  std::vector<int> keys;
  int result;
  std::string shown;               // the row the digits were typed on, trailing blanks removed
  // Running totals, not beeps per key: {1, 1, 1, 2} means that the first and the fourth key were
  // refused.
  std::vector<int> beepsAfterKey;  // number of beeps after each key
};

TEST(ReadNumberTest, TakesOnlyDigitsThatKeepTheNumberInBounds) {
  const std::vector<NumberCase> cases = {
      {"0,3,5,1,0 in 1..350",
       1,
       350,
       {'0', '3', '5', '1', '0', kRet},
       350,
       " Wert: 350",
       {1, 1, 1, 2, 2, 2}},
      {"Return at once, then 4, Escape, Return, then 7",
       1,
       350,
       {kRet, '4', kEsc, kRet, '7', kRet},
       7,
       " Wert: 7",
       {1, 1, 1, 2, 2, 2}},
      {"0 alone in 0..2", 0, 2, {'0', kRet}, 0, " Wert: 0", {0, 0}},
      {"0,3,2 in 0..2", 0, 2, {'0', '3', '2', kRet}, 2, " Wert: 02", {0, 1, 1, 1}},
      {"2,5,Backspace,0", 1, 350, {'2', '5', kBack, '0', kRet}, 20, " Wert: 20", {0, 0, 0, 0, 0}},
      {"Backspace with no digit", 1, 350, {kBack, '9', kRet}, 9, " Wert: 9", {1, 1, 1}},
      {"Escape with no digit does nothing", 1, 350, {kEsc, '9', kRet}, 9, " Wert: 9", {0, 0, 0}},
      {"special key and letters only beep",
       1,
       350,
       {kKeySpecial, 'a', '1', kKeySpecial, kRet},
       1,
       " Wert: 1",
       {1, 2, 2, 3, 3}},
      {"leading digits below the minimum cannot be typed",
       5,
       20,
       {'1', '2', '7', kRet},
       7,
       " Wert: 7",
       {1, 2, 2, 2}},
      {"no overflow however many digits",
       0,
       32767,
       {'3', '2', '7', '6', '7', '9', '9', kRet},
       32767,
       " Wert: 32767",
       {0, 0, 0, 0, 0, 1, 2, 2}},
  };
  for (const NumberCase& c : cases) {
    ScreenConsole screen;
    screen.SetCursor(0, 5);
    screen.Write(" Wert: ");
    std::vector<int> beeps;
    // Lies outside the bounds of all the cases, so a result that was not set would be noticed.
    int16_t result = -1;
    // Feeding the keys one by one shows the beeps key by key: a dialogue that wants another key
    // ends with the input.
    for (std::size_t n = 1; n <= c.keys.size(); ++n) {
      // Gets the first n keys on a screen of its own; the dialogue has no other way to be stopped
      // after a given key.
      ScreenConsole partial;
      TypeKeys(partial, std::vector<int>(c.keys.begin(), c.keys.begin() + n));
      int16_t ignored = 0;
      // Most prefixes lack the final Return and run out of input, but the full list ends normally.
      // Both are fine here, so the exception is caught and not demanded.
      try {
        ReadNumber(partial, ignored, c.minimum, c.maximum);
      } catch (const FatalError&) {
      }
      beeps.push_back(partial.beeps());
    }
    EXPECT_EQ(beeps, c.beepsAfterKey) << c.name;
    TypeKeys(screen, c.keys);
    ReadNumber(screen, result, c.minimum, c.maximum);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(screen.Row(5), c.shown) << c.name;
    EXPECT_TRUE(screen.AllKeysUsed()) << c.name;
    // Nothing is written at the end: the cursor stays behind the last digit.
    EXPECT_EQ(screen.CursorRow(), 5) << c.name;
    // Holds because no expected row ends with a digit followed by blanks: " Wert: 350" has 10
    // characters and the cursor stands in column 10.
    EXPECT_EQ(screen.CursorColumn(), static_cast<int>(c.shown.size())) << c.name;
  }
}

TEST(ReadNumberTest, ShowsTheDigitsWhileTheyAreTyped) {
  // 0, 3, 5, 1, 0 in 1..350: after each key the screen shows "", "3", "35", "35", "350".
  const std::vector<std::string> shown = {"", "3", "35", "35", "350"};
  const std::vector<int> keys = {'0', '3', '5', '1', '0'};
  for (std::size_t n = 1; n <= keys.size(); ++n) {
    ScreenConsole screen;
    // Marks the column before the input, so that a digit erased too far to the left would be seen.
    screen.Write("#");
    TypeKeys(screen, std::vector<int>(keys.begin(), keys.begin() + n));
    int16_t result = 0;
    // No Return is typed, so each prefix must end with the input, and the screen keeps what was
    // shown at that moment.
    EXPECT_THROW(ReadNumber(screen, result, 1, 350), FatalError) << n;
    EXPECT_EQ(screen.Row(0), "#" + shown[n - 1]) << "after key " << n;
  }
  // 4 and Escape: no digit is left on the screen.
  ScreenConsole screen;
  screen.Write("#");
  TypeKeys(screen, {'4', kEsc});
  int16_t result = 0;
  EXPECT_THROW(ReadNumber(screen, result, 1, 350), FatalError);
  EXPECT_EQ(screen.Row(0), "#");
  // Escape moves the cursor back to where the typing began, as well as removing the digit.
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(WaitForReturnTest, ShowsThePromptOnRow23AndReadsALine) {
  ScreenConsole screen;
  screen.TypeLine("egal");
  screen.TypeLine("danach");
  WaitForReturn(screen);
  // The typed text is echoed behind the prompt, and its content does not matter.
  EXPECT_EQ(screen.Row(kPromptRow), " ...weiter mit <Return>egal");
  // The six letters of "danach" and its Return are still waiting.
  EXPECT_EQ(screen.KeysLeft(), 7u);  // only the first line was read
}

TEST(ReadKeyFromTest, ReturnsTheAcceptedKeyInUpperCase) {
  ScreenConsole screen;
  screen.TypeKey(kKeySpecial);
  // The special key and the z are refused with a beep each; the lower-case q matches the Q of the
  // accepted set.
  screen.Type("zq");
  EXPECT_EQ(ReadKeyFrom(screen, "QX"), 'Q');
  EXPECT_EQ(screen.beeps(), 2);
}

TEST(ReadTextTest, KeepsAtMostTheFieldLength) {
  struct Case {
    const char* typed;
    std::size_t length;
    std::string expected;
  };
  // The limit counts CP437 bytes, one for each umlaut: "Müller-Lüdenscheidt, Hans" is exactly 25.
  // Blanks at either end belong to the text and are kept.
  const std::vector<Case> cases = {
      {"Müller-Lüdenscheidt, Hans-Jürgen", 25, Cp437("Müller-Lüdenscheidt, Hans")},
      {"Kurz", 25, "Kurz"},
      {"", 25, ""},
      {"  Blanks bleiben  ", 255, "  Blanks bleiben  "},
  };
  for (const Case& c : cases) {
    ScreenConsole screen;
    // The line is typed as CP437, the form in which the expected text is compared.
    screen.TypeLine(Cp437(c.typed));
    EXPECT_EQ(ReadText(screen, c.length), c.expected) << c.typed;
  }
}

}  // namespace
}  // namespace wibo::testing
