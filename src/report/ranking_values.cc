// The values of a ranking row: shared place, shown points, change, weight.
#include "report/ranking_values.h"

#include <cmath>

#include "base/number_format.h"
#include "ranking/ranking.h"

namespace wibo {

bool RankingPlaceShared(const PlayerTable& table, int position) {
  return position > 1 && RankingPointsEqual(table.players[position].rankingPoints,
                                            table.players[position - 1].rankingPoints);
}

long long ShownRankingPoints(const PlayerRecord& player) {
  return RoundHalfEven(player.rankingPoints);
}

std::string RankingChangeSign(const PlayerRecord& player) {
  return RankingPointsGreater(player.rankingPoints, player.previousRankingPoints) ? "+" : "-";
}

std::string RankingChangeAmount(const PlayerRecord& player, int width) {
  // Taken from the unrounded values, so it may differ by one from the difference of the
  // rounded points.
  return FormatReal(std::fabs(player.rankingPoints - player.previousRankingPoints), width, 0);
}

long long WeightPercent(const GameState& state, int slot) {
  return RoundHalfEven(state.rankingWeights[slot] * 100);
}

}  // namespace wibo
