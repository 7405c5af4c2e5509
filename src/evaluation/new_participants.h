// Newcomers joining the game at the end of a tournament's evaluation.
#pragma once

#include "base/console.h"
#include "evaluation/move_source.h"
#include "state/game.h"

namespace wibo {

/// Asks `source` whether new players join, enters and evaluates each at once.
void EnterNewParticipants(Game& game, Console& console, MoveSource& source);

/// Name and six clubs of the run's newcomer `k` (from 0) from `source` into `player`, a record
/// of the game's table, until they are accepted; sets a newcomer's values.
void EnterParticipant(Game& game, Console& console, MoveSource& source, PlayerRecord& player,
                      int k);

/// The heading of a newcomer's entry and the question of his name, the cursor behind it.
void ShowNewcomerNameQuestion(Console& console);

/// Blanks the row of the newcomer's name, for the name to be asked again.
void ClearNewcomerName(Console& console);

/// A name another player has, taken all the same: the clubs follow below it.
void ShowTakenNameAccepted(Console& console);

}  // namespace wibo
