// The screen of a tournament's results.
#include "report/results_screen.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "report/sample_results.h"
#include "support/cp437_of.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

// Shows the results of sample tournaments on a ScreenConsole and reads the rows back. The screen
// ends with a prompt that waits for Return, so each test queues an empty line before the call and
// AllKeysUsed tells whether the prompt took it. Falke and Komet tie on 29 strokes but are numbered
// 1 and 2 here, where the report tables leave the second place blank.
TEST(ResultsScreenTest, NumbersEveryRowAndSignsTheDeviation) {
  ScreenConsole screen;
  screen.TypeLine("");
  ShowResultsScreen(SmallResultsGame(), screen);
  EXPECT_EQ(screen.Row(0), "");
  EXPECT_EQ(screen.Row(1), " Turnier-Ergebnisse:");
  EXPECT_EQ(screen.Row(2), " ===================");
  // 29 - 25.41666 above, 29 - 29.5 below, 35 - 35 exactly zero.
  EXPECT_EQ(screen.Row(3),
            "   1.( 1) Falke                      29 (+3.583)   300-200-150-100- 50- 20");
  EXPECT_EQ(screen.Row(4),
            "   2.( 2) Komet                      29 (-0.500)   250-180-120- 60- 30- 10");
  EXPECT_EQ(screen.Row(5),
            Cp437("   3.( 3) Orkan & \"Ö\"                35 (+0.000)   320-240- 90- 45- 15-  5"));
  EXPECT_EQ(screen.Row(6), "") << "the player without a result is not listed";
  EXPECT_EQ(screen.Row(kPromptRow), " ...weiter mit <Return>");
  EXPECT_TRUE(screen.AllKeysUsed());
}

TEST(ResultsScreenTest, WaitsAlsoInAutomaticMode) {
  Game game = SmallResultsGame();
  // With this setting on, the queued Return must still be used up, so the prompt is not skipped.
  game.state.settings.autoSingleSwap = true;
  ScreenConsole screen;
  screen.TypeLine("");
  ShowResultsScreen(game, screen);
  EXPECT_TRUE(screen.AllKeysUsed());
}

TEST(ResultsScreenTest, EmptyGameShowsTheTitleAndWaits) {
  Game game;
  InitGameState(game);
  ScreenConsole screen;
  screen.TypeLine("");
  ShowResultsScreen(game, screen);
  EXPECT_EQ(screen.Row(2), " ===================");
  EXPECT_EQ(screen.Row(3), "");
  EXPECT_TRUE(screen.AllKeysUsed()) << "the continue prompt waits also without participants";
}

TEST(ResultsScreenTest, ShowsTwentyOfTwentyFive) {
  ScreenConsole screen;
  screen.TypeLine("");
  ShowResultsScreen(TwentyFiveParticipants(), screen);
  // The list starts on screen row 3, so place 20 stands on row 3 + 19 = 22. The five players after
  // it are left out, and the prompt keeps its own row.
  EXPECT_EQ(screen.At(0, 22, 10), "  20.(20) ") << "row 20 is the last on the screen";
  EXPECT_EQ(screen.Row(kPromptRow), " ...weiter mit <Return>");
}

}  // namespace
}  // namespace wibo::testing
