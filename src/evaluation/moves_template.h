// The moves file to fill in for the next run of a game (wibo --moves-template).
#pragma once

#include "base/utf8_text.h"
#include "state/game.h"

namespace wibo {

/// The moves file to fill in for the next run of the loaded game (UTF-8, LF): a comment block
/// with the game, the tournament and the mode, then for each player in evaluation order a
/// comment with his clubs, his swaps allowed this time and his NMRs in a row, and his line
/// "Name: ?" (by position where his name would not come back whole), and at the end the
/// commented form of a newcomer's line.
Utf8Text MovesTemplate(const Game& game);

/// The key of player `number`'s line in a moves file (CP437): his name, or "N." where the name
/// would not come back whole from the line or another player has it too.
std::string MovesFileKey(const Game& game, int number);

}  // namespace wibo
