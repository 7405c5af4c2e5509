// The question for the next tournament's name in a normal run, a new game and automatic mode.
#include "app/next_tournament_name.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "evaluation/dialogue_source.h"
#include "support/cp437_of.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

class NextTournamentNameTest : public ::testing::Test {
 protected:
  // The old name and the word on the screen are there to be lost or kept: they show whether a call
  // replaced the name and whether it cleared the screen.
  NextTournamentNameTest() {
    InitGameState(game_);
    state().tournamentName = "Altes Turnier";
    screen_.Write("vorher");
  }
  GameState& state() { return game_.state; }

  Game game_;
  ScreenConsole screen_;
};

TEST_F(NextTournamentNameTest, NormalRunClearsAndAsksTheName) {
  screen_.TypeLine("  Herbstpokal");
  // The dialogue reads from the same screen that holds the typed keys, so the answer also appears
  // in the rows checked below.
  DialogueSource dialogue(screen_);
  AskNextTournamentName(state(), screen_, dialogue, false);
  EXPECT_EQ(state().tournamentName, "  Herbstpokal") << "leading blanks kept";
  EXPECT_EQ(screen_.clears(), 1);
  EXPECT_EQ(screen_.Row(0), "");
  EXPECT_EQ(screen_.Row(1), Cp437(" Wie soll das nächste Turnier heißen ?"));
  EXPECT_EQ(screen_.Row(2), " Name:   Herbstpokal");
  EXPECT_EQ(screen_.Row(3), "");
  EXPECT_EQ(screen_.CursorRow(), 4);
  EXPECT_TRUE(screen_.AllKeysUsed());
}

TEST_F(NextTournamentNameTest, NewGameAsksBelowTheScreen) {
  screen_.TypeLine(std::string(300, 'x'));
  DialogueSource dialogue(screen_);
  AskNextTournamentName(state(), screen_, dialogue, true);
  // Of the 300 characters typed, the first 255 are kept and the other 45 dropped; a long name is
  // cut, not asked for again.
  EXPECT_EQ(state().tournamentName, std::string(255, 'x'));
  EXPECT_EQ(screen_.clears(), 0);
  EXPECT_EQ(screen_.Row(0), "vorher");
  EXPECT_EQ(screen_.Row(1), Cp437(" Wie soll das nächste Turnier heißen ?"));
}

// No key is queued, and the screen must stay as it was. The old name is still replaced, by an
// empty one, so that it does not pass to the next tournament.
TEST_F(NextTournamentNameTest, AutomaticModeAsksNothing) {
  state().settings.autoSingleSwap = true;
  DialogueSource dialogue(screen_);
  AskNextTournamentName(state(), screen_, dialogue, false);
  EXPECT_EQ(state().tournamentName, "");
  EXPECT_EQ(screen_.Text(), "vorher");
  EXPECT_EQ(screen_.clears(), 0);
}

}  // namespace
}  // namespace wibo::testing
