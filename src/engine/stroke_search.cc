#include "engine/stroke_search.h"

#include "engine/club_set_evaluation.h"
#include "engine/hole_dice.h"

namespace wibo {
namespace {

// A pass works on the "signed" frontier: bit kZero + d holds distance d and bit kZero - d its
// mirror -d. A ball at d + c stops d short with club c and a ball at c - d flies d past, so both
// are the signed frontier shifted up by c: one shift per club and pass. The frontier lies in
// words 6..17 of 24; the zero words around it serve the shifts of clubs outside 1..359.
constexpr int kWords = 6;
constexpr int kSignedWords = 4 * kWords;
constexpr int kZero = 2 * kWords * 64;  // bit of distance 0 in the signed frontier
/// The clubs that can join two distances of 0..359: c + d or c - d in 1..359 for some d.
constexpr int kLowestClub = 1 - kMaxDistance;
constexpr int kHighestClub = 2 * kMaxDistance;

inline uint64_t ReverseWord(uint64_t x) {
  x = __builtin_bswap64(x);
  x = ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
  x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
  x = ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
  return x;
}

/// Writes the frontier `set` (distances 0..383) into the signed frontier, with its mirror.
inline void MakeSigned(const uint64_t* set, uint64_t* signedSet) {
  // Distance d goes to bit kZero + d, its mirror to bit kZero - d: the 384-bit reversal puts d
  // at 383 - d, one place short of the mirror's place in words 6..11.
  uint64_t carry = 0;
  for (int i = 0; i < kWords; ++i) {
    const uint64_t reversed = ReverseWord(set[kWords - 1 - i]);
    signedSet[kWords + i] = (reversed << 1) | carry;
    carry = reversed >> 63;
    signedSet[2 * kWords + i] = set[i];
  }
}

/// to |= the distances d + c and c - d (d in the frontier) for a club c in kLowestClub..
/// kHighestClub: the signed frontier shifted down by kZero - c, of which only distances 0..383
/// are kept.
inline void OrClubStroke(const uint64_t* signedSet, int club, uint64_t* to) {
  const int shift = kZero - club;
  const uint64_t* from = signedSet + (shift >> 6);
  const int down = shift & 63;
  // (x << 1) << (63 - down) is x << (64 - down), and 0 for down == 0, without an undefined shift.
  for (int i = 0; i < kWords; ++i) {
    to[i] |= (from[i] >> down) | ((from[i + 1] << 1) << (63 - down));
  }
}

}  // namespace

StrokeSearch::StrokeSearch(const HoleBases& bases) {
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    for (int k = kOutcomeWeights.first[hole - 1]; k < kOutcomeWeights.first[hole]; ++k) {
      const Outcome& outcome = kOutcomeWeights.outcomes[k];
      const int length = bases[hole] + outcome.roll;
      // A length outside the table is never reached: its weight stays in every pass's sum.
      if (length < 1 || length > kMaxDistance) continue;
      lengths_[length >> 6] |= uint64_t{1} << (length & 63);
      weightAt_[length] += outcome.weight;
    }
  }
}

int32_t StrokeSearch::Run(const Clubs& clubs, int32_t limit, StrokeTable* table) const {
  // A club of 0 adds no distance, nor does one too far off the table to join two of its
  // distances; a repeated club adds nothing new.
  int distinct[kClubCount];
  int distinctCount = 0;
  for (const int club : clubs) {
    if (club == 0 || club < kLowestClub || club > kHighestClub) continue;
    bool repeated = false;
    for (int k = 0; k < distinctCount; ++k) repeated |= distinct[k] == club;
    if (!repeated) distinct[distinctCount++] = club;
  }
  int16_t* const strokes = table != nullptr ? table->data() - 1 : nullptr;  // strokes[d]

  // Distance 0 and the unused bits above 359 count as visited from the start.
  uint64_t visited[kWords] = {1, 0, 0, 0, 0, ~uint64_t{0} << (kMaxDistance + 1 - 5 * 64)};
  // The first pass starts from the hole, distance 0.
  uint64_t signedFrontier[kSignedWords] = {};
  signedFrontier[kZero >> 6] = 1;
  uint64_t next[kWords];

  // The stop rules of the queue search: pass L finds exactly the distances whose fewest strokes
  // is L, and a non-empty frontier is a queue with entries left to expand.
  int32_t unreached = 10 * kStrokeUnit;
  int level = 1;
  int32_t sum = 10 * kStrokeUnit;
  int32_t previous = -1;
  bool found = true;
  while (level < NotReached && sum < limit && found) {
    for (int i = 0; i < kWords; ++i) next[i] = 0;
    for (int k = 0; k < distinctCount; ++k) OrClubStroke(signedFrontier, distinct[k], next);
    uint64_t any = 0;
    for (int i = 0; i < kWords; ++i) {
      next[i] &= ~visited[i];
      visited[i] |= next[i];
      any |= next[i];
      for (uint64_t bits = next[i] & lengths_[i]; bits != 0; bits &= bits - 1) {
        unreached -= weightAt_[i * 64 + __builtin_ctzll(bits)];
      }
    }
    if (strokes != nullptr) {
      const auto stroke = static_cast<int16_t>(level);
      for (int i = 0; i < kWords; ++i) {
        for (uint64_t bits = next[i]; bits != 0; bits &= bits - 1) {
          strokes[i * 64 + __builtin_ctzll(bits)] = stroke;
        }
      }
    }
    found = any != 0;
    ++level;
    previous = sum;
    sum += unreached;
    MakeSigned(next, signedFrontier);
  }
  if (sum == previous && sum < limit && !found) return sum;
  return EvaluationCeiling;
}

}  // namespace wibo
