// The ZAT question: the deadline made of "ZAT: " and the answer, within its field.
#include "app/deadline_question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "evaluation/dialogue_source.h"
#include "support/cp437_of.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

TEST(AskDeadlineTest, DeadlineIsZatAndTheAnswer) {
  struct Case {
    const char* label;
    std::string typed;
    std::string deadline;
    int beeps;  // characters refused as they are typed
  };
  // The field ends where "ZAT: " and the answer fill 255 characters.
  const std::vector<Case> cases = {
      {"answer", "15.11.98", "ZAT: 15.11.98", 0},
      {"empty answer keeps the blank", "", "ZAT: ", 0},
      {"an answer that fills the field", std::string(250, 'x'), "ZAT: " + std::string(250, 'x'), 0},
      {"the 251st character refused", std::string(250, 'x') + "y", "ZAT: " + std::string(250, 'x'),
       1},
      {"every character beyond the field refused", std::string(300, 'x'),
       "ZAT: " + std::string(250, 'x'), 50},
  };
  for (const Case& c : cases) {
    GameState state;
    ScreenConsole screen;
    screen.TypeLine(c.typed);
    DialogueSource dialogue(screen);
    AskDeadline(state, screen, dialogue);
    EXPECT_EQ(state.deadline, c.deadline) << c.label;
    EXPECT_EQ(screen.beeps(), c.beeps) << c.label;
    EXPECT_TRUE(screen.AllKeysUsed()) << c.label;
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
