#pragma once

#include <array>
#include <cstdint>

#include "state/game.h"

namespace wibo {

/// The fast search behind EvaluateClubSet for one tournament's hole bases: the same passes, stop
/// rules, sums and table as the queue search, on bit sets. Preparing it once lets a series of
/// evaluations (the swap suggestion) share the hole lengths.
class StrokeSearch {
 public:
  explicit StrokeSearch(const HoleBases& bases);

  /// The expected value x 2160 of `clubs` (any values) below `limit`, or EvaluationCeiling.
  /// When `table` is given it must hold 99 everywhere and receives the fewest strokes found.
  int32_t Run(const Clubs& clubs, int32_t limit, StrokeTable* table) const;

 private:
  static constexpr int kWords = 6;  // distances 0..383, of which 0..359 are used
  std::array<uint64_t, kWords> lengths_{};
  std::array<int32_t, kMaxDistance + 1> weightAt_{};  // outcome weight at each hole length
};

}  // namespace wibo
