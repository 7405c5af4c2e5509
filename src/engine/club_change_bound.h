// ClubChangeBound: which single club changes the swap search must search at all.
#pragma once

#include <array>
#include <cstdint>

#include "engine/outcome_weights.h"
#include "state/game.h"

namespace wibo {

/// A lower bound of the running sums of the stroke search, after its first passes, for every
/// set that differs from a given set in one club position only, without running the searches.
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

  /// Prepares the changes of club `position` (1..6) of `clubs`. The sums hold for the five other
  /// clubs in 1..359; with any other among them (only a test sets one) no value reaches a limit.
  void Prepare(const Clubs& clubs, int position);

  /// Whether the search of the prepared set with `value` (1..350) in the changed position has a
  /// running sum of at least `limit` (at most the prepared one) after its first kPasses passes.
  /// Its sum never falls, so its result is then kEvaluationCeiling for certain; otherwise it must
  /// be searched.
  bool ReachesLimit(int value, int32_t limit) const {
    return sum_ - reachedWeight_[value] >= limit;
  }

  /// Club values 0..383 as bits, bit v of word v / 64.
  static constexpr int kValueWords = 6;
  using ValueSet = std::array<uint64_t, kValueWords>;

  /// The values 1..350 that do not reach `limit`.
  void ValuesBelow(int32_t limit, ValueSet& values) const;

 private:
  static constexpr int kStrides = kPasses - 1;

  /// A distinct hole length in 1..359 with its summed outcome weights (two holes may share a
  /// length; a length outside the table is never reached and stays out), and where the values
  /// that reach it stand in the sums read by stride.
  struct Length {
    int x = 0;
    int32_t weight = 0;
    /// By stride k = 1..3: the residue (which part of the sums by stride) and the first bit of
    /// k v - x, and of k v + x.
    std::array<int, kStrides + 1> belowResidue{}, belowBit{}, aboveResidue{}, aboveBit{};
    /// By pass L = 1..4: the value v with x = L v (x itself in pass 1, when it is a club value),
    /// or 0 when there is none.
    std::array<int, kPasses + 1> multiple{};
  };
  int lengthCount_ = 0;
  std::array<Length, OutcomeWeightTable::kOutcomeCount> lengths_{};

  struct FixedClubs;
  struct ClubSums;
  struct ValueRows;
  struct UnreachedLengths;

  /// The lengths the fixed clubs leave unreached with `sums`, the sums of the pass.
  UnreachedLengths Unreached(const uint64_t* sums) const;
  /// Adds the length's weight to the values that reach it in two strokes.
  void AddTwoStrokeValues(const Length& length, const FixedClubs& fixed);
  /// Adds the row of the values that reach the length in pass 3 or 4.
  static void AddRow(const Length& length, int pass, const ClubSums& sums, ValueRows& rows);
  /// Adds the weights of the rows to the values in them.
  void AddRowWeights(const ValueRows& rows);

  /// 10 x 2160 plus the weight the fixed clubs leave unreached in each of the kPasses passes.
  int32_t sum_ = 0;
  /// The weight the changed club's value adds to what the fixed clubs reach, over the passes.
  alignas(16) std::array<int32_t, 64 * kValueWords> reachedWeight_{};
};

}  // namespace wibo
