// The values that the text and the HTML ranking table derive alike.
#pragma once

#include <string>

#include "state/game.h"

namespace wibo {

/// The values both ranking tables derive from a record and the ranking weights.

/// Shared place of a ranking row: its points equal those of the row before.
bool RankingPlaceShared(const PlayerTable& table, int position);

/// rankingPoints rounded to the nearest integer.
long long ShownRankingPoints(const PlayerRecord& player);

/// "+" when the points rose since the previous run, otherwise "-" (unchanged points too).
std::string RankingChangeSign(const PlayerRecord& player);

/// The change of the unrounded points without sign, written with `width` and 0 decimals.
std::string RankingChangeAmount(const PlayerRecord& player, int width);

/// The weight of history slot `slot` in percent, rounded to the nearest integer.
long long WeightPercent(const GameState& state, int slot);

}  // namespace wibo
