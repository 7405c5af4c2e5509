#include "engine/next_tournament.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "engine/scripted_random.h"
#include "base/cp437.h"
#include "support/screen_console.h"

namespace wibo {
namespace {

using ::wibo::testing::ScreenConsole;
using ::wibo::testing::ScriptedRandom;

class DrawNextTournamentTest : public ::testing::Test {
 protected:
  DrawNextTournamentTest() {
    InitGameState(game_);
    state().tournamentNo = 41;
    state().tournamentName = "Altes Turnier";
    screen_.Write("vorher");
  }
  GameState& state() { return game_.state; }

  Game game_;
  ScreenConsole screen_;
};

TEST_F(DrawNextTournamentTest, NormalRunClearsRaisesAndAsksTheName) {
  // Draw 0 gives the lowest base, 200 and 32762 the highest; 32763 and 32767 are rejected.
  ScriptedRandom random({0, 200, 32763, 32767, 32762, 1}, 100);
  screen_.TypeLine("  Herbstpokal");
  DrawNextTournament(state(), screen_, random, false);
  const int bases[] = {150, 350, 350, 151, 250, 250, 250, 250, 250, 250};
  for (int h = 1; h <= 10; ++h) EXPECT_EQ(state().nextHoleBases[h], bases[h - 1]) << "hole " << h;
  EXPECT_EQ(state().tournamentNo, 42);
  EXPECT_EQ(state().tournamentName, "  Herbstpokal") << "leading blanks kept";
  EXPECT_EQ(screen_.clears(), 1);
  EXPECT_EQ(screen_.Row(0), "");
  EXPECT_EQ(screen_.Row(1), Cp437(" Wie soll das nächste Turnier heißen ?"));
  EXPECT_EQ(screen_.Row(2), " Name:   Herbstpokal");
  EXPECT_EQ(screen_.Row(3), "");
  EXPECT_EQ(screen_.CursorRow(), 4);
  EXPECT_TRUE(screen_.AllKeysUsed());
}

TEST_F(DrawNextTournamentTest, NewGameStartsAtOneBelowTheScreen) {
  ScriptedRandom random({}, 7);
  screen_.TypeLine(std::string(300, 'x'));
  DrawNextTournament(state(), screen_, random, true);
  EXPECT_EQ(state().tournamentNo, 1);
  EXPECT_EQ(state().tournamentName, std::string(255, 'x'));
  EXPECT_EQ(screen_.clears(), 0);
  EXPECT_EQ(screen_.Row(0), "vorher");
  EXPECT_EQ(screen_.Row(1), Cp437(" Wie soll das nächste Turnier heißen ?"));
}

TEST_F(DrawNextTournamentTest, AutomaticModeAsksNothing) {
  state().autoSingleSwap = true;
  ScriptedRandom random({}, 7);
  DrawNextTournament(state(), screen_, random, false);
  EXPECT_EQ(state().tournamentNo, 42);
  EXPECT_EQ(state().tournamentName, "");
  EXPECT_EQ(screen_.Text(), "vorher");
  EXPECT_EQ(screen_.clears(), 0);
  for (int h = 1; h <= 10; ++h) EXPECT_EQ(state().nextHoleBases[h], 157) << "hole " << h;
}

TEST_F(DrawNextTournamentTest, TournamentNumberOverflowIsFatal) {
  state().tournamentNo = 32767;
  ScriptedRandom random({}, 7);
  screen_.TypeLine("x");
  EXPECT_THROW(DrawNextTournament(state(), screen_, random, false), FatalError);
}

}  // namespace
}  // namespace wibo
