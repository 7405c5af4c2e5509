#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>

#include "engine/club_set_evaluation.h"
#include "engine/club_set_evaluation_baseline.h"

namespace wibo {
namespace {

// The fast search must give the queue search's result and leave the same table, complete or
// partial, for every club set, bases and limit.
TEST(ClubSetEvaluationEquivalenceTest, FastSearchMatchesQueueSearch) {
  Game game;
  InitGameState(game);
  GameState& state = game.state;
  std::mt19937 random(20240607);
  auto uniform = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  int successes = 0;
  for (int round = 0; round < 3000; ++round) {
    for (int h = 1; h <= 10; ++h) state.holeBases[h] = static_cast<int16_t>(uniform(150, 350));
    std::array<int, 6> c;
    for (int& club : c) {
      // Mostly the game's range, sometimes small values, repeats and values up to 359.
      switch (uniform(0, 9)) {
        case 0:
          club = uniform(1, 12);
          break;
        case 1:
          club = c[0];
          break;
        case 2:
          club = uniform(340, 359);
          break;
        default:
          club = uniform(1, 350);
      }
    }
    const int32_t exact = EvaluateClubSetBaseline(state, c[0], c[1], c[2], c[3], c[4], c[5],
                                                  std::numeric_limits<int32_t>::max());
    const std::array<int32_t, 7> limits = {EvaluationCeiling,
                                           std::numeric_limits<int32_t>::max(),
                                           uniform(0, 200000),
                                           uniform(21000, 23000),
                                           exact,
                                           exact + 1,
                                           exact - 1};
    for (const int32_t limit : limits) {
      const int32_t expected =
          EvaluateClubSetBaseline(state, c[0], c[1], c[2], c[3], c[4], c[5], limit);
      const StrokeTable expectedTable = state.strokeTable;
      state.strokeTable.Fill(-1);
      const int32_t actual = EvaluateClubSet(state, c[0], c[1], c[2], c[3], c[4], c[5], limit);
      ASSERT_EQ(actual, expected) << "round " << round << " limit " << limit;
      ASSERT_TRUE(state.strokeTable == expectedTable) << "round " << round << " limit " << limit;
      if (expected != EvaluationCeiling) ++successes;
    }
  }
  EXPECT_GT(successes, 1000) << "the cases must include many complete searches";
}

}  // namespace
}  // namespace wibo
