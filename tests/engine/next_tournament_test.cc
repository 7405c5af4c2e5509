// The next tournament drawn in a normal run, a new game and automatic mode, and its number's end.
#include "engine/next_tournament.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "engine/scripted_random.h"

namespace wibo {
namespace {

using ::wibo::testing::ScriptedRandom;

class DrawNextTournamentTest : public ::testing::Test {
 protected:
  DrawNextTournamentTest() {
    InitGameState(game_);
    state().tournamentNo = 41;
  }
  GameState& state() { return game_.state; }

  Game game_;
};

TEST_F(DrawNextTournamentTest, NormalRunDrawsTheBasesAndRaisesTheNumber) {
  // Draw 0 gives the lowest base, 200 and 32762 the highest; 32763 and 32767 are rejected.
  ScriptedRandom random({0, 200, 32763, 32767, 32762, 1}, 100);
  DrawNextTournament(state(), random, false);
  // A base is 150 + draw mod 201. The six scripted draws serve four holes because two are
  // rejected; the other holes get the fill, 150 + 100 = 250.
  const int bases[] = {150, 350, 350, 151, 250, 250, 250, 250, 250, 250};
  for (int h = 1; h <= 10; ++h) EXPECT_EQ(state().nextHoleBases[h], bases[h - 1]) << "hole " << h;
  EXPECT_EQ(state().tournamentNo, 42);
}

TEST_F(DrawNextTournamentTest, NewGameStartsAtOne) {
  ScriptedRandom random({}, 7);
  DrawNextTournament(state(), random, true);
  EXPECT_EQ(state().tournamentNo, 1);
}

TEST_F(DrawNextTournamentTest, AutomaticModeDrawsTheSame) {
  state().settings.autoSingleSwap = true;
  ScriptedRandom random({}, 7);
  DrawNextTournament(state(), random, false);
  EXPECT_EQ(state().tournamentNo, 42);
  for (int h = 1; h <= 10; ++h) EXPECT_EQ(state().nextHoleBases[h], 157) << "hole " << h;
}

TEST_F(DrawNextTournamentTest, TournamentNumberOverflowIsFatal) {
  // The largest signed 16-bit value: raising it by one must end in FatalError, not wrap to a
  // negative number.
  state().tournamentNo = 32767;
  ScriptedRandom random({}, 7);
  EXPECT_THROW(DrawNextTournament(state(), random, false), FatalError);
}

}  // namespace
}  // namespace wibo
