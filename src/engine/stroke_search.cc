// The stroke search on bit sets: the passes, the mirror of the frontier, the table's writing.
#include "engine/stroke_search.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/bit_lanes.h"
#include "engine/club_set_evaluation.h"
#include "engine/outcome_weights.h"
#include "engine/simd_lanes.h"

namespace wibo {
namespace {

// Eight entries of the stroke table side by side.
using Shorts = SimdVector<int16_t, 8>;

inline bool Empty(Lanes a, Lanes b, Lanes c) {
  const Lanes any = a | b | c;
  return (any[0] | any[1]) == 0;
}

// Distances 0..383 in six words, of which 0..359 are used.
constexpr int kWords = 6;

// A pass works on the "signed" frontier: bit kZero + d holds distance d and bit kZero - d its
// mirror -d. A ball at d + c stops d short with club c and a ball at c - d flies d past, so both
// are the signed frontier shifted up by c: one shift per club and pass. The frontier lies in
// words 6..17 of 24; the zero words around it serve the shifts of clubs outside 1..359.
constexpr int kSignedWords = 4 * kWords;
constexpr int kZero = 2 * kWords * 64;  // bit of distance 0 in the signed frontier
/// The clubs that can join two distances of 0..359: c + d or c - d in 1..359 for some d.
constexpr int kLowestClub = 1 - kMaxDistance;
constexpr int kHighestClub = 2 * kMaxDistance;
// A pass's three reads of the window from bit kZero - c on stay within the signed frontier.
static_assert(kZero - kHighestClub >= 0);
static_assert((kZero - kLowestClub) / 8 + 16 * 2 + 16 < 8 * kSignedWords);

/// The 128 bits of `x` in reverse order.
inline Lanes Reverse(Lanes x) {
  constexpr uint64_t kMasks[5] = {0x5555555555555555ULL, 0x3333333333333333ULL,
                                  0x0F0F0F0F0F0F0F0FULL, 0x00FF00FF00FF00FFULL,
                                  0x0000FFFF0000FFFFULL};
  for (int stage = 0; stage < 5; ++stage) {
    const int width = 1 << stage;
    const Lanes mask = {kMasks[stage], kMasks[stage]};
    x = ((x >> width) & mask) | ((x & mask) << width);
  }
  x = (x >> 32) | (x << 32);
  return Lanes{x[1], x[0]};
}

/// Writes the frontier (distances 0..383 in three pairs of words) into the signed frontier,
/// with its mirror.
inline void MakeSigned(const Lanes* set, uint64_t* signedSet) {
  // Distance d goes to bit kZero + d, its mirror to bit kZero - d: the 384-bit reversal puts d
  // at 383 - d, one place short of the mirror's place in words 6..11.
  uint64_t carry = 0;
  for (int i = 0; i < 3; ++i) {
    const Lanes reversed = Reverse(set[2 - i]);
    const Lanes tops = reversed >> 63;
    const Lanes shifted = (reversed << 1) | Lanes{carry, tops[0]};
    carry = tops[1];
    StoreLanes(signedSet + kWords + 2 * i, shifted);
    StoreLanes(signedSet + 2 * kWords + 2 * i, set[i]);
  }
}

/// For every hole, the weights of the sets of its outcomes: weights[start[h - 1] + m] is the
/// weight of the outcomes of hole h whose bits are set in m (bit 0 the smallest roll).
struct RunWeightTable {
  std::array<int, kHoleCount + 1> start{};
  std::array<int32_t, 512> weights{};
};

constexpr RunWeightTable ComputeRunWeights() {
  RunWeightTable table;
  int next = 0;
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    const int first = kOutcomeWeights.first[hole - 1];
    const int count = kOutcomeWeights.first[hole] - first;
    table.start[hole - 1] = next;
    for (int m = 0; m < (1 << count); ++m) {
      int32_t weight = 0;
      for (int i = 0; i < count; ++i) {
        if ((m >> i) & 1) weight += kOutcomeWeights.outcomes[first + i].weight;
      }
      table.weights[next + m] = weight;
    }
    next += 1 << count;
  }
  table.start[kHoleCount] = next;
  return table;
}
constexpr RunWeightTable kRunWeights = ComputeRunWeights();
static_assert(kRunWeights.start[kHoleCount] <= 512);

/// kSpread[b]: eight stroke counts of 0 or 1, count i being bit i of b.
constexpr std::array<std::array<int16_t, 8>, 256> ComputeSpread() {
  std::array<std::array<int16_t, 8>, 256> spread{};
  for (int b = 0; b < 256; ++b) {
    for (int i = 0; i < 8; ++i) spread[b][i] = static_cast<int16_t>((b >> i) & 1);
  }
  return spread;
}
alignas(16) constexpr std::array<std::array<int16_t, 8>, 256> kSpread = ComputeSpread();

/// planes[k]: the distances whose fewest strokes has bit k set.
using Planes = uint64_t[7][kWords];

/// Eight entries of the table from distance 8 `group` on: the stroke counts whose bits stand
/// in byte `group` of the first kPlanes planes, and, with kSomeUnreached, `unreached` where
/// there are none.
template <int kPlanes, bool kSomeUnreached>
inline Shorts TableGroup(const Planes& planes, int group, const int16_t* unreached) {
  Shorts strokes{};
  for (int k = 0; k < kPlanes; ++k) {
    strokes |= LoadSimd<Shorts>(&kSpread[reinterpret_cast<const unsigned char*>(planes[k])[group]])
               << k;
  }
  if constexpr (kSomeUnreached) strokes |= LoadSimd<Shorts>(unreached) & (strokes == Shorts{});
  return strokes;
}

/// Fills the table (to[d - 1] for d = 1..359) from the planes, from[d - 1] where a distance has
/// none.
template <int kPlanes, bool kSomeUnreached>
void FillTable(const Planes& planes, const int16_t* from, int16_t* to) {
  // Distance 0 has no entry.
  alignas(16) int16_t first[8] = {};
  std::memcpy(first + 1, from, 7 * sizeof(int16_t));
  const Shorts chosen = TableGroup<kPlanes, true>(planes, 0, first);
  std::memcpy(first, &chosen, sizeof first);
  std::memcpy(to, first + 1, 7 * sizeof(int16_t));
  for (int group = 1; group < (kMaxDistance + 1) / 8; ++group) {
    const Shorts entries = TableGroup<kPlanes, kSomeUnreached>(planes, group, from + 8 * group - 1);
    std::memcpy(to + 8 * group - 1, &entries, sizeof entries);
  }
}

/// The same for the number of planes in use, 0..7.
template <bool kSomeUnreached>
void FillTable(int planeCount, const Planes& planes, const int16_t* from, int16_t* to) {
  switch (planeCount) {
    case 0:
      return FillTable<0, kSomeUnreached>(planes, from, to);
    case 1:
      return FillTable<1, kSomeUnreached>(planes, from, to);
    case 2:
      return FillTable<2, kSomeUnreached>(planes, from, to);
    case 3:
      return FillTable<3, kSomeUnreached>(planes, from, to);
    case 4:
      return FillTable<4, kSomeUnreached>(planes, from, to);
    case 5:
      return FillTable<5, kSomeUnreached>(planes, from, to);
    case 6:
      return FillTable<6, kSomeUnreached>(planes, from, to);
    default:
      return FillTable<7, kSomeUnreached>(planes, from, to);
  }
}

/// The signed frontier and the windows on it through which the six clubs' strokes are read.
struct ClubWindows {
  // A pass reads the signed frontier from bit kZero - c on for each club c.
  alignas(16) uint64_t signedFrontier[kSignedWords] = {};
  BitWindow windows[kClubCount];
};

/// Aims the windows of `strokes` at the signed frontier, one per club.
inline void AimWindows(const Clubs& clubs, ClubWindows& strokes) {
  // A club too far off the table to join two of its distances adds no distance; it is read as
  // a club of 0, which adds none either (a repeated club adds nothing new, but costs less than
  // looking for it).
  for (int k = 0; k < kClubCount; ++k) {
    const int club = clubs[k + 1];
    strokes.windows[k] = BitWindow(strokes.signedFrontier,
                                   kZero - (club < kLowestClub || club > kHighestClub ? 0 : club));
  }
}

/// Replaces `distances`, the new ones of pass `level` - 1, by those one stroke from them (from
/// the hole, distance 0, in the first pass).
inline void ReachByOneStroke(int level, ClubWindows& strokes, Lanes* distances) {
  if (level == 1)
    strokes.signedFrontier[kZero >> 6] = 1;
  else
    MakeSigned(distances, strokes.signedFrontier);
  for (int i = 0; i < 3; ++i) distances[i] = Lanes{};
  for (const BitWindow& window : strokes.windows) {
    for (int i = 0; i < 3; ++i) distances[i] |= window.Read(i);
  }
}

/// The distances visited so far and the new ones of the last pass.
struct Distances {
  // Distance 0 and the unused bits above 359 count as visited from the start.
  Lanes visited[3] = {{1, 0}, {0, 0}, {0, ~uint64_t{0} << (kMaxDistance + 1 - 5 * 64)}};
  Lanes fresh[3] = {};

