// The plain model of the rule of play: breadth-first strokes, every roll enumerated.
#include "e2e/stroke_oracle.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace wibo::testing {
namespace {

// Values a set of clubs in whole numbers: FewestStrokes fills a table of strokes per distance,
// WaysOfSums counts the rolls behind each sum, and ExpectedUnits weighs the one by the other over
// the ten holes. BestSingleSwap calls ExpectedUnits again for each candidate set. SlotPoints and
// SlotWeight stand apart from this, and no function keeps state between calls.
struct Dice {
  int count;
  int faces;
};

constexpr std::array<Dice, 10> kDice = {
    {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}}};

// Divisible by the number of combinations of every entry in kDice (2, 3, 4, 5, 6, 8, 9, 16 and
// 27), so the division in ExpectedUnits leaves no remainder.
constexpr int kDenominator = 2160;
constexpr int kLongestSearch = 97;

/// ways[s]: in how many ways the dice of the hole show the sum s.
std::array<int, 10> WaysOfSums(const Dice& dice) {
  // Indices 0 to 9 suffice, as the largest sum is 3 * 3; two dice of 3 faces give 1, 2, 3, 2, 1
  // for the sums 2 to 6.
  std::array<int, 10> ways{};
  std::function<void(int, int)> roll = [&](int diceLeft, int sum) {
    if (diceLeft == 0) {
      ++ways[sum];
      return;
    }
    for (int face = 1; face <= dice.faces; ++face) roll(diceLeft - 1, sum + face);
  };
  roll(dice.count, 0);
  return ways;
}

}  // namespace

int SmallestRoll(int hole) { return kDice[hole - 1].count; }

int LargestRoll(int hole) { return kDice[hole - 1].count * kDice[hole - 1].faces; }

std::array<int, kLargestDistance + 1> FewestStrokes(const ClubSet& clubs) {
  // Backwards from the hole: a ball at p reaches q with club c when |p - c| = q.
  std::array<int, kLargestDistance + 1> strokes;
  strokes.fill(kOracleUnreached);
  strokes[0] = 0;
  std::deque<int> queue = {0};
  while (!queue.empty()) {
    const int q = queue.front();
    queue.pop_front();
    for (int c : clubs) {
      // With q = 10 and c = 50 the ball came from 60 or 40; a negative c - q fails the range check
      // below.
      for (int p : {q + c, c - q}) {
        // The queue runs in order of strokes, so the first value set is the smallest and is never
        // overwritten.
        if (p >= 1 && p <= kLargestDistance && strokes[p] == kOracleUnreached) {
          strokes[p] = strokes[q] + 1;
          queue.push_back(p);
        }
      }
    }
  }
  return strokes;
}

int32_t ExpectedUnits(const ClubSet& clubs, const HoleValues& bases) {
  const auto strokes = FewestStrokes(clubs);
  for (int d = 1; d <= kLargestDistance; ++d) {
    // An unreached distance alone does not fail the set; it counts only if a hole can have that
    // length.
    if (strokes[d] != kOracleUnreached && strokes[d] > kLongestSearch) return kOracleCeiling;
  }
  long long units = 0;
  for (int hole = 1; hole <= 10; ++hole) {
    const Dice& dice = kDice[hole - 1];
    int combinations = 1;
    for (int i = 0; i < dice.count; ++i) combinations *= dice.faces;
    const auto ways = WaysOfSums(dice);
    for (int sum = 0; sum < static_cast<int>(ways.size()); ++sum) {
      if (ways[sum] == 0) continue;
      const int length = bases[hole - 1] + sum;
      if (length > kLargestDistance || strokes[length] == kOracleUnreached) return kOracleCeiling;
      // Multiplying first keeps it exact: 2 strokes on a sum with 3 of 9 rolls add 2 * 3 * 2160 /
      // 9 = 1440.
      units += static_cast<long long>(strokes[length]) * ways[sum] * kDenominator / combinations;
    }
  }
  return units < kOracleCeiling ? static_cast<int32_t>(units) : kOracleCeiling;
}

ClubSet Descending(ClubSet clubs) {
  std::sort(clubs.begin(), clubs.end(), std::greater<int>());
  return clubs;
}

ClubSet BestSingleSwap(const ClubSet& clubs, const HoleValues& bases) {
  int32_t best = ExpectedUnits(clubs, bases);
  ClubSet bestSet = clubs;
  for (int position = 0; position < 6; ++position) {
    for (int value = 1; value <= 350; ++value) {
      ClubSet candidate = clubs;
      candidate[position] = value;
      const int32_t units = ExpectedUnits(candidate, bases);
      // Strictly less, so the first of equal candidates stays, and putting back the old value
      // never wins.
      if (units < best) {
        best = units;
        bestSet = candidate;
      }
    }
  }
  return Descending(bestSet);
}

double SlotPoints(int from, int to) {
  if (from == 0) return 0.0;
  double sum = 0.0;
  for (int place = from; place <= to; ++place) sum += 1.0 / (place + 2.5);
  return sum / (to - from + 1);
}

double SlotWeight(int slot) {
  // 1.00 for the newest slot; towards the old end the step grows by 0.02 per slot.
  double weight = 1.0;
  // Slot 10 skips the loop and keeps 1.00; slot 9 gets 0.98, slot 8 gets 0.94 and slot 1 gets
  // 0.10.
  for (int k = 9; k >= slot; --k) weight -= (10 - k) * 0.02;
  return weight;
}

}  // namespace wibo::testing
