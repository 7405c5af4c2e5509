// The question for the next tournament's name.
#include "app/next_tournament_name.h"

#include "base/console_dialogs.h"
#include "base/cp437_text.h"

namespace wibo {

void AskNextTournamentName(GameState& state, Console& console, MoveSource& source, bool isNewGame) {
  if (state.settings.autoSingleSwap) {
    // Nobody sits at the console in automatic mode: the next tournament has no name.
    state.tournamentName.clear();
    return;
  }
  if (!isNewGame) ClearScreen(console);
  WriteLine(console, "");
  WriteLine(console, " Wie soll das nächste Turnier heißen ?"_cp437);
  console.Write(" Name: ");
  state.tournamentName = source.NextTournamentName();
  WriteLine(console, "");
}

}  // namespace wibo
