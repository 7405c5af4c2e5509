// The evaluation of a tournament, player by player with the game master.
#pragma once

#include <optional>

#include "base/console.h"
#include "engine/random_source.h"
#include "evaluation/move_source.h"
#include "state/game.h"

namespace wibo {

/// Rolls the hole lengths (or takes `keptLengths`: those a run has rolled and written down
/// already, or kept for its tournament), evaluates every player of the table in turn, his move
/// taken from `source`, then lets new players join unless the run is in automatic mode. The
/// screens are the same whichever source answers.
void EvaluateTournament(Game& game, Console& console, MoveSource& source, RandomSource& random,
                        const std::optional<HoleValues>& keptLengths = std::nullopt);

/// One player's evaluation, his move taken from `source`, tried again until it is accepted; a
/// rejected try leaves no trace in the record or in participantCount. A newcomer (`isNew`) is
/// the run's `newcomer`-th (from 0).
void EvaluatePlayer(Game& game, Console& console, MoveSource& source, PlayerRecord& player,
                    int playerNo, bool isNew, int newcomer = 0);

/// Whether a missing move becomes an automatic NMR saving move (otherwise it excludes the player).
bool TakesSavingMove(const GameState& state, const PlayerRecord& player);

/// Records an NMR that is not turned into a saving move: no result in this tournament.
void ExcludeAfterNmr(Console& console, PlayerRecord& player);

}  // namespace wibo
