#include "engine/club_set_evaluation.h"

#include "engine/club_set_evaluation_baseline.h"
#include "engine/stroke_search.h"

namespace wibo {

int32_t EvaluateClubSet(GameState& state, int c1, int c2, int c3, int c4, int c5, int c6,
                        int32_t limit) {
  Clubs clubs;
  const int values[kClubCount] = {c1, c2, c3, c4, c5, c6};
  for (int k = 1; k <= kClubCount; ++k) {
    // Values beyond the table can come only from a player file edited by hand (and would not
    // fit the clubs' 16 bits); the queue search handles them with the same result.
    if (values[k - 1] < 1 || values[k - 1] > kMaxDistance) {
      return EvaluateClubSetBaseline(state, c1, c2, c3, c4, c5, c6, limit);
    }
    clubs[k] = static_cast<int16_t>(values[k - 1]);
  }
  state.strokeTable = state.strokeTableTemplate;
  return StrokeSearch(state.holeBases).Run(clubs, limit, &state.strokeTable);
}

int32_t EvaluateClubSet(GameState& state, const Clubs& clubs, int32_t limit) {
  return EvaluateClubSet(state, clubs[1], clubs[2], clubs[3], clubs[4], clubs[5], clubs[6], limit);
}

}  // namespace wibo
