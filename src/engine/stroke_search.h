// StrokeSearch: the fast search for the strokes each hole length needs, prepared per tournament.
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

  /// The expected value x 2160 of `clubs` (any values) below `limit`, or kEvaluationCeiling, as
  /// EvaluateClubSet gives it. Fills `table` as the queue search leaves it: the fewest strokes
  /// of every distance found, and `unreached`'s entry for the others.
  int32_t Evaluate(const Clubs& clubs, int32_t limit, const StrokeTable& unreached,
                   StrokeTable& table) const;

  /// The same value without a table: the rating of a candidate of the swap search.
  int32_t Rate(const Clubs& clubs, int32_t limit) const;

 private:
  template <bool kWithTable>
  int32_t Search(const Clubs& clubs, int32_t limit, const StrokeTable* unreached,
                 StrokeTable* table) const;

  /// The summed weight of the hole lengths among a pass's new distances, given as words after a
  /// zero word, with a spare word after them.
  int32_t ReachedWeight(const uint64_t* words) const;

  /// Where a hole's lengths within the table stand in the bits of a pass: the 32 bits from byte
  /// `byte` on, shifted down by `shift` and masked, are the set of the hole's outcomes reached.
  struct HoleRun {
    int byte = 0;
    int shift = 0;
    uint32_t mask = 0;  ///< 0 when no length of the hole lies in the table
  };
  std::array<HoleRun, kHoleCount> runs_{};
};

}  // namespace wibo
