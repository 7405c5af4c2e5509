// The weights of every hole length the dice can roll, in units of 1/2160 stroke.
#pragma once

#include <array>
#include <cstdint>

#include "state/game.h"
#include "state/hole_dice.h"

namespace wibo {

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
    const HoleDice dice = HoleDiceOf(hole);
    // ways[s]: number of ways the dice show the sum s.
    std::array<int64_t, 32> ways{};
    ways[0] = 1;
    int64_t combinations = 1;
    for (int die = 0; die < dice.count; ++die) {
      std::array<int64_t, 32> more{};
      for (int s = 0; s < 32; ++s) {
        for (int face = 1; face <= dice.sides && s + face < 32; ++face) more[s + face] += ways[s];
      }
      ways = more;
      combinations *= dice.sides;
    }
    table.first[hole - 1] = next;
    for (int s = dice.count; s <= dice.count * dice.sides; ++s) {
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
