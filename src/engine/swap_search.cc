// The search for the best single club change, over the candidates the bound leaves.
#include "engine/swap_search.h"

#include <bit>

#include "engine/club_change_bound.h"
#include "engine/club_set_evaluation.h"
#include "engine/stroke_search.h"

namespace wibo {
namespace {

/// The candidates of a search that rates every one of them.
struct EveryValue {
  void Prepare(int /*position*/, int32_t /*limit*/) {}
  int Next(int value, int32_t /*limit*/) { return value; }
};

/// The one search loop. `rate(set, limit)` rates the set and each candidate; after
/// `values.Prepare(position, best)`, `values.Next(v, best)` names the next value from v on that
/// can beat the best value (kMaxClubValue + 1 when none can). The progress marks are the same
/// as when every value is rated.
template <typename Rate, typename Values>
void RunSearch(const Clubs& clubs, SwapSearchObserver& watch, Rate&& rate, Values& values,
               SwapSearchResult& result) {
  watch.SearchStarted();
  result.currentValue = rate(clubs, kEvaluationCeiling);
  int32_t best = result.currentValue;
  watch.CurrentEvaluated(best);
  result.bestSet = clubs;

  Clubs candidate = clubs;
  // Whether the best value improved since the last progress mark; it carries over from one
  // position to the next, so a row's first mark also covers the row above's last candidate.
  bool improved = false;
  for (int position = 1; position <= kClubCount; ++position) {
    watch.PositionStarted(position);
    values.Prepare(position, best);
    int mark = 5;
    for (int value = kMinClubValue;; ++value) {
      value = values.Next(value, best);
      // The marks of the values up to this one, each drawn before its value is rated.
      for (; mark <= value && mark <= kMaxClubValue; mark += 5) {
        watch.Mark(position, mark, improved, best);
        improved = false;
      }
      if (value > kMaxClubValue) break;
      candidate[position] = static_cast<int16_t>(value);
      // With the best value as the limit a candidate that cannot beat it stops early and
      // returns kEvaluationCeiling, which never wins.
      const int32_t rating = rate(candidate, best);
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
}

/// The candidates whose running sums the bound leaves below the best value.
class OpenValues {
 public:
  OpenValues(const HoleBases& bases, const Clubs& clubs) : bound_(bases), clubs_(clubs) {}

  void Prepare(int position, int32_t limit) {
    bound_.Prepare(clubs_, position);
    bound_.ValuesBelow(limit, open_);
  }
  int Next(int value, int32_t limit) {
    // A value below the limit of the position's start may reach the best value found since.
    for (int word = value >> 6; word < ClubChangeBound::kValueWords; ++word) {
      uint64_t bits = open_[word] & (~uint64_t{0} << (value & 63));
      value = 0;  // the words after the one of the first value are read whole
      for (; bits != 0; bits &= bits - 1) {
        const int candidate = word * 64 + std::countr_zero(bits);
        if (!bound_.ReachesLimit(candidate, limit)) return candidate;
      }
    }
    return kMaxClubValue + 1;
  }

 private:
  ClubChangeBound bound_;
  const Clubs& clubs_;
  ClubChangeBound::ValueSet open_{};
};

}  // namespace

SwapSearchResult SearchBestSwap(const GameState& state, const Clubs& clubs,
                                SwapSearchObserver* observer, ClubSetEvaluator evaluate) {
  SwapSearchObserver silent;
  SwapSearchObserver& watch = observer != nullptr ? *observer : silent;
  SwapSearchResult result;
  if (evaluate != nullptr) {
    // The reference fills a stroke table; it fills the copy's.
    GameState scratch = state;
    EveryValue values;
    RunSearch(
        clubs, watch,
        [&scratch, evaluate](const Clubs& c, int32_t limit) { return evaluate(scratch, c, limit); },
        values, result);
    return result;
  }

  // The candidates are rated without a stroke table, with the hole lengths prepared once.
  // Nearly every candidate reaches its limit within a few passes; the bound tells those apart
  // from the sums of the five unchanged clubs, and only the others are searched.
  const StrokeSearch search(state.holeBases);
  OpenValues values(state.holeBases, clubs);
  RunSearch(
      clubs, watch, [&search](const Clubs& c, int32_t limit) { return search.Rate(c, limit); },
      values, result);
  return result;
}

}  // namespace wibo
