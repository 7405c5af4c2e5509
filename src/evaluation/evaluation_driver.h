// The evaluation of a tournament, player by player with the game master.
#pragma once

#include <optional>

#include "base/console.h"
#include "engine/random_source.h"
#include "state/game.h"

namespace wibo {

/// Rolls the hole lengths (or takes `keptLengths`: those a run has rolled and written down
/// already, or kept for its tournament), evaluates every player of the table in turn with the
/// game master, then lets new players join unless the run is in automatic mode.
void EvaluateTournament(Game& game, Console& console, RandomSource& random,
                        const std::optional<HoleValues>& keptLengths = std::nullopt);

/// One player's evaluation, tried again until the game master accepts it; a rejected try
/// leaves no trace in the record or in participantCount.
void EvaluatePlayer(Game& game, Console& console, PlayerRecord& player, int playerNo, bool isNew);

/// Whether a missing move becomes an automatic NMR saving move (otherwise it excludes the player).
bool TakesSavingMove(const GameState& state, const PlayerRecord& player);

/// Records an NMR that is not turned into a saving move: no result in this tournament.
void ExcludeAfterNmr(Console& console, PlayerRecord& player);

}  // namespace wibo
