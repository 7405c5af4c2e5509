// Newcomers joining the game at the end of a tournament's evaluation.
#pragma once

#include "base/console.h"
#include "state/game.h"

namespace wibo {

/// Asks whether new players join, enters and evaluates each at once.
void EnterNewParticipants(Game& game, Console& console);

/// Name and six clubs of a new player (`player`, a record of the game's table), confirmed by the
/// game master; sets a newcomer's values.
void EnterParticipant(Game& game, Console& console, PlayerRecord& player);

}  // namespace wibo
