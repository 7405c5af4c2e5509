// The swap suggestion: the best change of one club, searched with its progress on the screen.
#pragma once

#include "base/console.h"
#include "state/game.h"

namespace wibo {

/// Searches the best change of exactly one club to any value 1..350, shows the search's
/// progress from row 3 and names the best change; with `apply` the player's clubs become the
/// best set (sorted).
void SuggestSwap(const GameState& state, Console& console, PlayerRecord& player, bool apply);

}  // namespace wibo
