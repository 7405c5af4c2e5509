// The order of a player's clubs: descending, equal values never exchanged.
#pragma once

#include "state/game.h"

namespace wibo {

/// Puts the player's six clubs into descending order; equal values are never exchanged.
void SortClubs(PlayerRecord& player);

}  // namespace wibo
