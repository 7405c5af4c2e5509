// The search for the best change of one club, with the observer of its progress.
#pragma once

#include <cstdint>

#include "state/game.h"

namespace wibo {

/// Watches the search for the best single club change; the swap suggestion draws its progress
/// display from these calls. Every call has an empty default.
class SwapSearchObserver {
 public:
  virtual ~SwapSearchObserver() = default;
  /// Before the current set is evaluated.
  virtual void SearchStarted() {}
  /// The current set's value, the first best value.
  virtual void CurrentEvaluated(int32_t /*value*/) {}
  /// Before the candidates of club position 1..6 are tried.
  virtual void PositionStarted(int /*position*/) {}
  /// Before candidate `value` (a multiple of 5) of `position` is tried: whether the best value
  /// improved since the previous mark, and the best value now.
  virtual void Mark(int /*position*/, int /*value*/, bool /*improved*/, int32_t /*best*/) {}
  /// After the last candidate of `position`.
  virtual void PositionEnded(int /*position*/) {}
};

/// The rating of a club set with a limit, as EvaluateClubSet gives it.
using ClubSetEvaluator = int32_t (*)(GameState& state, const Clubs& clubs, int32_t limit);

struct SwapSearchResult {
  int32_t currentValue = 0;  ///< The unchanged set's value (limit 142560).
  int32_t bestValue = 0;     ///< The best value found; currentValue when nothing is better.
  Clubs bestSet;             ///< The best set, in the positions of the searched set (unsorted).
  int changedPosition = 0;   ///< 1..6, or 0 when no single change improves the set.
};

/// Tries every change of exactly one club (positions 1 to 6, values 1 to 350 in ascending order,
/// each candidate rated with the best value so far as its limit) and returns the first strictly
/// best one. Reads state.holeBases and changes nothing. With `evaluate` every candidate is rated
/// by it instead of the search's own rating (a reference), on a copy of `state`.
SwapSearchResult SearchBestSwap(const GameState& state, const Clubs& clubs,
                                SwapSearchObserver* observer = nullptr,
                                ClubSetEvaluator evaluate = nullptr);

}  // namespace wibo
