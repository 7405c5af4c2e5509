#pragma once

#include "base/console.h"
#include "evaluation/move_source.h"
#include "state/game.h"

namespace wibo {

/// Asks whether new players join, enters and evaluates each at once.
void EnterNewParticipants(Game& game, Console& console);

/// EnterNewParticipants with the newcomers taken from `source`.
void EnterNewParticipants(Game& game, Console& console, MoveSource& source);

/// Name and six clubs of a new player (`player`, a record of the game's table), confirmed by the
/// game master; sets a newcomer's values.
void EnterParticipant(Game& game, Console& console, PlayerRecord& player);

/// EnterParticipant for the run's newcomer `k` (from 0), taken from `source`.
void EnterParticipant(Game& game, Console& console, MoveSource& source, PlayerRecord& player,
                      int k);

/// The heading of a newcomer's entry and the question of his name, the cursor behind it.
void ShowNewcomerNameQuestion(Console& console);

/// Blanks the row of the newcomer's name, for the name to be asked again.
void ClearNewcomerName(Console& console);

/// A name another player has, taken all the same: the clubs follow below it.
void ShowTakenNameAccepted(Console& console);

}  // namespace wibo
