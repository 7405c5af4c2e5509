// The next tournament: its bases drawn, its number raised, and taken as the current one.
#pragma once

#include "engine/random_source.h"
#include "state/game.h"

namespace wibo {

/// Draws nextHoleBases (150..350) and sets tournamentNo: 1 in a new game, else raised by 1 (a
/// fatal error beyond 32767).
void DrawNextTournament(GameState& state, RandomSource& random, bool isNewGame);

/// As DrawNextTournament after a game's first run, with the bases `bases` drawn before (by a run
/// taken back) instead of new ones.
void TakeNextTournament(GameState& state, const HoleBases& bases);

}  // namespace wibo
