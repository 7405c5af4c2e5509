// The sorts of the table by expected value and by total strokes, and the places they give.
#include "ranking/placing.h"

#include <utility>

#include "ranking/selection_sort.h"

namespace wibo {

void ExchangeRecords(PlayerTable& table, int a, int b) {
  // A record exchanged with itself stays as it is (a self-swap would move a string onto itself).
  if (a == b) return;
  std::swap(table.players[a], table.players[b]);
}

void SortByExpectedValue(PlayerTable& table) {
  SelectionSortTable(
      table,
      [](const PlayerRecord& k, const PlayerRecord& m) {
        return k.expectedValue < m.expectedValue;
      },
      [](PlayerRecord& record, int position) {
        record.expectedRank = static_cast<int16_t>(position);
      });
}

void SortByTotalStrokes(PlayerTable& table) {
  SelectionSortTable(
      table,
      [](const PlayerRecord& k, const PlayerRecord& m) { return k.totalStrokes < m.totalStrokes; },
      [](PlayerRecord&, int) {});
}

void AssignPlaces(PlayerTable& table) {
  const int count = table.participantCount;
  int i = 1;
  while (i <= count) {
    // Records i..j form one group of equal totals: 30, 32, 32, 35 give the places 1-1, 2-3, 2-3
    // and 4-4.
    int j = i;
    while (j < count && table.players[j + 1].totalStrokes == table.players[i].totalStrokes) ++j;
    for (int k = i; k <= j; ++k) {
      table.players[k].placeFrom[kHistorySlots] = static_cast<int16_t>(i);
      table.players[k].placeTo[kHistorySlots] = static_cast<int16_t>(j);
    }
    i = j + 1;
  }
}

}  // namespace wibo
