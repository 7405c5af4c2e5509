// The evaluation of club sets: the dice's weights, full and partial tables, the limit, sets that
// cannot finish.
#include "engine/club_set_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "base/number_format.h"
#include "engine/club_set_evaluation_baseline.h"
#include "engine/expected_value_text.h"
#include "engine/outcome_weights.h"

namespace wibo {
namespace {

using Evaluator = int32_t (*)(GameState&, const Clubs&, int32_t);
using Six = std::array<int16_t, 6>;

// Checks the evaluation of club sets against known values, stroke tables and limits. The fixture
// prepares a game with sample bases, which a test may replace before it calls Evaluate; that hands
// the clubs and the limit to the evaluator chosen by the test parameter. Results come back as the
// returned value, where kEvaluationCeiling stands for failure, and as the stroke table left in the
// shared state. Table checks must therefore come before the next Evaluate call overwrites it.
constexpr std::array<int16_t, 10> kSampleBases = {150, 175, 200, 225, 250, 275, 300, 325, 350, 200};

// Every test runs against the fast search and against the plain queue search.
class ClubSetEvaluationTest : public ::testing::TestWithParam<Evaluator> {
 protected:
  ClubSetEvaluationTest() {
    InitGameState(game_);
    SetBases(kSampleBases);
  }
  void SetBases(const std::array<int16_t, 10>& bases) {
    for (int h = 1; h <= 10; ++h) state().holeBases[h] = bases[h - 1];
  }
  void SetAllBases(int16_t base) {
    for (int h = 1; h <= 10; ++h) state().holeBases[h] = base;
  }
  int32_t Evaluate(const Six& c, int32_t limit = kEvaluationCeiling) {
    Clubs clubs;
    for (int k = 1; k <= kClubCount; ++k) clubs[k] = c[k - 1];
    return GetParam()(state(), clubs, limit);
  }
  int CountUnreached() const {
    return static_cast<int>(
        std::count(state().strokeTable.begin(), state().strokeTable.end(), kNotReached));
  }
  GameState& state() { return game_.state; }
  const GameState& state() const { return game_.state; }

