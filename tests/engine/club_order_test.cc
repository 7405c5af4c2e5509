// The sort of the clubs into descending order.
#include "engine/club_order.h"

#include <gtest/gtest.h>

#include <array>

namespace wibo {
namespace {

// Copies each case into a player's clubs, sorts them in place and compares position by position,
// covering repeated values, an ascending set, one club out of order and six equal clubs.
TEST(SortClubsTest, PutsClubsInDescendingOrder) {
  struct Case {
    std::array<int16_t, 6> in;
    std::array<int16_t, 6> out;
  };
  const Case cases[] = {
      {{120, 300, 5, 300, 80, 1}, {300, 300, 120, 80, 5, 1}},
      {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}},
      {{175, 152, 103, 76, 203, 1}, {203, 175, 152, 103, 76, 1}},
      {{7, 7, 7, 7, 7, 7}, {7, 7, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    PlayerRecord player;
    // Clubs count from 1, the case's arrays from 0.
    for (int i = 1; i <= 6; ++i) player.clubs[i] = c.in[i - 1];
    SortClubs(player);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(player.clubs[i], c.out[i - 1]) << c.in[0] << " " << i;
  }
}

}  // namespace
}  // namespace wibo
