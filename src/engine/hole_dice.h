#pragma once

#include <array>
#include <cstdint>

#include "state/game.h"

namespace wibo {

/// The fixed dice of one hole: `count` dice with faces 1..`faces`; the roll is their sum.
struct HoleDice {
  int count;
  int faces;
};

/// Holes 1 to 10: "1W2", "1W3", "1W4", "1W5", "1W6", "2W2", "2W3", "2W4", "3W2", "3W3".
inline constexpr std::array<HoleDice, kHoleCount> kHoleDice = {
    {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}}};

/// The dice of hole h (1..10).
constexpr HoleDice DiceOfHole(int hole) { return kHoleDice[hole - 1]; }

/// Expected values are counted in units of 1/2160 stroke: 2160 is the least common multiple of
/// the dice denominators, so every outcome's weight is an exact integer.
constexpr int32_t kStrokeUnit = 2160;

/// One possible dice sum of a hole with its weight kStrokeUnit x P(sum).
struct Outcome {
  int roll;
  int32_t weight;
};

/// The outcomes of all ten holes, hole by hole and by ascending roll.
struct OutcomeWeightTable {
  static constexpr int kOutcomeCount = 46;
  std::array<Outcome, kOutcomeCount> outcomes{};
  /// Hole h's outcomes are outcomes[first[h - 1]] .. outcomes[first[h] - 1].
  std::array<int, kHoleCount + 1> first{};
};

namespace internal {

constexpr OutcomeWeightTable ComputeOutcomeWeights() {
  OutcomeWeightTable table;
  int next = 0;
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    const HoleDice dice = DiceOfHole(hole);
    // ways[s]: number of ways the dice show the sum s.
    std::array<int64_t, 32> ways{};
    ways[0] = 1;
    int64_t combinations = 1;
    for (int die = 0; die < dice.count; ++die) {
      std::array<int64_t, 32> more{};
      for (int s = 0; s < 32; ++s) {
        for (int face = 1; face <= dice.faces && s + face < 32; ++face) more[s + face] += ways[s];
      }
      ways = more;
      combinations *= dice.faces;
    }
    table.first[hole - 1] = next;
    for (int s = dice.count; s <= dice.count * dice.faces; ++s) {
      table.outcomes[next++] = {s, static_cast<int32_t>(kStrokeUnit * ways[s] / combinations)};
    }
  }
  table.first[kHoleCount] = next;
  return table;
}

}  // namespace internal

/// The weights of every hole's dice sums (all integers; each hole's weights add up to 2160).
inline constexpr OutcomeWeightTable kOutcomeWeights = internal::ComputeOutcomeWeights();

}  // namespace wibo
