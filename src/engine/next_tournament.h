#pragma once

#include "base/console.h"
#include "engine/random_source.h"
#include "state/game.h"

namespace wibo {

/// Draws nextHoleBases (150..350), sets tournamentNo (1 in a new game, else raised by 1) and
/// asks the next tournament's name, which stays empty in automatic mode.
void DrawNextTournament(GameState& state, Console& console, RandomSource& random, bool isNewGame);

}  // namespace wibo
