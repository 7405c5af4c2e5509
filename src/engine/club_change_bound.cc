// The running sums' bound for every single club change, 64 values at a time from bit rows.
#include "engine/club_change_bound.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "engine/bit_lanes.h"
#include "engine/simd_lanes.h"

namespace wibo {
namespace {

// Eight 16-bit weights side by side, eight 32-bit ones, and four.
using UShorts = SimdVector<uint16_t, 8>;
using EightInts = SimdVector<int32_t, 8>;
using FourInts = SimdVector<int32_t, 4>;

// Signed sums -768..1279 as bits, bit kZero + s for the sum s, in 32 words. The sums of up to
// two clubs of 1..359 lie within +-718, those of three are needed within -384..767 only, and
// the words above serve the reads of the last bytes.
constexpr int kZero = 768;
constexpr int kSumWords = 32;
using SumSet = uint64_t[kSumWords];

inline void AddSum(SumSet& set, int sum) {
  const int bit = kZero + sum;
  set[bit >> 6] |= uint64_t{1} << (bit & 63);
}

inline bool HasSum(const uint64_t* set, int sum) {
  const int bit = kZero + sum;
  return (set[bit >> 6] >> (bit & 63)) & 1;
}

/// Words first..first + 2 parts - 1 of `sums` |= those of `fewer` with each club added and
/// subtracted.
void AddClubs(const SumSet& fewer, const int* clubs, int clubCount, int first, int parts,
              SumSet& sums) {
  for (int i = 0; i < parts; ++i) {
    Lanes more = LoadLanes(fewer + first + 2 * i);
    for (int k = 0; k < clubCount; ++k) {
      more |= BitWindow(fewer, 64 * first - clubs[k]).Read(i) |
              BitWindow(fewer, 64 * first + clubs[k]).Read(i);
    }
    std::memcpy(sums + first + 2 * i, &more, sizeof more);
  }
}

/// kByteMasks[b]: eight masks, mask i all ones when bit i of b is set.
constexpr std::array<std::array<uint16_t, 8>, 256> ComputeByteMasks() {
  std::array<std::array<uint16_t, 8>, 256> masks{};
  for (int b = 0; b < 256; ++b) {
    for (int i = 0; i < 8; ++i) masks[b][i] = static_cast<uint16_t>(0xFFFF * ((b >> i) & 1));
  }
  return masks;
}
alignas(16) constexpr std::array<std::array<uint16_t, 8>, 256> kByteMasks = ComputeByteMasks();

/// The residue of `sum` modulo 3, 0..2 also for negative sums.
inline int Residue3(int sum) { return ((sum % 3) + 3) % 3; }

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
  for (int x = 1; x <= kMaxDistance; ++x) {
    if (weightAt[x] == 0) continue;
    Length& length = lengths_[lengthCount_++];
    length.x = x;
    length.weight = weightAt[x];
    for (int k = 1; k <= kStrides; ++k) {
      // k v - x = k u + r with r = (-x) mod k, so u = v - (x + r) / k; k v + x = k u + r with
      // r = x mod k, so u = v + (x - r) / k.
      length.belowResidue[k] = (k - x % k) % k;
      length.belowBit[k] = kZero - (x + length.belowResidue[k]) / k;
      length.aboveResidue[k] = x % k;
      length.aboveBit[k] = kZero + (x - length.aboveResidue[k]) / k;
    }
    // x = L v: in one stroke only the value x itself reaches x.
    length.multiple[1] = x <= kMaxClubValue ? x : 0;
    for (int pass = 2; pass <= kPasses; ++pass)
      length.multiple[pass] = x % pass == 0 ? x / pass : 0;
  }
}

/// The five clubs other than the changed one, without repeats: a repeated club adds no sum.
struct ClubChangeBound::FixedClubs {
  int value[kClubCount - 1];
  int count = 0;
  /// Whether all five lie within 1..359, where the sums hold.
  bool inTable = true;

