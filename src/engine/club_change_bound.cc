#include "engine/club_change_bound.h"

#include <algorithm>

#include "engine/club_set_evaluation.h"
#include "engine/hole_dice.h"

namespace wibo {
namespace {

/// The 64 bits of `set` from bit `offset` on (offset >= 0, offset + 64 within the set).
template <std::size_t kSize>
inline uint64_t BitsFrom(const std::array<uint64_t, kSize>& set, int offset) {
  const int word = offset >> 6;
  const int up = offset & 63;
  // (x << 1) << (63 - up) is x << (64 - up), and 0 for up == 0, without an undefined shift.
  return (set[word] >> up) | ((set[word + 1] << 1) << (63 - up));
}

}  // namespace

ClubChangeBound::ClubChangeBound(const HoleBases& bases) {
  // Each hole's lengths within the table; a length outside it is never reached and has no bit.
  struct HoleSpan {
    int first;
    int last;
    int hole;
  };
  std::array<HoleSpan, kHoleCount> holes{};
  int holeCount = 0;
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    int first = kMaxDistance + 1;
    int last = 0;
    for (int k = kOutcomeWeights.first[hole - 1]; k < kOutcomeWeights.first[hole]; ++k) {
      const int length = bases[hole] + kOutcomeWeights.outcomes[k].roll;
      if (length < 1 || length > kMaxDistance) continue;
      first = std::min(first, length);
      last = std::max(last, length);
    }
    if (first <= last) holes[holeCount++] = {first, last, hole};
  }
  std::sort(holes.begin(), holes.begin() + holeCount,
            [](const HoleSpan& a, const HoleSpan& b) { return a.first < b.first; });

  // Groups of 64 distances, each from the first length of the first hole that did not fit in
  // the group before (the holes are in ascending order of their first lengths).
  for (int i = 0; i < holeCount; ++i) {
    const HoleSpan& span = holes[i];
    if (groupCount_ == 0 || span.last - groupStart_[groupCount_ - 1] >= 64) {
      groupStart_[groupCount_++] = span.first;
    }
    const int offset = span.first - groupStart_[groupCount_ - 1];
    spans_[spanCount_] = {groupCount_ - 1, offset,
                          (uint64_t{1} << (span.last - span.first + 1)) - 1};
    // The weight of each pattern: that of the pattern without its lowest bit plus the weight of
    // the length of that bit.
    std::array<int32_t, kMaxDistance + 1> weightAt{};
    for (int k = kOutcomeWeights.first[span.hole - 1]; k < kOutcomeWeights.first[span.hole]; ++k) {
      const int length = bases[span.hole] + kOutcomeWeights.outcomes[k].roll;
      if (length >= 1 && length <= kMaxDistance) {
        weightAt[length] += kOutcomeWeights.outcomes[k].weight;
        weightAt_[length] += kOutcomeWeights.outcomes[k].weight;
      }
    }
    std::array<int32_t, 1 << kPatternBits>& weights = spanWeights_[spanCount_];
    for (int pattern = 1; pattern < (1 << kPatternBits); ++pattern) {
      const int bit = __builtin_ctz(static_cast<unsigned>(pattern));
      const int length = span.first + bit;
      weights[pattern] =
          weights[pattern & (pattern - 1)] + (length <= span.last ? weightAt[length] : 0);
    }
    ++spanCount_;
  }
}

