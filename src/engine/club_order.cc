// The sort of a player's clubs into descending order.
#include "engine/club_order.h"

#include <utility>

namespace wibo {

void SortClubs(PlayerRecord& player) {
  // A plain exchange sort: equal values are never exchanged.
  for (int i = 1; i <= kClubCount - 1; ++i) {
    for (int j = i + 1; j <= kClubCount; ++j) {
      if (player.clubs[i] < player.clubs[j]) std::swap(player.clubs[i], player.clubs[j]);
    }
  }
}

}  // namespace wibo
