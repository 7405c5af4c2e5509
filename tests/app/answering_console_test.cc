// The console that answers the dialogue from a list: keys and lines as typed, the pause before a
// screen is left only where someone watches, everything else passed on.
#include "app/answering_console.h"

#include <gtest/gtest.h>

#include "base/console_dialogs.h"
#include "base/run_end.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

std::vector<DialogueAnswer> Answers() {
  std::vector<DialogueAnswer> answers(3);
  answers[0].key = 'J';
  answers[1].key = '7';
  answers[2].kind = DialogueAnswer::Kind::kLine;
  answers[2].line = "Karl";
  answers[2].closesScreen = true;
  return answers;
}

TEST(AnsweringConsoleTest, ServesTheAnswersAsTypedThenPassesReadsOn) {
  for (const bool atTerminal : {false, true}) {
    ScreenConsole screen;
    screen.typedAtTerminal = atTerminal;
    screen.TypeLine("weiter");
    AnsweringConsole console(screen);
    console.Serve(Answers());
    EXPECT_TRUE(AskYesNo(console, " Frage"));
    EXPECT_EQ(console.ReadKey(), '7');
    MoveCursor(console, 0, 0);
    console.Write(" Name: ");
    EXPECT_EQ(console.ReadLine(4), "Karl");
    EXPECT_EQ(screen.Row(0), " Name: Karl");
    EXPECT_EQ(screen.CursorRow(), 1);
    EXPECT_EQ(screen.pauses(), atTerminal ? 1 : 0);
    EXPECT_TRUE(console.AllServed());
    EXPECT_EQ(console.ReadLine(), "weiter");  // the game master's own
  }
}

TEST(AnsweringConsoleTest, AQuestionTheAnswersDidNotForeseeIsAFatalError) {
  ScreenConsole screen;
  AnsweringConsole console(screen);
  console.Serve(Answers());
  EXPECT_THROW(console.ReadLine(), FatalError);
}

// The moves file's check keeps every text to its field; a longer answer is never cut.
TEST(AnsweringConsoleTest, ALineLongerThanItsFieldIsAFatalErrorNotCut) {
  ScreenConsole screen;
  AnsweringConsole console(screen);
  console.Serve(Answers());
  AskYesNo(console, " Frage");
  console.ReadKey();
  EXPECT_THROW(console.ReadLine(3), FatalError);
}

TEST(AnsweringConsoleTest, EachScreenPausesBrieflyAndAllOfThemTwoSecondsAtMost) {
  using std::chrono::milliseconds;
  const struct {
    int screens;
    milliseconds each;
  } cases[] = {{1, milliseconds(150)},
               {13, milliseconds(150)},
               {16, milliseconds(125)},
               {100, milliseconds(20)}};
  for (const auto& c : cases) {
    ScreenConsole screen;
    screen.typedAtTerminal = true;
    AnsweringConsole console(screen);
    std::vector<DialogueAnswer> answers(static_cast<std::size_t>(c.screens));
    for (DialogueAnswer& answer : answers) answer.closesScreen = true;
    console.Serve(answers);
    for (int i = 0; i < c.screens; ++i) console.ReadKey();
    EXPECT_EQ(screen.pauses(), c.screens) << c.screens << " screens";
    EXPECT_EQ(screen.paused(), c.each * c.screens) << c.screens << " screens";
  }
}

}  // namespace
}  // namespace wibo::testing
