#include "engine/swap_search.h"

#include "engine/club_set_evaluation.h"

namespace wibo {
namespace {

int32_t EvaluateDefault(GameState& state, const Clubs& clubs, int32_t limit) {
  return EvaluateClubSet(state, clubs, limit);
}

}  // namespace

SwapSearchResult SearchBestSwap(GameState& state, const Clubs& clubs, SwapSearchObserver* observer,
                                ClubSetEvaluator evaluate) {
  if (evaluate == nullptr) evaluate = &EvaluateDefault;
  SwapSearchObserver silent;
  SwapSearchObserver& watch = observer != nullptr ? *observer : silent;

  SwapSearchResult result;
  watch.SearchStarted();
  result.currentValue = evaluate(state, clubs, EvaluationCeiling);
  int32_t best = result.currentValue;
  watch.CurrentEvaluated(best);
  result.bestSet = clubs;

  Clubs candidate = clubs;
  // Whether the best value improved since the last progress mark; it carries over from one
  // position to the next, so a row's first mark also covers the row above's last candidate.
  bool improved = false;
  for (int position = 1; position <= kClubCount; ++position) {
    watch.PositionStarted(position);
    for (int value = kMinClubValue; value <= kMaxClubValue; ++value) {
      if (value % 5 == 0) {
        watch.Mark(position, value, improved, best);
        improved = false;
      }
      candidate[position] = static_cast<int16_t>(value);
      // With the best value as the limit a candidate that cannot beat it stops early and
      // returns EvaluationCeiling, which never wins.
      const int32_t rating = evaluate(state, candidate, best);
      if (rating < best) {
        best = rating;
        result.bestSet = candidate;
        improved = true;
      }
    }
    candidate[position] = clubs[position];
    watch.PositionEnded(position);
  }

  result.bestValue = best;
  for (int position = 1; position <= kClubCount; ++position) {
    if (result.bestSet[position] != clubs[position]) result.changedPosition = position;
  }
  return result;
}

}  // namespace wibo
