#include <gtest/gtest.h>

#include <random>

#include "engine/club_set_evaluation_baseline.h"
#include "engine/swap_search.h"

namespace wibo {
namespace {

// The swap search's own rating must choose the same change, with the same values, as a search
// that rates every candidate with the queue search, and leave the same stroke table behind.
TEST(SwapSearchEquivalenceTest, OwnRatingMatchesQueueSearchRating) {
  Game game;
  InitGameState(game);
  GameState& state = game.state;
  std::mt19937 random(8150);
  auto uniform = [&random](int low, int high) {
    return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  int improved = 0;
  int unchanged = 0;
  for (int round = 0; round < 192; ++round) {
    for (int h = 1; h <= kHoleCount; ++h) state.holeBases[h] = uniform(150, 350);
    Clubs clubs;
    switch (round % 4) {
      case 0:  // a set of the kind players hold
        clubs[1] = uniform(250, 350);
        clubs[2] = uniform(150, 249);
        clubs[3] = uniform(90, 170);
        clubs[4] = uniform(40, 110);
        clubs[5] = uniform(10, 60);
        clubs[6] = uniform(1, 5);
        break;
      case 1:  // any values, repeats, now and then one beyond 350 (a hand-edited file)
        for (int i = 1; i <= kClubCount; ++i) {
          clubs[i] = uniform(0, 5) == 0 ? clubs[i > 1 ? i - 1 : 1] : uniform(1, 350);
        }
        if (uniform(0, 3) == 0) clubs[uniform(1, 6)] = uniform(351, 359);
        // Now and then a value no file holds: the search rates it as the queue search does.
        if (uniform(0, 7) == 0) {
          constexpr int16_t kOdd[] = {-358, -1, 0, 360, 500, 718, 719, 32767};
          clubs[uniform(1, 6)] = kOdd[uniform(0, 7)];
        }
        break;
      case 2:  // even clubs only: the set itself fails, any change to an odd value can win
        for (int i = 1; i <= kClubCount; ++i) clubs[i] = static_cast<int16_t>(2 * uniform(1, 175));
        break;
      default:  // small clubs: long searches, and candidates stopped late
        for (int i = 1; i <= kClubCount; ++i) clubs[i] = uniform(1, 40);
        clubs[1] = uniform(100, 350);
    }
    if (round % 12 == 11) {
      // Climb to a set no single change improves, by the fast search; compared there.
      for (int step = 0; step < 40; ++step) {
        const SwapSearchResult better = SearchBestSwap(state, clubs);
        if (better.changedPosition == 0) break;
        clubs = better.bestSet;
      }
    }
    const SwapSearchResult fast = SearchBestSwap(state, clubs);
    const StrokeTable fastTable = state.strokeTable;
    const SwapSearchResult queue = SearchBestSwap(state, clubs, nullptr, &EvaluateClubSetBaseline);
    ASSERT_EQ(fast.currentValue, queue.currentValue) << "round " << round;
    ASSERT_EQ(fast.bestValue, queue.bestValue) << "round " << round;
    ASSERT_TRUE(fast.bestSet == queue.bestSet) << "round " << round;
    ASSERT_EQ(fast.changedPosition, queue.changedPosition) << "round " << round;
    ASSERT_TRUE(fastTable == state.strokeTable) << "round " << round;
    (fast.changedPosition != 0 ? improved : unchanged)++;
  }
  EXPECT_GT(improved, 80) << "the cases must include many improving changes";
  EXPECT_GT(unchanged, 5) << "the cases must include sets no single change improves";
}

}  // namespace
}  // namespace wibo
