#pragma once

#include <array>
#include <cstdint>

#include "engine/hole_dice.h"
#include "state/game.h"

namespace wibo {

/// The running sum after the first passes of the stroke search, for every set that differs from
/// a given set in one club position only, without running the searches.
///
/// A distance x in 1..359 is reached within L strokes exactly when x = |s| for a sum s of at
/// most L club values, each added or subtracted (the strokes can always be ordered so that the
/// ball stays within 0..359). With the five other clubs fixed, x is reached within L strokes
/// with value v in the changed position when the fixed clubs reach it alone, or when x = |t + k v|
/// for some k = 1..L and a sum t of at most L - k fixed clubs. Turned round, the values v that
/// reach x are a few shifted copies of the fixed clubs' sums, for all values at once.
class ClubChangeBound {
 public:
  /// The passes whose running sum is computed.
  static constexpr int kPasses = 4;

  /// Collects the hole lengths of `bases` with their outcome weights.
  explicit ClubChangeBound(const HoleBases& bases);

  /// Prepares the changes of club `position` (1..6) of `clubs` for limits up to `limit`: for
  /// every value 1..350 in that position the running sum after the first pass at which it
  /// reaches `limit`, or after pass kPasses. The sums hold for the five other clubs in 1..359;
  /// with any other among them (only a test sets one) no value reaches a limit.
  void Prepare(const Clubs& clubs, int position, int32_t limit);

  /// Whether the search of the prepared set with `value` (1..350) in the changed position has a
  /// running sum of at least `limit` (at most the prepared one) after one of its first kPasses
  /// passes. Its sum never falls, so its result is then EvaluationCeiling for certain; otherwise
  /// it must be searched.
  bool ReachesLimit(int value, int32_t limit) const { return sumAfterPasses_[value] >= limit; }

 private:
  /// The distinct hole lengths in 1..359 with their summed outcome weights (two holes may share
  /// a length); a length outside the table is never reached and stays out.
  int lengthCount_ = 0;
  std::array<int, OutcomeWeightTable::kOutcomeCount> lengths_{};
  std::array<int32_t, OutcomeWeightTable::kOutcomeCount> weights_{};

  std::array<int32_t, kMaxClubValue + 1> sumAfterPasses_{};
};

}  // namespace wibo
