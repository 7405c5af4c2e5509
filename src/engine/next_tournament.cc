// The next tournament's bases drawn and its number raised.
#include "engine/next_tournament.h"

#include "base/checked_int.h"
#include "base/cp437_text.h"
#include "engine/dice.h"

namespace wibo {

namespace {
// Both ends count, so bases of 150..350 give 201 choices.
constexpr int kBaseChoices = kHighestBase - kLowestBase + 1;

void RaiseTournamentNo(GameState& state) {
  CheckedAdd(state.tournamentNo, 1, "Turniernummer"_cp437.c_str());
}

}  // namespace

void DrawNextTournament(GameState& state, RandomSource& random, bool isNewGame) {
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    // The die shows 1..201; adding 149 moves it to 150..350, which fits int16_t.
    state.nextHoleBases[hole] =
        static_cast<int16_t>(RollDie(random, kBaseChoices) + (kLowestBase - 1));
  }
  if (isNewGame) {
    // Set outright, so a number left from an earlier game has no effect.
    state.tournamentNo = 1;
  } else {
    RaiseTournamentNo(state);
  }
}

// Takes no random source, so reusing bases uses up no draws.
void TakeNextTournament(GameState& state, const HoleBases& bases) {
  state.nextHoleBases = bases;
  RaiseTournamentNo(state);
}

}  // namespace wibo
