#pragma once

#include "base/console.h"
#include "engine/random_source.h"
#include "state/game.h"

namespace wibo {

/// Rolls the hole lengths, evaluates every player of the table in turn with the game master,
/// then lets new players join unless the run is in automatic mode.
void EvaluateTournament(Game& game, Console& console, RandomSource& random);

/// One player's evaluation, tried again until the game master accepts it; a rejected try
/// leaves no trace in the record or in participantCount.
void EvaluatePlayer(Game& game, Console& console, PlayerRecord& player, int playerNo, bool isNew);

/// Records an NMR that is not turned into a saving move: no result in this tournament.
void ExcludeAfterNmr(Console& console, PlayerRecord& player);

}  // namespace wibo
