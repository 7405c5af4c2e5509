#pragma once

#include <array>
#include <cstdint>

#include "state/game.h"

namespace wibo {

/// The running sums of the first passes of the stroke search for every set that differs from a
/// given set in one club position only, without running the search.
///
/// A distance x in 1..359 is reached within L strokes exactly when x = |s| for a sum s of at
/// most L club values, each added or subtracted (the strokes can always be ordered so that the
/// ball stays within 0..359). With the five other clubs fixed, their sums of at most j clubs are
/// prepared once; for the value v in the changed position the distances within L strokes are
/// then |t + k v| for t a sum of at most L - k fixed clubs, k = 0..L: a few shifted copies.
class ClubChangeBound {
 public:
  /// The passes whose running sums are computed.
  static constexpr int kPasses = 4;

  /// Prepares the hole lengths of `bases`.
  explicit ClubChangeBound(const HoleBases& bases);

  /// Prepares the changes of club `position` (1..6) of `clubs`, all values in 1..359.
  void Prepare(const Clubs& clubs, int position);

  /// Whether the search of the prepared set with `value` (1..359) in the changed position has a
  /// running sum of at least `limit` after one of its first kPasses passes. Its sum never falls,
  /// so its result is then EvaluationCeiling for certain; otherwise it must be searched.
  bool ReachesLimit(int value, int32_t limit) const;

 private:
  // Signed sums -1088..1535 as bits; the sums of up to three clubs of 1..359 lie within +-1077.
  // The last word is a spare zero for the second read of a shifted copy.
  static constexpr int kZero = 1088;
  static constexpr int kSumWords = 41;
  using SumSet = std::array<uint64_t, kSumWords>;

  // A hole's lengths in 1..359 as a pattern of at most 7 bits, read from a 64-bit window of
  // distances (a group) that holds the whole hole; its weights are looked up by pattern.
  static constexpr int kPatternBits = 7;
  struct Span {
    int group;      // the group that holds the hole
    int offset;     // first length, from the group's first distance
    uint64_t mask;  // one bit per length
  };

  /// The unreached weight after pass `kPass` (2..kPasses) with `value` in the changed position.
  template <int kPass>
  int32_t Unreached(int value) const;

  /// The groups: 64 distances each from groupStart_[g]; the spans of the holes.
  int groupCount_ = 0;
  std::array<int, kHoleCount> groupStart_{};
  int spanCount_ = 0;
  std::array<Span, kHoleCount> spans_{};
  /// The outcome weight of each distance (zero for a distance that is no hole length).
  std::array<int32_t, kMaxDistance + 1> weightAt_{};
  /// spanWeights_[s][p]: the outcome weight of the lengths of pattern p of span s.
  std::array<std::array<int32_t, 1 << kPatternBits>, kHoleCount> spanWeights_{};

  /// fixedSums_[j]: the sums of at most j of the five fixed clubs, j = 0..kPasses - 1.
  std::array<SumSet, kPasses> fixedSums_{};
  /// fixedReached_[L][g]: the distances of group g the fixed clubs reach within L strokes.
  std::array<std::array<uint64_t, kHoleCount>, kPasses + 1> fixedReached_{};
  /// The fixed clubs as a set of distances, and the weight they leave unreached after pass 1.
  std::array<uint64_t, 6> fixedClubs_{};
  int32_t fixedUnreachedFirst_ = 0;
};

}  // namespace wibo
