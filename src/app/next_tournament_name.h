// The question for the next tournament's name, asked at the end of a run and in a new game.
#pragma once

#include "base/console.h"
#include "evaluation/move_source.h"
#include "state/game.h"

namespace wibo {

/// Asks `source` the next tournament's name; in automatic mode nobody is asked and the name is
/// empty.
/// In a normal run the question comes on a cleared screen, in a new game's set-up below what is
/// already shown.
void AskNextTournamentName(GameState& state, Console& console, MoveSource& source, bool isNewGame);

}  // namespace wibo