  FixedClubs(const Clubs& clubs, int position) {
    for (int k = 1; k <= kClubCount; ++k) {
      if (k == position) continue;
      inTable &= clubs[k] >= 1 && clubs[k] <= kMaxDistance;
      bool repeated = false;
      for (int i = 0; i < count; ++i) repeated |= value[i] == clubs[k];
      if (!repeated) value[count++] = clubs[k];
    }
  }
};

/// The sums of the fixed clubs, each added or subtracted. upTo[j]: the sums of at most j fixed
/// clubs; those of three are made from two within -384..767, and those of four from three within
/// 0..383, all that is needed of them. By stride k = 2 (one and two clubs) and 3 (one club): part
/// r holds bit kZero + u for the sum k u + r. They let the values v with k v - x (or k v + x) a
/// sum be read as one run of bits.
struct ClubChangeBound::ClubSums {
  alignas(16) SumSet upTo[kPasses + 1] = {};
  alignas(16) SumSet byTwo[3][2] = {};
  alignas(16) SumSet byThree[3] = {};
  /// terms[L][k]: the parts of the sums of L - k clubs by stride k, for the term |t + k v| of
  /// pass L.
  const SumSet* terms[kPasses + 1][kStrides + 1] = {};

  explicit ClubSums(const FixedClubs& fixed) {
    AddOneAndTwo(fixed);
    AddClubs(upTo[2], fixed.value, fixed.count, (kZero - 384) / 64, 9, upTo[3]);
    AddClubs(upTo[3], fixed.value, fixed.count, kZero / 64, 3, upTo[4]);
    for (int pass = 2; pass <= kPasses; ++pass) {
      terms[pass][1] = &upTo[pass - 1];
      if (pass >= 3) terms[pass][2] = byTwo[pass - 2];
      if (pass >= 4) terms[pass][3] = byThree;
    }
  }