  /// Keeps of the distances reached those not visited before; returns whether there are any.
  bool KeepUnvisited() {
    for (int i = 0; i < 3; ++i) {
      fresh[i] &= ~visited[i];
      visited[i] |= fresh[i];
    }
    return !Empty(fresh[0], fresh[1], fresh[2]);
  }
  bool AllVisited() const { return Empty(~visited[0], ~visited[1], ~visited[2]); }
};

/// The running sum of the search and the stop rules of the queue search: pass L finds exactly
/// the distances whose fewest strokes is L, and a non-empty frontier is a queue with entries left
/// to expand.
class RunningSum {
 public:
  int Level() const { return level_; }
  bool NextPassRuns(int32_t limit) const { return level_ < kNotReached && sum_ < limit; }

  /// Ends the current pass, which reached hole lengths of weight `reached`.
  void EndPass(int32_t reached) {
    unreachedWeight_ -= reached;
    ++level_;
    previous_ = sum_;
    sum_ += unreachedWeight_;
  }

  /// The value when the search has stopped: the sum, when the last pass found no distance and
  /// added nothing and the sum lies below the limit, otherwise kEvaluationCeiling.
  int32_t Result(int32_t limit, bool found) const {
    return sum_ == previous_ && sum_ < limit && !found ? sum_ : kEvaluationCeiling;
  }