 private:
  Game game_;
};

// Weights are probabilities times 2160, so those of one hole add up to 2160. Hole 10 rolls three
// three-faced dice: a 3 comes in 1 of 27 throws, weight 80, and a 6 in 7 of 27, weight 560.
TEST(OutcomeWeightsTest, MatchTheDiceOfEveryHole) {
  const std::array<std::string, 10> expected = {"1:1080 2:1080",
                                                "1:720 2:720 3:720",
                                                "1:540 2:540 3:540 4:540",
                                                "1:432 2:432 3:432 4:432 5:432",
                                                "1:360 2:360 3:360 4:360 5:360 6:360",
                                                "2:540 3:1080 4:540",
                                                "2:240 3:480 4:720 5:480 6:240",
                                                "2:135 3:270 4:405 5:540 6:405 7:270 8:135",
                                                "3:270 4:810 5:810 6:270",
                                                "3:80 4:240 5:480 6:560 7:480 8:240 9:80"};
  for (int h = 1; h <= 10; ++h) {
    std::string text;
    for (int k = kOutcomeWeights.first[h - 1]; k < kOutcomeWeights.first[h]; ++k) {
      if (!text.empty()) text += " ";
      text += std::to_string(kOutcomeWeights.outcomes[k].roll) + ":" +
              std::to_string(kOutcomeWeights.outcomes[k].weight);
    }
    EXPECT_EQ(text, expected[h - 1]) << "hole " << h;
  }
  EXPECT_EQ(kOutcomeWeights.first[10], 46);
}

TEST_P(ClubSetEvaluationTest, SampleSetSucceedsWithFullTable) {
  const int32_t value = Evaluate({350, 175, 90, 45, 20, 1});
  EXPECT_EQ(FormatExpected(value, 0, 3), "43.927");
  // From 151 the 175 ends 24 past the hole, the 45 leaves 21 on the other side, then 20 and 1
  // finish: four strokes. From 305, 350 and 45 do it in two.
  EXPECT_EQ(state().strokeTable[151], 4);
  EXPECT_EQ(state().strokeTable[176], 2);
  EXPECT_EQ(state().strokeTable[305], 2);
  EXPECT_EQ(*std::max_element(state().strokeTable.begin(), state().strokeTable.end()), 7);
}

TEST_P(ClubSetEvaluationTest, SumReachingTheLimitStopsTheSearchEarly) {
  EXPECT_EQ(Evaluate({300, 120, 80, 40, 20, 1}), kEvaluationCeiling);
  EXPECT_EQ(CountUnreached(), 115);
  // Without a bound of its own the same set is complete: 74.75 strokes.
  EXPECT_EQ(Evaluate({300, 120, 80, 40, 20, 1}, std::numeric_limits<int32_t>::max()),
            7475 * kStrokeUnit / 100);
  EXPECT_EQ(CountUnreached(), 0);
}

TEST_P(ClubSetEvaluationTest, SetsThatCannotFinishEveryLengthFail) {
  EXPECT_EQ(Evaluate({200, 150, 100, 50, 25, 5}), kEvaluationCeiling) << "multiples of 5";
  for (int d = 1; d <= kMaxDistance; ++d) {
    EXPECT_EQ(state().strokeTable[d] == kNotReached, d % 5 != 0) << "multiples of 5, " << d;
  }

  EXPECT_EQ(Evaluate({350, 350, 350, 350, 350, 350}), kEvaluationCeiling) << "six 350s";
  EXPECT_EQ(state().strokeTable[350], 1);
  // One stroke finishes from 350; searching on from there gives 700 or 0, both outside the table's
  // lengths, so nothing else is found.
  EXPECT_EQ(CountUnreached(), kMaxDistance - 1) << "six 350s";

  EXPECT_EQ(Evaluate({1, 1, 1, 1, 1, 1}), kEvaluationCeiling) << "six 1s";
  EXPECT_EQ(state().strokeTable[6], 6) << "six 1s";
  // Pass n finds only length n, far short of the holes, so each pass adds the full 21600: the sum
  // is 151200 after six, which reaches the ceiling.
  EXPECT_EQ(state().strokeTable[7], kNotReached) << "six 1s stop after 6 passes";
  EXPECT_EQ(state().strokeTable[20], kNotReached) << "six 1s";
}

TEST_P(ClubSetEvaluationTest, PastTheHoleAndBack) {
  Evaluate({350, 349, 348, 347, 346, 345});
  // From 1, the 350 flies 349 past the hole and the 349 comes back.
  EXPECT_EQ(state().strokeTable[1], 2);
}

TEST_P(ClubSetEvaluationTest, LimitIsExclusive) {
  const Six clubs = {350, 175, 90, 45, 20, 1};
  const int32_t exact = Evaluate(clubs);
  ASSERT_LT(exact, kEvaluationCeiling);
  EXPECT_EQ(Evaluate(clubs, exact), kEvaluationCeiling) << "limit equal to the value";
  EXPECT_EQ(Evaluate(clubs, exact + 1), exact) << "limit one above the value";
  // The sum starts at one stroke for each of the ten holes, 10 x 2160 = 21600, which is not below
  // this limit.
  EXPECT_EQ(Evaluate(clubs, 21600), kEvaluationCeiling) << "limit 21600 lets no pass run";
  EXPECT_EQ(CountUnreached(), kMaxDistance) << "limit 21600";
  EXPECT_EQ(Evaluate(clubs, std::numeric_limits<int32_t>::min()), kEvaluationCeiling);
}

TEST_P(ClubSetEvaluationTest, OrderOfTheClubsDoesNotMatter) {
  Six clubs = {350, 175, 90, 45, 20, 1};
  const int32_t value = Evaluate(clubs);
  const StrokeTable table = state().strokeTable;
  // next_permutation only moves upwards, so the loop must start from the sorted order to pass
  // through the 720 orders.
  std::sort(clubs.begin(), clubs.end());
  int permutation = 0;
  do {
    if (++permutation % 37 != 0) continue;  // A spread of the 720 orders is enough.
    EXPECT_EQ(Evaluate(clubs), value) << "permutation " << permutation;
    EXPECT_TRUE(state().strokeTable == table) << "permutation " << permutation;
  } while (std::next_permutation(clubs.begin(), clubs.end()));
}

TEST_P(ClubSetEvaluationTest, DistanceNeeding98StrokesNeverSucceeds) {
  // With 193 and five 1s some distance needs 98 strokes or more: the passes run out.
  SetAllBases(192);
  // Distance 290 takes the 193 and then 97 single steps, 98 strokes. The holes, 193 to 201 long,
  // are reached within nine passes, so the set fails because the table is not finished in time,
  // not because a hole stays open.
  EXPECT_EQ(Evaluate({193, 1, 1, 1, 1, 1}, std::numeric_limits<int32_t>::max()),
            kEvaluationCeiling);
  // With 191 every distance takes at most 97, and the holes 1 stroke plus roll - 1.
  SetAllBases(190);
  // A hole of length 190 + roll takes as many strokes as the roll: the 191, then roll - 1 single
  // steps. The mean rolls of the ten holes, 1.5 + 2 + 2.5 + 3 + 3.5 + 3 + 4 + 5 + 4.5 + 6, add up
  // to 35.
  EXPECT_EQ(Evaluate({191, 1, 1, 1, 1, 1}, std::numeric_limits<int32_t>::max()), 35 * kStrokeUnit);
  EXPECT_EQ(CountUnreached(), 0);
}

TEST_P(ClubSetEvaluationTest, LengthsOutsideTheTableCountAsUnreachable) {
  // Bases edited by hand beyond the table: no access outside it, and the set fails.
  SetAllBases(355);
  // Rolls of 5 or more give lengths from 360, past the table's end. Their weight is added after
  // each pass, so the sum cannot settle and the set fails even without a real limit.
  EXPECT_EQ(Evaluate({350, 175, 90, 45, 20, 1}, std::numeric_limits<int32_t>::max()),
            kEvaluationCeiling);
  SetAllBases(-5);
  EXPECT_EQ(Evaluate({350, 175, 90, 45, 20, 1}, std::numeric_limits<int32_t>::max()),
            kEvaluationCeiling);
}

INSTANTIATE_TEST_SUITE_P(Implementations, ClubSetEvaluationTest,
                         ::testing::Values(&EvaluateClubSet, &EvaluateClubSetBaseline),
                         [](const ::testing::TestParamInfo<Evaluator>& info) {
                           // The names depend on the order of the evaluators in Values above.
                           return std::string(info.index == 0 ? "Fast" : "Baseline");
                         });

}  // namespace
}  // namespace wibo
