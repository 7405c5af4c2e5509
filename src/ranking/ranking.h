// The ranking: points from the place history, their comparison, the dropouts, the order.
#pragma once

#include <string>
#include <vector>

#include "state/game.h"

namespace wibo {

/// Two ranking-point values (x 10000) are equal when they differ by less than this; one is
/// greater only when it exceeds the other by at least this.
constexpr Real kRankingPointsTolerance = 1e-6L;
bool RankingPointsEqual(Real a, Real b);
bool RankingPointsGreater(Real a, Real b);

/// previousRankingPoints (`before`) or rankingPoints and tournamentPoints of every record.
void ComputeRankingPoints(Game& game, bool before);
void ComputePlayerPoints(const GameState& state, PlayerRecord& player, bool before);

/// Moves every history one slot towards slot 1; slot 10 keeps its contents.
void ShiftPlaceHistory(PlayerTable& table);

/// A player with this many NMRs in a row leaves the game after the tournament's placing.
/// Removes every player with 10 or more NMRs in a row; returns their names in the order of
/// removal, from the end of the table towards its start.
std::vector<std::string> RemoveDropouts(PlayerTable& table);

/// The selection sort, highest rankingPoints first; numbers rankingPlace.
void SortByRankingPoints(PlayerTable& table);

}  // namespace wibo
