// The selection sort that every sort of the player table uses, with its order of ties.
#pragma once

#include "ranking/placing.h"
#include "state/game.h"

namespace wibo {

/// The table's one selection sort over records 1..playerCount, used by every sort of the table.
/// For each position i the first record from i on whose key no later record beats is exchanged
/// into i, also when it already stands there; then `placed(record, i)` numbers it. `better(k, m)`
/// is true when record k's key is strictly better than record m's. The tie order this leaves is
/// shown in the reports, so the procedure must stay exactly as it is (it is not stable).
template <typename Better, typename Placed>
void SelectionSortTable(PlayerTable& table, Better better, Placed placed) {
  for (int i = 1; i <= table.playerCount; ++i) {
    int m = i;
    for (int k = i + 1; k <= table.playerCount; ++k) {
      if (better(table.players[k], table.players[m])) m = k;
    }
    ExchangeRecords(table, i, m);
    placed(table.players[i], i);
  }
}

}  // namespace wibo
