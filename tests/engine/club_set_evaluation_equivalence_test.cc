// The engine's evaluation against the queue search: the value and the whole table, on edge cases
// and random sets, bases and limits.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/club_set_evaluation.h"
#include "engine/club_set_evaluation_baseline.h"
#include "support/random_seed.h"

namespace wibo {
namespace {

Clubs MakeClubs(const std::array<int16_t, kClubCount>& values) {
  Clubs clubs;
  for (int k = 1; k <= kClubCount; ++k) clubs[k] = values[k - 1];
  return clubs;
}

/// Evaluates `clubs` with both searches and every limit that matters: none, the ceiling, the
/// value itself and its neighbours, and the sums after each pass and their neighbours.
void ExpectSameEvaluations(GameState& state, const Clubs& clubs, const std::string& name) {
  const int32_t exact = EvaluateClubSetBaseline(state, clubs, std::numeric_limits<int32_t>::max());
  std::vector<int32_t> limits = {
      std::numeric_limits<int32_t>::min(), 0,     21600,     21601,    kEvaluationCeiling,
      std::numeric_limits<int32_t>::max(), exact, exact - 1, exact + 1};
  for (int32_t sum = 21600; sum < exact && limits.size() < 200; sum += 2160) limits.push_back(sum);
  for (const int32_t limit : limits) {
    const int32_t expected = EvaluateClubSetBaseline(state, clubs, limit);
    const StrokeTable expectedTable = state.strokeTable;
    state.strokeTable.Fill(-1);
    EXPECT_EQ(EvaluateClubSet(state, clubs, limit), expected) << name << ", limit " << limit;
    EXPECT_EQ(RateClubSet(state, clubs, limit), expected) << name << ", limit " << limit;
    EXPECT_TRUE(state.strokeTable == expectedTable) << name << ", limit " << limit;
  }
}

TEST(ClubSetEvaluationEquivalenceTest, EdgeSetsAndBases) {
  Game game;
  InitGameState(game);
  GameState& state = game.state;
  // The fifth row gives lengths from 0 + 1 = 1 up to 353 + 6 = 359. In the last row hole 2 gets -4
  // to -2, which the queue search counts as unreached after each pass, so it can never complete.
  const std::array<int16_t, kHoleCount> kBases[] = {
      {150, 175, 200, 225, 250, 275, 300, 325, 350, 200},
      {150, 150, 150, 150, 150, 150, 150, 150, 150, 150},
      {350, 350, 350, 350, 350, 350, 350, 350, 350, 350},
      {192, 192, 192, 192, 192, 192, 192, 192, 192, 192},
      {0, 1, 2, 3, 4, 354, 353, 351, 353, 350},
      {355, -5, 200, 225, 250, 275, 300, 325, 350, 200}};
  // Without a limit these sets end the search in different ways: six zeros find no distance in the
  // first pass and empty the queue, while 193 with five 1s still finds a new distance when the
  // passes run out.
  const struct {
    const char* name;
    Clubs clubs;
  } kSets[] = {
      {"sample", MakeClubs({350, 175, 90, 45, 20, 1})},
      {"stops early", MakeClubs({300, 120, 80, 40, 20, 1})},
      {"multiples of 5", MakeClubs({200, 150, 100, 50, 25, 5})},
      {"six 350s", MakeClubs({350, 350, 350, 350, 350, 350})},
      {"six 1s", MakeClubs({1, 1, 1, 1, 1, 1})},
      {"past the hole and back", MakeClubs({350, 349, 348, 347, 346, 345})},
      {"98 strokes", MakeClubs({193, 1, 1, 1, 1, 1})},
      {"97 strokes", MakeClubs({191, 1, 1, 1, 1, 1})},
      {"even clubs", MakeClubs({2, 4, 6, 8, 10, 12})},
      {"one club", MakeClubs({0, 0, 0, 0, 0, 7})},
      {"no club", MakeClubs({0, 0, 0, 0, 0, 0})},
      {"values of a file edited by hand", MakeClubs({359, 358, 357, 356, 355, 351})},
      {"values no file holds", MakeClubs({-358, 718, -1, 719, -359, 32767})},
  };
  for (const auto& bases : kBases) {
    for (int h = 1; h <= kHoleCount; ++h) state.holeBases[h] = bases[h - 1];
    for (const auto& set : kSets) {
      ExpectSameEvaluations(state, set.clubs,
                            std::string(set.name) + " on bases from " + std::to_string(bases[0]));
    }
  }
}

// The fast search must give the queue search's result and leave the same table, complete or
// partial, for every club set, bases and limit.
TEST(ClubSetEvaluationEquivalenceTest, FastSearchMatchesQueueSearch) {
  Game game;
  InitGameState(game);
  GameState& state = game.state;
  const testing::RandomSeed seed(20240607);
  std::mt19937 random(seed.value());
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
    const std::array<int32_t, 7> limits = {kEvaluationCeiling,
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
      ASSERT_EQ(RateClubSet(state, c, limit), expected) << "round " << round << " limit " << limit;
      ASSERT_TRUE(state.strokeTable == expectedTable) << "round " << round << " limit " << limit;
      if (expected != kEvaluationCeiling) ++successes;
    }
  }
  EXPECT_GT(successes, 1000) << "the cases must include many complete searches";
}

}  // namespace
}  // namespace wibo