 private:
  int32_t unreachedWeight_ = 10 * kStrokeUnit;
  int level_ = 1;
  int32_t sum_ = 10 * kStrokeUnit;
  int32_t previous_ = -1;
};

/// The new distances of each pass, kept for the stroke table: at[L] holds the distances whose
/// fewest strokes is L.
template <int kLevels>
struct DistancesByStrokes {
  Lanes at[kLevels][3];
  int lastFound = 0;

  /// Keeps the new distances of pass `level`; `any` says whether there are any.
  void Record(int level, const Lanes* found, bool any) {
    for (int i = 0; i < 3; ++i) at[level][i] = found[i];
    if (any) lastFound = level;
  }
};

/// Writes the stroke counts of `byStrokes` into bit planes: planes[k] holds the distances whose
/// fewest strokes has bit k set. Returns the number of planes in use.
template <int kLevels>
int MakePlanes(const DistancesByStrokes<kLevels>& byStrokes, Planes& planes) {
  for (int stroke = 1; stroke <= byStrokes.lastFound; ++stroke) {
    for (unsigned bits = stroke; bits != 0; bits &= bits - 1) {
      uint64_t* const plane = planes[std::countr_zero(bits)];
      for (int i = 0; i < 3; ++i)
        StoreLanes(plane + 2 * i, LoadLanes(plane + 2 * i) | byStrokes.at[stroke][i]);
    }
  }
  return std::bit_width(static_cast<unsigned>(byStrokes.lastFound));
}

/// Fills `table` with the fewest strokes of `byStrokes`, and `unreached`'s entry for the
/// distances without one.
template <int kLevels>
void WriteTable(const DistancesByStrokes<kLevels>& byStrokes, bool allFound,
                const StrokeTable& unreached, StrokeTable& table) {
  alignas(16) Planes planes = {};
  const int planeCount = MakePlanes(byStrokes, planes);
  // With every distance found no entry of `unreached` is left.
  if (allFound)
    FillTable<false>(planeCount, planes, unreached.data(), table.data());
  else
    FillTable<true>(planeCount, planes, unreached.data(), table.data());
}

}  // namespace

