#include "engine/club_change_bound.h"

#include <algorithm>
#include <limits>

namespace wibo {
namespace {

// Signed sums -1088..1535 as bits, bit kZero + s for the sum s; the sums of up to three clubs of
// 1..359 lie within +-1077, and the last word is a spare zero for the second read of BitsFrom.
constexpr int kZero = 1088;
constexpr int kSumWords = 41;
using SumSet = std::array<uint64_t, kSumWords>;

// Club values 0..383 as bits.
constexpr int kValueWords = 6;
using ValueSet = std::array<uint64_t, kValueWords>;

constexpr int kPasses = ClubChangeBound::kPasses;

/// The 64 bits of `set` from bit `offset` on (offset >= 0, offset + 128 within the set).
inline uint64_t BitsFrom(const SumSet& set, int offset) {
  const int word = offset >> 6;
  const int up = offset & 63;
  // (x << 1) << (63 - up) is x << (64 - up), and 0 for up == 0, without an undefined shift.
  return (set[word] >> up) | ((set[word + 1] << 1) << (63 - up));
}

inline void AddSum(SumSet& set, int sum) {
  const int bit = kZero + sum;
  set[bit >> 6] |= uint64_t{1} << (bit & 63);
}

inline bool HasSum(const SumSet& set, int sum) {
  const int bit = kZero + sum;
  return (set[bit >> 6] >> (bit & 63)) & 1;
}

/// Words first..last of sums |= every sum of `fewer` with `club` added and with it subtracted.
/// Sums that would leave the set's range are dropped.
void AddClub(const SumSet& fewer, int club, int first, int last, SumSet& sums) {
  const int words = club >> 6;
  const int bits = club & 63;
  for (int i = first; i <= last; ++i) {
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

/// A set of sums split by the remainder modulo k: part r holds bit kZero + u for the sum
/// k u + r. It lets the values v with k v - x (or k v + x) a sum be read as one run of bits.
struct StridedSums {
  int stride;
  std::array<SumSet, kPasses - 1> parts;
};

void Stride(const SumSet& sums, int stride, StridedSums& strided) {
  strided.stride = stride;
  if (stride == 1) {
    strided.parts[0] = sums;
    return;
  }
  for (int r = 0; r < stride; ++r) strided.parts[r] = {};
  for (int w = 0; w < kSumWords; ++w) {
    for (uint64_t bits = sums[w]; bits != 0; bits &= bits - 1) {
      const int sum = w * 64 + __builtin_ctzll(bits) - kZero;
      const int r = ((sum % stride) + stride) % stride;
      AddSum(strided.parts[r], (sum - r) / stride);
    }
  }
}

/// values |= the values v with x = |t + k v| for a sum t of `strided` (k its stride): with the
/// sums symmetric around 0, those with k v - x or k v + x a sum.
void AddMultiplesReaching(const StridedSums& strided, int x, ValueSet& values) {
  const int k = strided.stride;
  // k v - x = k u + r with r = (-x) mod k, so u = v - (x + r) / k.
  const int rBelow = (k - x % k) % k;
  const int fromBelow = kZero - (x + rBelow) / k;
  // k v + x = k u + r with r = x mod k, so u = v + (x - r) / k.
  const int rAbove = x % k;
  const int fromAbove = kZero + (x - rAbove) / k;
  for (int w = 0; w < kValueWords; ++w) {
    values[w] |= BitsFrom(strided.parts[rBelow], fromBelow + 64 * w) |
                 BitsFrom(strided.parts[rAbove], fromAbove + 64 * w);
  }
}

}  // namespace

ClubChangeBound::ClubChangeBound(const HoleBases& bases) {
  std::array<int32_t, kMaxDistance + 1> weightAt{};
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    for (int k = kOutcomeWeights.first[hole - 1]; k < kOutcomeWeights.first[hole]; ++k) {
      const int length = bases[hole] + kOutcomeWeights.outcomes[k].roll;
      if (length >= 1 && length <= kMaxDistance)
        weightAt[length] += kOutcomeWeights.outcomes[k].weight;
    }
  }
  for (int length = 1; length <= kMaxDistance; ++length) {
    if (weightAt[length] == 0) continue;
    lengths_[lengthCount_] = length;
    weights_[lengthCount_] = weightAt[length];
    ++lengthCount_;
  }
}

void ClubChangeBound::Prepare(const Clubs& clubs, int position, int32_t limit) {
  for (int k = 1; k <= kClubCount; ++k) {
    if (k != position && (clubs[k] < 1 || clubs[k] > kMaxDistance)) {
      sumAfterPasses_.fill(std::numeric_limits<int32_t>::min());
      return;
    }
  }
  // fixed[j]: the sums of at most j fixed clubs, those of j - 1 with each club added or
  // subtracted once more. They lie within +-359 j; of the last only 0..359 is needed.
  std::array<SumSet, kPasses + 1> fixed;
  fixed[0] = {};
  AddSum(fixed[0], 0);
  for (int j = 1; j <= kPasses; ++j) {
    const int first = j < kPasses ? std::max(0, (kZero - j * kMaxDistance) >> 6) : kZero >> 6;
    const int last = (kZero + (j < kPasses ? j : 1) * kMaxDistance) >> 6;
    fixed[j] = fixed[j - 1];
    for (int k = 1; k <= kClubCount; ++k) {
      if (k != position) AddClub(fixed[j - 1], clubs[k], first, last, fixed[j]);
    }
  }
  // strided[j][k]: fixed[j] by stride k, for the terms |t + k v| of pass j + k.
  std::array<std::array<StridedSums, kPasses>, kPasses> strided;
  for (int j = 1; j < kPasses; ++j) {
    for (int k = 1; j + k <= kPasses; ++k) Stride(fixed[j], k, strided[j][k]);
  }

  // After pass L the search's sum is 10 x 2160 plus, for each pass up to L, the weight of the
  // hole lengths not yet reached: that left by the fixed clubs alone, less the lengths the
  // changed club adds, for the values that add them. Values whose sum has reached the limit
  // are left behind, as their searches stop there.
  sumAfterPasses_.fill(10 * kStrokeUnit);
  ValueSet below{};  // the values 1..350 whose sum is still below the limit
  for (int v = kMinClubValue; v <= kMaxClubValue; ++v) below[v >> 6] |= uint64_t{1} << (v & 63);
  for (int pass = 1; pass <= kPasses; ++pass) {
    int32_t fixedUnreached = 10 * kStrokeUnit;
    for (int i = 0; i < lengthCount_; ++i) {
      if (HasSum(fixed[pass], lengths_[i])) fixedUnreached -= weights_[i];
    }
    for (int v = kMinClubValue; v <= kMaxClubValue; ++v) {
      const auto still = static_cast<int32_t>((below[v >> 6] >> (v & 63)) & 1);
      sumAfterPasses_[v] += fixedUnreached & -still;
    }
    for (int i = 0; i < lengthCount_; ++i) {
      const int x = lengths_[i];
      if (HasSum(fixed[pass], x)) continue;
      if (pass == 1) {
        // Only the value x itself reaches x in one stroke.
        if (x <= kMaxClubValue && ((below[x >> 6] >> (x & 63)) & 1))
          sumAfterPasses_[x] -= weights_[i];
        continue;
      }
      ValueSet values{};
      if (x % pass == 0) values[(x / pass) >> 6] |= uint64_t{1} << ((x / pass) & 63);  // k = L
      for (int k = 1; k < pass; ++k) AddMultiplesReaching(strided[pass - k][k], x, values);
      for (int w = 0; w < kValueWords; ++w) {
        for (uint64_t bits = values[w] & below[w]; bits != 0; bits &= bits - 1) {
          sumAfterPasses_[w * 64 + __builtin_ctzll(bits)] -= weights_[i];
        }
      }
    }
    // Without a branch per value: the comparisons are unpredictable.
    for (int v = kMinClubValue; v <= kMaxClubValue; ++v) {
      below[v >> 6] &= ~(uint64_t{sumAfterPasses_[v] >= limit} << (v & 63));
    }
  }
}

}  // namespace wibo
