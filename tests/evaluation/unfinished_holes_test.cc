// The holes a newcomer's set scores 99 on: named exactly when the evaluation gives the set 66.0,
// whether it cannot finish a length or its search stops at the ceiling first.
#include "evaluation/unfinished_holes.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/club_set_evaluation.h"
#include "support/random_seed.h"

namespace wibo::testing {
namespace {

TEST(UnfinishedHolesTest, TheWarningComesExactlyWithTheValue66) {
  const RandomSeed seed(27);
  std::mt19937 random(seed.value());
  const auto between = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  GameState state;
  state.strokeTableTemplate.Fill(kNotReached);
  int warned = 0;
  for (int round = 0; round < 2000; ++round) {
    for (int hole = 1; hole <= kHoleCount; ++hole) {
      state.holeBases[hole] = static_cast<int16_t>(between(150, 350));
    }
    // Small clubs, and sets of few values, reach slowly or never.
    const int largest = between(2, 350);
    Clubs clubs;
    for (int k = 1; k <= kClubCount; ++k) clubs[k] = static_cast<int16_t>(between(1, largest));
    const bool ceiling = EvaluateClubSet(state, clubs, kEvaluationCeiling) == kEvaluationCeiling;
    const std::vector<int> holes = HolesWithUnfinishedLengths(state, clubs);
    EXPECT_EQ(!holes.empty(), ceiling) << "round " << round;
    warned += ceiling ? 1 : 0;
  }
  EXPECT_GT(warned, 200);
  EXPECT_LT(warned, 1800);
}

}  // namespace
}  // namespace wibo::testing
