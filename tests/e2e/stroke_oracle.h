// A test's own, plain model of the rule of play, to check the program's results against.
#pragma once

#include <array>
#include <cstdint>

namespace wibo::testing {

/// A test's own, deliberately plain model of the rule of play, to check the program's results
/// against: fewest strokes by breadth-first search, expected values by enumerating every roll.

using ClubSet = std::array<int, 6>;
using HoleValues = std::array<int, 10>;

inline constexpr int kOracleUnreached = 99;
inline constexpr int kLargestDistance = 359;
/// 66 strokes in units of 1/2160 stroke: the value of every evaluation that does not succeed.
inline constexpr int32_t kOracleCeiling = 142560;

/// Smallest and largest roll of the dice of hole 1..10.
int SmallestRoll(int hole);
int LargestRoll(int hole);

/// Fewest strokes from every remaining distance 0..359, a stroke with club c turning x into
/// |x - c|; kOracleUnreached for a distance no sequence of strokes finishes.
std::array<int, kLargestDistance + 1> FewestStrokes(const ClubSet& clubs);

/// The expected total strokes over the ten holes of these bases, times 2160, as an exact
/// integer; kOracleCeiling when the program's search cannot succeed for the set (a hole length
/// out of reach, 66 strokes or more, or a distance needing 98 strokes or more).
int32_t ExpectedUnits(const ClubSet& clubs, const HoleValues& bases);

/// The six values in descending order.
ClubSet Descending(ClubSet clubs);

/// The set after the best change of exactly one club to any value 1..350, the first of equally
/// good changes in the order position 1..6, value 1..350; the set itself when none is better.
/// Returned in descending order.
ClubSet BestSingleSwap(const ClubSet& clubs, const HoleValues& bases);

/// Ranking points of one history slot: the mean of 1 / (p + 2.5) over the places from..to;
/// 0 for a slot without participation.
double SlotPoints(int from, int to);

/// The weight of history slot 1..10 in the ranking.
double SlotWeight(int slot);

}  // namespace wibo::testing
