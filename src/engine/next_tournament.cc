#include "engine/next_tournament.h"

#include "base/console_dialogs.h"
#include "engine/dice.h"
#include "base/checked_int.h"
#include "base/cp437.h"

namespace wibo {

namespace {
constexpr int kLowestBase = 150;
constexpr int kBaseChoices = 201;  // 150..350
}  // namespace

void DrawNextTournament(GameState& state, Console& console, RandomSource& random, bool isNewGame) {
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    state.nextHoleBases[hole] =
        static_cast<int16_t>(RollDie(random, kBaseChoices) + (kLowestBase - 1));
  }
  if (isNewGame) {
    state.tournamentNo = 1;
  } else {
    CheckedAdd(state.tournamentNo, 1, Cp437("Turniernummer").c_str());
  }
  if (state.autoSingleSwap) {
    // Nobody sits at the console in automatic mode: the next tournament has no name.
    state.tournamentName.clear();
    return;
  }
  // In a new game the set-up dialogue goes on below what is already on the screen.
  if (!isNewGame) ClearScreen(console);
  WriteLine(console, "");
  WriteLine(console, Cp437(" Wie soll das nächste Turnier heißen ?"));
  console.Write(" Name: ");
  state.tournamentName = ReadText(console, kMaxTextLength);
  WriteLine(console, "");
}

}  // namespace wibo
