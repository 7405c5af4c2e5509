// The result of one player: his move applied and his holes scored.
#pragma once

#include "base/console.h"
#include "evaluation/move_source.h"
#include "state/game.h"

namespace wibo {

/// Counts the player as a participant, applies his move (player `playerNo`'s, from `source`) by
/// the game's mode, and scores his ten holes with the final club set; shows the result line on
/// row 21.
void ScorePlayer(Game& game, Console& console, MoveSource& source, int playerNo,
                 PlayerRecord& player, bool isNmr, bool isNew);

}  // namespace wibo
