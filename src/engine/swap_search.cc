#include "engine/swap_search.h"

#include "engine/club_change_bound.h"
#include "engine/club_set_evaluation.h"
#include "engine/stroke_search.h"

namespace wibo {
namespace {

/// The one search loop; `rate(set, position, limit)` rates a set that differs from `clubs` in
/// `position` only (0: the set itself). Returns the limit the last candidate was rated with.
template <typename Rate>
int32_t RunSearch(const Clubs& clubs, SwapSearchObserver& watch, Rate&& rate,
                  SwapSearchResult& result) {
  watch.SearchStarted();
  result.currentValue = rate(clubs, 0, EvaluationCeiling);
  int32_t best = result.currentValue;
  watch.CurrentEvaluated(best);
  result.bestSet = clubs;

  Clubs candidate = clubs;
  int32_t lastLimit = best;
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
      lastLimit = best;
      const int32_t rating = rate(candidate, position, best);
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
  return lastLimit;
}

}  // namespace

SwapSearchResult SearchBestSwap(GameState& state, const Clubs& clubs, SwapSearchObserver* observer,
                                ClubSetEvaluator evaluate) {
  SwapSearchObserver silent;
  SwapSearchObserver& watch = observer != nullptr ? *observer : silent;
  SwapSearchResult result;

  if (evaluate != nullptr) {
    RunSearch(
        clubs, watch,
        [&state, evaluate](const Clubs& c, int /*position*/, int32_t limit) {
          return evaluate(state, c, limit);
        },
        result);
    return result;
  }

  // The candidates are rated without filling the stroke table, with the hole lengths prepared
  // once; then the last candidate is evaluated again so that the table is left exactly as a
  // series of EvaluateClubSet calls leaves it. Nearly every candidate reaches its limit within
  // a few passes; the bound tells those apart from the sums of the five unchanged clubs, and
  // only the others are searched.
  const StrokeSearch search(state.holeBases);
  ClubChangeBound bound(state.holeBases);
  int preparedPosition = 0;
  const int32_t lastLimit = RunSearch(
      clubs, watch,
      [&](const Clubs& c, int position, int32_t limit) {
        if (position != 0) {
          if (position != preparedPosition) {
            bound.Prepare(clubs, position);
            preparedPosition = position;
          }
          if (bound.ReachesLimit(c[position], limit)) return EvaluationCeiling;
        }
        return search.Rate(c, limit);
      },
      result);
  Clubs last = clubs;
  last[kClubCount] = kMaxClubValue;
  EvaluateClubSet(state, last, lastLimit);
  return result;
}

}  // namespace wibo