void ClubChangeBound::Prepare(const Clubs& clubs, int position) {
  // The sums of at most j fixed clubs: those of j - 1, with each club added or subtracted.
  fixedSums_[0] = {};
  fixedSums_[0][kZero >> 6] = uint64_t{1} << (kZero & 63);
  for (int j = 1; j < kPasses; ++j) {
    const SumSet& fewer = fixedSums_[j - 1];
    SumSet& sums = fixedSums_[j];
    sums = fewer;
    for (int k = 1; k <= kClubCount; ++k) {
      if (k == position) continue;
      const int words = clubs[k] >> 6;
      const int bits = clubs[k] & 63;
      // Bit b of `fewer` goes to b + club and to b - club.
      for (int i = 0; i < kSumWords; ++i) {
        const int from = i - words;
        uint64_t up = 0;
        if (from >= 0) up = fewer[from] << bits;
        if (from >= 1 && bits != 0) up |= fewer[from - 1] >> (64 - bits);
        const int to = i + words;
        uint64_t down = 0;
        if (to < kSumWords) down = fewer[to] >> bits;
        if (to + 1 < kSumWords && bits != 0) down |= fewer[to + 1] << (64 - bits);
        sums[i] |= up | down;
      }
    }
  }

  fixedClubs_ = {};
  fixedUnreachedFirst_ = 10 * kStrokeUnit;
  for (int k = 1; k <= kClubCount; ++k) {
    const int club = clubs[k];
    if (k == position || (fixedClubs_[club >> 6] >> (club & 63)) & 1) continue;
    fixedClubs_[club >> 6] |= uint64_t{1} << (club & 63);
    fixedUnreachedFirst_ -= weightAt_[club];
  }

  // The distances within L strokes are the sums of at most L fixed clubs (the sums are
  // symmetric around 0, so the non-negative ones suffice); for L = kPasses they are those of
  // kPasses - 1 with one more club added or subtracted.
  for (int pass = 1; pass <= kPasses; ++pass) {
    const SumSet& sums = fixedSums_[std::min(pass, kPasses - 1)];
    for (int g = 0; g < groupCount_; ++g) {
      const int from = kZero + groupStart_[g];
      uint64_t reached = BitsFrom(sums, from);
      if (pass == kPasses) {
        for (int k = 1; k <= kClubCount; ++k) {
          if (k != position)
            reached |= BitsFrom(sums, from - clubs[k]) | BitsFrom(sums, from + clubs[k]);
        }
      }
      fixedReached_[pass][g] = reached;
    }
  }
}

template <int kPass>
int32_t ClubChangeBound::Unreached(int value) const {
  std::array<uint64_t, kHoleCount> reached;
  for (int g = 0; g < groupCount_; ++g) {
    const int start = groupStart_[g];
    reached[g] = fixedReached_[kPass][g];
    // k = L: the changed club L times and no fixed club.
    const auto alone = static_cast<unsigned>(kPass * value - start);
    if (alone < 64) reached[g] |= uint64_t{1} << alone;
    for (int k = 1; k < kPass; ++k) {
      // x = |t + k v| for a sum t of at most L - k fixed clubs: t = x - k v, or t = -x - k v,
      // which is a sum exactly when x + k v is one.
      const SumSet& sums = fixedSums_[kPass - k];
      reached[g] |=
          BitsFrom(sums, kZero + start - k * value) | BitsFrom(sums, kZero + start + k * value);
    }
  }
  int32_t weight = 0;
  for (int s = 0; s < spanCount_; ++s) {
    const Span& span = spans_[s];
    weight += spanWeights_[s][(reached[span.group] >> span.offset) & span.mask];
  }
  return 10 * kStrokeUnit - weight;
}

bool ClubChangeBound::ReachesLimit(int value, int32_t limit) const {
  // After pass L the search's sum is 10 x 2160 plus, for each pass up to L, the weight of the
  // hole lengths not yet reached. Pass 1 reaches the clubs themselves.
  const bool fixed = (fixedClubs_[value >> 6] >> (value & 63)) & 1;
  int32_t sum = 10 * kStrokeUnit + fixedUnreachedFirst_ - (fixed ? 0 : weightAt_[value]);
  static_assert(kPasses == 4);
  if (sum >= limit) return true;
  sum += Unreached<2>(value);
  if (sum >= limit) return true;
  sum += Unreached<3>(value);
  if (sum >= limit) return true;
  sum += Unreached<4>(value);
  return sum >= limit;
}

}  // namespace wibo
