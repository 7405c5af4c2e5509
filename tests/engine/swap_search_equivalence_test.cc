// The engine's swap search against the search by queue evaluations, on edge and random cases.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/club_order.h"
#include "engine/club_set_evaluation_baseline.h"
#include "engine/swap_search.h"
#include "support/random_seed.h"

namespace wibo {
namespace {

/// Every call of the search's observer, in order, as text.
class Recorder : public SwapSearchObserver {
 public:
  void SearchStarted() override { calls.push_back("start"); }
  void CurrentEvaluated(int32_t value) override {
    calls.push_back("current " + std::to_string(value));
  }
  void PositionStarted(int position) override {
    calls.push_back("position " + std::to_string(position));
  }
  void Mark(int position, int value, bool improved, int32_t best) override {
    calls.push_back("mark " + std::to_string(position) + " " + std::to_string(value) + " " +
                    (improved ? "*" : ".") + " " + std::to_string(best));
  }
  void PositionEnded(int position) override { calls.push_back("end " + std::to_string(position)); }
  std::vector<std::string> calls;
};

Clubs MakeClubs(const std::array<int16_t, kClubCount>& values) {
  Clubs clubs;
  for (int k = 1; k <= kClubCount; ++k) clubs[k] = values[k - 1];
  return clubs;
}

HoleBases MakeBases(const std::array<int16_t, kHoleCount>& values) {
  HoleBases bases;
  for (int h = 1; h <= kHoleCount; ++h) bases[h] = values[h - 1];
  return bases;
}

// The swap search's own rating must choose the same change, with the same values, draw the same
// progress marks and give the same applied set as a search that rates every candidate with the
// queue search.
class SwapSearchEquivalenceTest : public ::testing::Test {
 protected:
  SwapSearchEquivalenceTest() { InitGameState(game_); }

  /// Compares both searches of `clubs` on `bases`; returns whether a change improves the set.
  bool ExpectSameSearch(const HoleBases& bases, const Clubs& clubs, const std::string& name) {
    GameState& state = game_.state;
    state.holeBases = bases;
    Recorder fastCalls;
    const SwapSearchResult fast = SearchBestSwap(state, clubs, &fastCalls);
    Recorder queueCalls;
    const SwapSearchResult queue =
        SearchBestSwap(state, clubs, &queueCalls, &EvaluateClubSetBaseline);
    EXPECT_EQ(fast.currentValue, queue.currentValue) << name;
    EXPECT_EQ(fast.bestValue, queue.bestValue) << name;
    EXPECT_TRUE(fast.bestSet == queue.bestSet) << name;
    EXPECT_EQ(fast.changedPosition, queue.changedPosition) << name;
    EXPECT_EQ(fastCalls.calls, queueCalls.calls) << name;
    // The set the automatic mode stores.
    PlayerRecord fastPlayer, queuePlayer;
    fastPlayer.clubs = fast.bestSet;
    queuePlayer.clubs = queue.bestSet;
    SortClubs(fastPlayer);
    SortClubs(queuePlayer);
    EXPECT_TRUE(fastPlayer.clubs == queuePlayer.clubs) << name;
    return fast.changedPosition != 0;
  }

  GameState& state() { return game_.state; }

 private:
  Game game_;
};

TEST_F(SwapSearchEquivalenceTest, EdgeSetsAndBases) {
  const HoleBases example = MakeBases({150, 175, 200, 225, 250, 275, 300, 325, 350, 200});
  const struct {
    const char* name;
    HoleBases bases;
    Clubs clubs;
  } kCases[] = {
      {"example: 90 to 103", example, MakeClubs({350, 175, 90, 45, 20, 1})},
      {"example: set fails at first", example, MakeClubs({300, 120, 80, 40, 20, 1})},
      {"example: 20 to 203", example, MakeClubs({175, 152, 103, 76, 20, 1})},
      {"example: no change improves", example, MakeClubs({278, 203, 177, 152, 53, 1})},
      {"six 350s", example, MakeClubs({350, 350, 350, 350, 350, 350})},
      {"six 1s", example, MakeClubs({1, 1, 1, 1, 1, 1})},
      {"even clubs", example, MakeClubs({350, 250, 120, 64, 18, 2})},
      {"multiples of 5", example, MakeClubs({200, 150, 100, 50, 25, 5})},
      {"past the hole and back", example, MakeClubs({350, 349, 348, 347, 346, 345})},
      {"values of a file edited by hand", example, MakeClubs({359, 355, 351, 90, 20, 1})},
      {"values no file holds", example, MakeClubs({718, -358, 0, 90, 20, 1})},
      {"shortest bases", MakeBases({150, 150, 150, 150, 150, 150, 150, 150, 150, 150}),
       MakeClubs({300, 160, 90, 45, 20, 1})},
      {"longest bases", MakeBases({350, 350, 350, 350, 350, 350, 350, 350, 350, 350}),
       MakeClubs({350, 175, 90, 45, 20, 1})},
      {"bases at the table's ends", MakeBases({0, 1, 2, 3, 4, 354, 353, 351, 353, 350}),
       MakeClubs({350, 175, 90, 45, 20, 1})},
      {"lengths beyond the table", MakeBases({355, -5, 200, 225, 250, 275, 300, 325, 350, 200}),
       MakeClubs({350, 175, 90, 45, 20, 1})},
  };
  for (const auto& c : kCases) ExpectSameSearch(c.bases, c.clubs, c.name);
}

TEST_F(SwapSearchEquivalenceTest, RandomSetsAndBases) {
  const testing::RandomSeed seed(8150);
  std::mt19937 random(seed.value());
  auto uniform = [&random](int low, int high) {
    return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  int improved = 0;
  int unchanged = 0;
  for (int round = 0; round < 192; ++round) {
    HoleBases bases;
    for (int h = 1; h <= kHoleCount; ++h) bases[h] = uniform(150, 350);
    Clubs clubs;
    switch (round % 4) {
      case 0:  // a set of the kind players hold
        clubs = MakeClubs({uniform(250, 350), uniform(150, 249), uniform(90, 170), uniform(40, 110),
                           uniform(10, 60), uniform(1, 5)});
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
      state().holeBases = bases;
      for (int step = 0; step < 40; ++step) {
        const SwapSearchResult better = SearchBestSwap(state(), clubs);
        if (better.changedPosition == 0) break;
        clubs = better.bestSet;
      }
    }
    (ExpectSameSearch(bases, clubs, "round " + std::to_string(round)) ? improved : unchanged)++;
    if (HasFailure()) return;
  }
  EXPECT_GT(improved, 80) << "the cases must include many improving changes";
  EXPECT_GT(unchanged, 5) << "the cases must include sets no single change improves";
}

}  // namespace
}  // namespace wibo
