// How a player's clubs change by his move: swaps one by one, or a whole new set.
#pragma once

#include "base/console.h"
#include "evaluation/move_source.h"
#include "state/game.h"

namespace wibo {

/// Row of the swap dialogue's first line on a screen that shows no swap suggestion.
constexpr int kSwapBlockRow = 10;
/// Last row the swap dialogue may write; the result line follows on row 21.
constexpr int kSwapBlockLastRow = 20;

/// Whether the game's moves go through SwapClubsFrom, which adds the swaps per move to a player's
/// saved ones: in swap mode (swaps per move above 0) played by hand. The automatic mode makes its
/// single swap without that sum, the mode without swaps enters whole club sets.
bool AddsSwapsOfMove(const GameSettings& settings);

/// The swap screen of a move, the automatic NMR saving move (`isNmr`) or a newcomer's notice
/// (`isNew`), with the swap allowance and its cap, the swaps of player `playerNo` taken from
/// `source`. Its block starts on `firstRow`: kSwapBlockRow, or one row lower when the swap
/// suggestion's final line stands on kSwapBlockRow. When the swaps do not fit above
/// kSwapBlockLastRow, their rows are reused page by page.
void SwapClubsFrom(GameState& state, Console& console, MoveSource& source, int playerNo,
                   PlayerRecord& player, bool isNmr, bool isNew, int firstRow);

/// A complete new club set of player `playerNo`, from `source`, in the game mode without swaps;
/// for an NMR saving move (`isNmr`) with its notice on the row above the question.
void EnterNewClubSet(GameState& state, Console& console, MoveSource& source, int playerNo,
                     PlayerRecord& player, bool isNmr);

/// " Alter Wert: " at the start of `row`, the cursor behind it.
void ShowOldValuePrompt(Console& console, int row);

/// Blanks the old value typed behind the prompt on `row`.
void ClearOldValue(Console& console, int row);

}  // namespace wibo
