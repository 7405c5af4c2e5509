#pragma once

#include "app/console.h"
#include "state/game.h"

namespace wibo {

/// The swap dialogue of a move, the automatic NMR saving move (`isNmr`) or a newcomer's notice
/// (`isNew`), with the swap allowance and its cap.
void SwapClubs(GameState& state, Console& console, PlayerRecord& player, bool isNmr, bool isNew);

/// A complete new club set, in the game mode without swaps.
void EnterNewClubSet(GameState& state, Console& console, PlayerRecord& player);

}  // namespace wibo
