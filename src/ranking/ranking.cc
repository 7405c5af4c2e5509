// The ranking points from the place history, the dropouts after ten NMRs, the ranking's order.
#include "ranking/ranking.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/checked_int.h"
#include "base/number_format.h"
#include "ranking/placing.h"
#include "ranking/selection_sort.h"

namespace wibo {
namespace {

/// Tournament and ranking points are kept x 10000.
constexpr Real kPointsScale = 10000;

/// The value of one history slot: the mean of 1 / (p + 2.5) over the places p of the (possibly
/// shared) place; 0 when the player took no part.
Real SlotValue(int placeFrom, int placeTo) {
  if (placeFrom == 0) return 0;
  // The player file refuses a range given backwards; should one come here all the same, it counts
  // as its first place alone, so that no division by a count of 0 or less can spoil the points.
  const int last = std::max(placeFrom, placeTo);
  Real sum = 0;
  for (int p = placeFrom; p <= last; ++p) sum += 1 / (p + 2.5L);
  return sum / (last - placeFrom + 1);
}

/// Takes the participant at `position` out of the table keeping the order of all others, so the
/// participants stay records 1..participantCount in placing order; the places and expected ranks
/// of the rest are then numbered again without the gap he leaves.
void RemoveParticipant(PlayerTable& table, int position) {
  const int16_t removedRank = table.players[position].expectedRank;
  for (int k = position; k < table.playerCount; ++k) table.players[k] = table.players[k + 1];
  table.players[table.playerCount] = PlayerRecord{};
  --table.playerCount;
  --table.participantCount;
  for (int k = 1; k <= table.playerCount; ++k) {
    if (table.players[k].expectedRank > removedRank) --table.players[k].expectedRank;
  }
  AssignPlaces(table);
}

}  // namespace

bool RankingPointsEqual(Real a, Real b) { return std::fabs(a - b) < kRankingPointsTolerance; }

bool RankingPointsGreater(Real a, Real b) { return a - b >= kRankingPointsTolerance; }

void ComputePlayerPoints(const GameState& state, PlayerRecord& player, bool before) {
  Real total = 0;
  Real slotValue = 0;
  for (int k = 1; k <= kHistorySlots; ++k) {
    slotValue = SlotValue(player.placeFrom[k], player.placeTo[k]);
    if (player.placeFrom[k] != 0) total += slotValue * state.rankingWeights[k];
  }
  // slotValue now holds slot 10, this tournament.
  player.tournamentPoints = CheckedInt16(RoundHalfEven(slotValue * kPointsScale), "Turnierpunkte");
  total *= kPointsScale;
  if (before) {
    player.previousRankingPoints = total;
  } else {
    player.rankingPoints = total;
  }
}

void ComputeRankingPoints(Game& game, bool before) {
  for (int i = 1; i <= game.table.playerCount; ++i) {
    ComputePlayerPoints(game.state, game.table.players[i], before);
  }
}

void ShiftPlaceHistory(PlayerTable& table) {
  for (int i = 1; i <= table.playerCount; ++i) {
    PlayerRecord& player = table.players[i];
    for (int k = 1; k < kHistorySlots; ++k) {
      player.placeFrom[k] = player.placeFrom[k + 1];
      player.placeTo[k] = player.placeTo[k + 1];
    }
  }
}

std::vector<std::string> RemoveDropouts(PlayerTable& table) {
  std::vector<std::string> removed;
  for (int i = table.playerCount; i >= 1; --i) {
    if (table.players[i].nmrCount < kDropoutNmrCount) continue;
    removed.push_back(table.players[i].name);
    if (i <= table.participantCount) {
      // Reached ten NMRs with an automatic saving move: he has a result, and the last record
      // must not land inside the block of participants.
      RemoveParticipant(table, i);
      continue;
    }
    // The last record fills the gap; it stands at a position the loop has already passed.
    if (i != table.playerCount) table.players[i] = table.players[table.playerCount];
    table.players[table.playerCount] = PlayerRecord{};
    --table.playerCount;
  }
  return removed;
}

void SortByRankingPoints(PlayerTable& table) {
  SelectionSortTable(
      table,
      [](const PlayerRecord& k, const PlayerRecord& m) {
        return RankingPointsGreater(k.rankingPoints, m.rankingPoints);
      },
      [](PlayerRecord& record, int position) {
        record.rankingPlace = static_cast<int16_t>(position);
      });
}

}  // namespace wibo