 private:
  /// The sums of one and of two fixed clubs, written down and then set, also by stride.
  void AddOneAndTwo(const FixedClubs& fixed) {
    int one[1 + 2 * (kClubCount - 1)] = {0};
    int oneCount = 1;
    for (int i = 0; i < fixed.count; ++i) {
      one[oneCount++] = fixed.value[i];
      one[oneCount++] = -fixed.value[i];
    }
    for (int i = 0; i < oneCount; ++i) {
      AddSum(upTo[1], one[i]);
      AddSum(byTwo[1][one[i] & 1], one[i] >> 1);
      const int r = Residue3(one[i]);
      AddSum(byThree[r], (one[i] - r) / 3);
    }
    for (int i = 0; i < oneCount; ++i) {
      for (int j = i; j < oneCount; ++j) {
        const int two = one[i] + one[j];
        AddSum(upTo[2], two);
        AddSum(byTwo[2][two & 1], two >> 1);
      }
    }
  }
};

/// The values that reach a length the fixed clubs leave unreached in pass 3 or 4, one row of
/// bits per length and pass, with the length's weight.
struct ClubChangeBound::ValueRows {
  static constexpr int kMostRows = (kPasses - 2) * OutcomeWeightTable::kOutcomeCount;
  alignas(16) unsigned char bits[kMostRows][kValueWords * 8];
  UShorts weight[kMostRows];
  int count = 0;
};

/// The lengths the fixed clubs leave unreached in a pass, and their summed weight.
struct ClubChangeBound::UnreachedLengths {
  int index[OutcomeWeightTable::kOutcomeCount];
  int count = 0;
  int32_t weight = 10 * kStrokeUnit;
};

void ClubChangeBound::Prepare(const Clubs& clubs, int position) {
  const FixedClubs fixed(clubs, position);
  reachedWeight_.fill(0);
  if (!fixed.inTable) {
    sum_ = std::numeric_limits<int32_t>::min();
    return;
  }
  const ClubSums sums(fixed);
  // After pass L the search's sum is 10 x 2160 plus, for each pass up to L, the weight of the
  // hole lengths not yet reached: that left by the fixed clubs alone, less the lengths the
  // changed club adds, for the values that add them.
  ValueRows rows;
  sum_ = 10 * kStrokeUnit;
  for (int pass = 1; pass <= kPasses; ++pass) {
    const UnreachedLengths unreached = Unreached(sums.upTo[pass]);
    sum_ += unreached.weight;
    for (int n = 0; n < unreached.count; ++n) {
      const Length& length = lengths_[unreached.index[n]];
      if (pass == 1)
        // In one stroke only the value x itself reaches x.
        reachedWeight_[length.multiple[1]] += length.weight;
      else if (pass == 2)
        AddTwoStrokeValues(length, fixed);
      else
        AddRow(length, pass, sums, rows);
    }
  }
  AddRowWeights(rows);
}

ClubChangeBound::UnreachedLengths ClubChangeBound::Unreached(const uint64_t* sums) const {
  UnreachedLengths unreached;
  for (int i = 0; i < lengthCount_; ++i) {
    const bool reached = HasSum(sums, lengths_[i].x);
    unreached.weight -= lengths_[i].weight & -static_cast<int32_t>(reached);
    unreached.index[unreached.count] = i;
    unreached.count += !reached;
  }
  return unreached;
}

void ClubChangeBound::AddTwoStrokeValues(const Length& length, const FixedClubs& fixed) {
  // In two strokes the values x - t for a sum t of one fixed club (x, x - c, x + c), c - x and
  // x / 2 reach x: few, added one by one. A value named twice (when c + c' = 2 x, say) adds its
  // weight twice, which keeps its sum a lower bound. Value 0 stands for none.
  int values[3 + 3 * (kClubCount - 1)];
  int count = 0;
  values[count++] = length.x;
  values[count++] = length.multiple[2];
  for (int i = 0; i < fixed.count; ++i) {
    values[count++] = length.x - fixed.value[i];
    values[count++] = length.x + fixed.value[i];
    values[count++] = fixed.value[i] - length.x;
  }
  for (int i = 0; i < count; ++i) {
    const int v = values[i] >= kMinClubValue && values[i] <= kMaxClubValue ? values[i] : 0;
    reachedWeight_[v] += length.weight;
  }
}

void ClubChangeBound::AddRow(const Length& length, int pass, const ClubSums& sums,
                             ValueRows& rows) {
  // x = L v, and x = |t + k v| for the sums t of L - k clubs, read by stride k.
  Lanes values[3] = {};
  const int v = length.multiple[pass];
  values[v >> 7][(v >> 6) & 1] = uint64_t{v != 0} << (v & 63);
  for (int k = 1; k < pass; ++k) {
    const BitWindow below(sums.terms[pass][k][length.belowResidue[k]], length.belowBit[k]);
    const BitWindow above(sums.terms[pass][k][length.aboveResidue[k]], length.aboveBit[k]);
    for (int p = 0; p < 3; ++p) values[p] |= below.Read(p) | above.Read(p);
  }
  std::memcpy(rows.bits[rows.count], values, sizeof values);
  rows.weight[rows.count] = BroadcastSimd<uint16_t, 8>(static_cast<uint16_t>(length.weight));
  ++rows.count;
}

void ClubChangeBound::AddRowWeights(const ValueRows& rows) {
  // The weights of the rows added up for 64 values at a time, eight in each of eight
  // accumulators: a byte of a row selects the weight for eight values. Two passes' weight is at
  // most 2 x 21600 and fits.
  for (int block = 0; block < kValueWords; ++block) {
    UShorts weights[8] = {};
    for (int r = 0; r < rows.count; ++r) {
      const unsigned char* bytes = rows.bits[r] + 8 * block;
      for (int j = 0; j < 8; ++j)
        weights[j] += LoadSimd<UShorts>(kByteMasks[bytes[j]].data()) & rows.weight[r];
    }
    for (int j = 0; j < 8; ++j) {
      int32_t* const reached = &reachedWeight_[64 * block + 8 * j];
      EightInts sum, added;
      std::memcpy(&sum, reached, sizeof sum);
      ConvertSimd(weights[j], added);
      StoreSimd(reached, sum + added);
    }
  }
}

void ClubChangeBound::ValuesBelow(int32_t limit, ValueSet& values) const {
  // The sum of a value stays below the limit when the weight it adds exceeds sum_ - limit; the
  // weights are never negative.
  const int64_t least = std::clamp<int64_t>(int64_t{sum_} - limit, -1, INT32_MAX);
  const FourInts bound = BroadcastSimd<int32_t, 4>(static_cast<int32_t>(least));
  for (int w = 0; w < kValueWords; ++w) {
    uint64_t below = 0;
    for (int q = 0; q < 8; ++q) {
      FourInts low, high;
      std::memcpy(&low, &reachedWeight_[64 * w + 8 * q], sizeof low);
      std::memcpy(&high, &reachedWeight_[64 * w + 8 * q + 4], sizeof high);
      const FourInts bits =
          ((low > bound) & FourInts{1, 2, 4, 8}) | ((high > bound) & FourInts{16, 32, 64, 128});
      below |= static_cast<uint64_t>(bits[0] | bits[1] | bits[2] | bits[3]) << (8 * q);
    }
    values[w] = below;
  }
  // Value 0 and those above 350 are no club values.
  values[0] &= ~uint64_t{1};
  values[kValueWords - 1] &= (uint64_t{1} << (kMaxClubValue + 1 - 64 * (kValueWords - 1))) - 1;
}

}  // namespace wibo
