// The lines of the evaluation's screen: a player, his clubs with their expected value, his result.
#pragma once

#include <string>
#include <string_view>

#include "state/game.h"

namespace wibo {

/// The club line: `label`, the six clubs right-aligned in 4 columns and joined by " /", then
/// " =" and the set's expected value in strokes (4 columns, 1 decimal).
std::string FormatClubLine(const GameState& state, std::string_view label, const Clubs& clubs);

/// The head line of a player's evaluation screen: number, previous ranking points, name, clubs
/// and the set's expected value (6 columns, 3 decimals).
std::string FormatPlayerLine(const GameState& state, const PlayerRecord& player, int playerNo);

/// The result line: " Ergebnis: ", the strokes of the ten holes (3 columns) joined by " +",
/// " = " and the total + " Schläge".
std::string FormatResultLine(const PlayerRecord& player);

}  // namespace wibo
