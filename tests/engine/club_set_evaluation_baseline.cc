// The plain queue search, step by step as the rule of play reads.
#include "engine/club_set_evaluation_baseline.h"

#include <array>

#include "engine/club_set_evaluation.h"
#include "engine/outcome_weights.h"

namespace wibo {
namespace {

/// The weight of the hole lengths that the table does not (yet) reach. A length outside the
/// table (a base edited by hand) can never be reached and always counts.
int32_t UnreachedWeight(const GameState& state) {
  int32_t weight = 0;
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    for (int k = kOutcomeWeights.first[hole - 1]; k < kOutcomeWeights.first[hole]; ++k) {
      const Outcome& outcome = kOutcomeWeights.outcomes[k];
      const int length = state.holeBases[hole] + outcome.roll;
      if (length < 1 || length > kMaxDistance || state.strokeTable[length] == kNotReached) {
        weight += outcome.weight;
      }
    }
  }
  return weight;
}

}  // namespace

int32_t EvaluateClubSetBaseline(GameState& state, const Clubs& clubs, int32_t limit) {
  state.strokeTable = state.strokeTableTemplate;

  // Breadth-first search backwards from the hole: the distances found in pass `level` are those
  // whose fewest strokes is `level`.
  std::array<int, kMaxDistance + 1> queue;
  queue[0] = 0;
  int head = 0;
  int tail = 1;
  int level = 1;
  int32_t sum = 10 * kStrokeUnit;  // Every hole takes at least one stroke.
  int32_t previous = -1;
  while (level < kNotReached && sum < limit && tail > head) {
    const int levelEnd = tail;
    for (int position = head; position < levelEnd; ++position) {
      const int distance = queue[position];
      for (const int club : clubs) {
        // Stopping `distance` short of the hole, then flying `distance` past it.
        for (const int from : {club + distance, club - distance}) {
          if (from >= 1 && from <= kMaxDistance && state.strokeTable[from] == kNotReached) {
            state.strokeTable[from] = static_cast<int16_t>(level);
            queue[tail++] = from;
          }
        }
      }
    }
    ++level;
    head = levelEnd;
    previous = sum;
    // After pass L the sum is 2160 x the sum over the holes of P(strokes > j), j = 0..L.
    sum += UnreachedWeight(state);
  }
  if (sum == previous && sum < limit && tail == head) return sum;
  return kEvaluationCeiling;
}

}  // namespace wibo
