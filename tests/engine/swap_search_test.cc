// The swap search finds the same change with both evaluators.
#include "engine/swap_search.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/club_set_evaluation.h"
#include "engine/club_set_evaluation_baseline.h"

namespace wibo {
namespace {

// Runs the single-swap search twice over one game and one club set, first with its default
// evaluator and then with the baseline passed in, and requires equal values and equal sets. The
// fixed answer, position 3 becoming 103, also rules out two evaluators that agree on another swap.
constexpr std::array<int16_t, 10> kSampleBases = {150, 175, 200, 225, 250, 275, 300, 325, 350, 200};

TEST(SwapSearchTest, SilentSearchFindsTheSameWithBothEvaluators) {
  Game game;
  InitGameState(game);
  GameState& state = game.state;
  // Holes and clubs count from 1, the arrays from 0.
  for (int h = 1; h <= 10; ++h) state.holeBases[h] = kSampleBases[h - 1];
  Clubs clubs;
  const int16_t values[] = {350, 175, 90, 45, 20, 1};
  for (int i = 1; i <= 6; ++i) clubs[i] = values[i - 1];

  const SwapSearchResult fast = SearchBestSwap(state, clubs);
  const SwapSearchResult baseline = SearchBestSwap(state, clubs, nullptr, &EvaluateClubSetBaseline);
  EXPECT_EQ(fast.changedPosition, 3);
  EXPECT_EQ(fast.bestSet[3], 103);
  EXPECT_EQ(fast.currentValue, baseline.currentValue);
  EXPECT_EQ(fast.bestValue, baseline.bestValue);
  EXPECT_TRUE(fast.bestSet == baseline.bestSet);
}

}  // namespace
}  // namespace wibo
