/*
 * Checks that AskDeadline stores the typed answer behind "ZAT: " in the game state and shows the
 * question on the screen.
 */
#include "app/deadline_question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

TEST(AskDeadlineTest, DeadlineIsZatAndTheAnswer) {
  struct Case {
    const char* label;
    std::string typed;
    std::string deadline;
  };
  // The limit of 255 counts the prefix: "ZAT: " takes 5 characters, so 250 of the 300 typed ones
  // stay.
  const std::vector<Case> cases = {
      {"answer", "15.11.98", "ZAT: 15.11.98"},
      {"empty answer keeps the blank", "", "ZAT: "},
      {"long answer cut to 255", std::string(300, 'x'), "ZAT: " + std::string(250, 'x')},
  };
  for (const Case& c : cases) {
    GameState state;
    ScreenConsole screen;
    screen.TypeLine(c.typed);
    AskDeadline(state, screen);
    EXPECT_EQ(state.deadline, c.deadline) << c.label;
    EXPECT_TRUE(screen.AllKeysUsed()) << c.label;
    // Only a short answer is sure to stand on one row with its question, which comes after a blank
    // row.
    if (c.typed.size() < 40) {
      EXPECT_EQ(screen.Row(0), "") << c.label;
      const std::string question = Cp437(" Wann soll der nächste ZAT sein ? ");
      EXPECT_EQ(screen.At(0, 1, static_cast<int>(question.size() + c.typed.size())),
                question + c.typed)
          << c.label;
    }
  }
}

}  // namespace
}  // namespace wibo::testing