StrokeSearch::StrokeSearch(const HoleBases& bases) {
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    const int first = kOutcomeWeights.first[hole - 1];
    const int count = kOutcomeWeights.first[hole] - first;
    const int smallest = bases[hole] + kOutcomeWeights.outcomes[first].roll;
    // The outcomes low..high - 1 give lengths within the table; a length outside it is never
    // reached, and its weight stays in every pass's sum.
    const int low = std::clamp(1 - smallest, 0, count);
    const int high = std::clamp(kMaxDistance + 1 - smallest, low, count);
    // The hole's outcome i at bit i of the bits read: the distance set's bit b is bit 64 + b of
    // the words read, after a zero word.
    const int bit = std::clamp(64 + smallest, 0, 64 * (kWords + 1));
    HoleRun& run = runs_[hole - 1];
    run.byte = bit >> 3;
    run.shift = bit & 7;
    run.mask = ((1u << (high - low)) - 1) << low;
  }
}

int32_t StrokeSearch::Evaluate(const Clubs& clubs, int32_t limit, const StrokeTable& unreached,
                               StrokeTable& table) const {
  return Search<true>(clubs, limit, &unreached, &table);
}

int32_t StrokeSearch::Rate(const Clubs& clubs, int32_t limit) const {
  return Search<false>(clubs, limit, nullptr, nullptr);
}

int32_t StrokeSearch::ReachedWeight(const uint64_t* words) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(words);
  int32_t weight = 0;
  for (int h = 0; h < kHoleCount; ++h) {
    const HoleRun& run = runs_[h];
    uint32_t bits;
    std::memcpy(&bits, bytes + run.byte, sizeof bits);
    weight += kRunWeights.weights[kRunWeights.start[h] + ((bits >> run.shift) & run.mask)];
  }
  return weight;
}

template <bool kWithTable>
int32_t StrokeSearch::Search(const Clubs& clubs, int32_t limit, const StrokeTable* unreached,
                             StrokeTable* table) const {
  ClubWindows strokes;
  AimWindows(clubs, strokes);
  Distances distances;
  // The new distances as words for the reads of the holes' lengths, after a zero word and with a
  // spare one.
  alignas(16) uint64_t words[kWords + 2] = {};
  RunningSum running;
  DistancesByStrokes<kWithTable ? kNotReached : 1> byStrokes;
  bool found = true;
  while (running.NextPassRuns(limit) && found) {
    ReachByOneStroke(running.Level(), strokes, distances.fresh);
    found = distances.KeepUnvisited();
    for (int i = 0; i < 3; ++i) StoreLanes(words + 1 + 2 * i, distances.fresh[i]);
    if constexpr (kWithTable) byStrokes.Record(running.Level(), distances.fresh, found);
    running.EndPass(ReachedWeight(words));
    if (distances.AllVisited()) {
      // Every distance is found: the next pass, if it runs, finds none and leaves the weight as
      // it is.
      if (running.NextPassRuns(limit)) {
        running.EndPass(0);
        found = false;
      }
      break;
    }
  }
  if constexpr (kWithTable) WriteTable(byStrokes, distances.AllVisited(), *unreached, *table);
  return running.Result(limit, found);
}

}  // namespace wibo
