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
  // Club values at the ends of what a stroke within the table can use, and beyond.
  constexpr std::array<int16_t, 12> kEdgeValues = {
      std::numeric_limits<int16_t>::min(), -359, -358, -1, 0, 359, 360, 383, 384, 718, 719,
      std::numeric_limits<int16_t>::max()};
  int successes = 0;
  for (int round = 0; round < 3000; ++round) {
    for (int h = 1; h <= 10; ++h) state.holeBases[h] = uniform(150, 350);
    Clubs c;
    for (int k = 1; k <= kClubCount; ++k) {
      int value = 0;
      // Mostly the game's range, sometimes small values, repeats, values up to 359 (a file
      // edited by hand) and, in every fifth round, any value of the type.
      switch (uniform(0, round % 5 == 4 ? 12 : 9)) {
        case 0:
          value = uniform(1, 12);
          break;
        case 1:
          value = c[1];
          break;
        case 2:
          value = uniform(340, 359);
          break;
        case 10:
          value = kEdgeValues[uniform(0, kEdgeValues.size() - 1)];
          break;
        case 11:
          value = uniform(-400, 800);
          break;
        case 12:
          value = uniform(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
          break;
        default:
          value = uniform(1, 350);
      }
      c[k] = static_cast<int16_t>(value);
    }
    const int32_t exact = EvaluateClubSetBaseline(state, c, std::numeric_limits<int32_t>::max());
    const std::array<int32_t, 7> limits = {EvaluationCeiling,
                                           std::numeric_limits<int32_t>::max(),
                                           uniform(0, 200000),
                                           uniform(21000, 23000),
                                           exact,
                                           exact + 1,
                                           exact - 1};
    for (const int32_t limit : limits) {
      const int32_t expected = EvaluateClubSetBaseline(state, c, limit);
      const StrokeTable expectedTable = state.strokeTable;
      state.strokeTable.Fill(-1);
      const int32_t actual = EvaluateClubSet(state, c, limit);
      ASSERT_EQ(actual, expected) << "round " << round << " limit " << limit;
      ASSERT_TRUE(state.strokeTable == expectedTable) << "round " << round << " limit " << limit;
      if (expected != EvaluationCeiling) ++successes;
    }
  }
  EXPECT_GT(successes, 1000) << "the cases must include many complete searches";
}

}  // namespace
}  // namespace wibo
