#include "engine/club_set_evaluation.h"

#include <array>
#include <cstddef>

#include "engine/club_set_evaluation_baseline.h"
#include "engine/hole_dice.h"

namespace wibo {
namespace {

// The search keeps sets of distances 0..359 as 360 bits in six 64-bit words; bits 360..383 are
// never used. One pass of the breadth-first search is then a handful of word shifts per club
// instead of a queue walk with a table probe per club and distance.
constexpr int kWords = 6;
constexpr int kBits = kMaxDistance + 1;  // distances 0..359
// Word buffers carry kWords zero words below and above the set, so that shifts by any distance
// can read past either end without a test.
constexpr int kPad = kWords;
using PaddedBits = std::array<uint64_t, kPad + kWords + kPad>;

inline uint64_t ReverseWord(uint64_t x) {
  x = __builtin_bswap64(x);
  x = ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
  x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
  x = ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
  return x;
}

/// to[j] := from[359 - j] for j = 0..359: the set reflected, so that "club - distance" becomes a
/// plain shift.
inline void Reflect(const uint64_t* from, uint64_t* to) {
  uint64_t reversed[kWords + 1];
  for (int i = 0; i < kWords; ++i) reversed[kWords - 1 - i] = ReverseWord(from[i]);
  reversed[kWords] = 0;
  // The reversal of all 384 bits puts distance d at 383 - d; 24 places down it is at 359 - d.
  constexpr int kSpare = kWords * 64 - kBits;
  for (int i = 0; i < kWords; ++i) {
    to[i] = (reversed[i] >> kSpare) | (reversed[i + 1] << (64 - kSpare));
  }
}

/// A shift by `amount` bits, split once per evaluation into words and bits.
struct Shift {
  int words;
  int bits;
  explicit Shift(int amount = 0) : words(amount >> 6), bits(amount & 63) {}
};

/// to |= set << shift (towards larger distances); bits beyond the last word are dropped.
inline void OrShiftedUp(const uint64_t* set, Shift shift, uint64_t* to) {
  const uint64_t* from = set - shift.words;
  const int up = shift.bits;
  // (x >> 1) >> (63 - up) is x >> (64 - up), and 0 for up == 0, without an undefined shift.
  for (int i = 0; i < kWords; ++i) to[i] |= (from[i] << up) | ((from[i - 1] >> 1) >> (63 - up));
}

/// to |= set >> shift (towards smaller distances); bits below distance 0 are dropped.
inline void OrShiftedDown(const uint64_t* set, Shift shift, uint64_t* to) {
  const uint64_t* from = set + shift.words;
  const int down = shift.bits;
  for (int i = 0; i < kWords; ++i) {
    to[i] |= (from[i] >> down) | ((from[i + 1] << 1) << (63 - down));
  }
}

inline int CountTrailingZeros(uint64_t x) { return __builtin_ctzll(x); }

}  // namespace

int32_t EvaluateClubSet(GameState& state, int c1, int c2, int c3, int c4, int c5, int c6,
                        int32_t limit) {
  const std::array<int, kClubCount> clubs = {c1, c2, c3, c4, c5, c6};
  // Club values beyond the table can come only from a player file edited by hand; the queue
  // search handles them with the same result.
  for (const int club : clubs) {
    if (club < 1 || club > kMaxDistance) {
      return EvaluateClubSetBaseline(state, c1, c2, c3, c4, c5, c6, limit);
    }
  }
  // Per distinct club: the shift of "distance + club" and of "club - distance" on the
  // reflected set, where that distance d lies at 359 - d.
  std::array<Shift, kClubCount> forward;
  std::array<Shift, kClubCount> backward;
  int distinct = 0;
  for (int k = 0; k < kClubCount; ++k) {
    bool seen = false;
    for (int j = 0; j < k; ++j) seen = seen || clubs[j] == clubs[k];
    if (seen) continue;
    forward[distinct] = Shift(clubs[k]);
    backward[distinct] = Shift(kMaxDistance - clubs[k]);
    ++distinct;
  }

  state.strokeTable = state.strokeTableTemplate;
  int16_t* const table = state.strokeTable.data() - 1;  // table[d] for d = 1..359

  // The hole lengths as a set, with the weight of the outcomes at each length. A length outside
  // the table is never reached and keeps its weight in `unreached` for good.
  uint64_t lengths[kWords] = {};
  std::array<int32_t, kBits> weightAt;  // read only where `lengths` has a bit
  int32_t unreached = 0;
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    for (int k = kOutcomeWeights.first[hole - 1]; k < kOutcomeWeights.first[hole]; ++k) {
      const Outcome& outcome = kOutcomeWeights.outcomes[k];
      const int length = state.holeBases[hole] + outcome.roll;
      unreached += outcome.weight;
      if (length < 1 || length > kMaxDistance) continue;
      const uint64_t bit = uint64_t{1} << (length & 63);
      if ((lengths[length >> 6] & bit) == 0) {
        lengths[length >> 6] |= bit;
        weightAt[length] = 0;
      }
      weightAt[length] += outcome.weight;
    }
  }

  // Distance 0 and the unused bits above 359 count as visited from the start.
  uint64_t visited[kWords] = {1, 0, 0, 0, 0, ~uint64_t{0} << (kBits - 5 * 64)};
  PaddedBits frontier{};
  PaddedBits reflected{};
  uint64_t* const current = frontier.data() + kPad;
  uint64_t* const mirror = reflected.data() + kPad;
  current[0] = 1;  // the hole itself, distance 0
  Reflect(current, mirror);

  // The same passes, stop rules and sums as the queue search: pass L finds exactly the
  // distances whose fewest strokes is L; a non-empty frontier is a queue with entries left.
  int level = 1;
  int32_t sum = 10 * kStrokeUnit;
  int32_t previous = -1;
  bool found = true;
  while (level < NotReached && sum < limit && found) {
    uint64_t next[kWords] = {};
    for (int k = 0; k < distinct; ++k) {
      OrShiftedUp(current, forward[k], next);
      OrShiftedDown(mirror, backward[k], next);
    }
    uint64_t any = 0;
    for (int i = 0; i < kWords; ++i) {
      next[i] &= ~visited[i];
      visited[i] |= next[i];
      any |= next[i];
    }
    found = any != 0;
    const auto stroke = static_cast<int16_t>(level);
    for (int i = 0; i < kWords; ++i) {
      for (uint64_t bits = next[i]; bits != 0; bits &= bits - 1) {
        table[i * 64 + CountTrailingZeros(bits)] = stroke;
      }
      for (uint64_t bits = next[i] & lengths[i]; bits != 0; bits &= bits - 1) {
        unreached -= weightAt[i * 64 + CountTrailingZeros(bits)];
      }
    }
    ++level;
    previous = sum;
    sum += unreached;
    for (int i = 0; i < kWords; ++i) current[i] = next[i];
    Reflect(current, mirror);
  }
  if (sum == previous && sum < limit && !found) return sum;
  return EvaluationCeiling;
}

int32_t EvaluateClubSet(GameState& state, const Clubs& clubs, int32_t limit) {
  return EvaluateClubSet(state, clubs[1], clubs[2], clubs[3], clubs[4], clubs[5], clubs[6], limit);
}

}  // namespace wibo
