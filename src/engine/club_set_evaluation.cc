#include "engine/club_set_evaluation.h"

#include "engine/club_set_evaluation_baseline.h"

namespace wibo {

int32_t EvaluateClubSet(GameState& state, int c1, int c2, int c3, int c4, int c5, int c6,
                        int32_t limit) {
  return EvaluateClubSetBaseline(state, c1, c2, c3, c4, c5, c6, limit);
}

int32_t EvaluateClubSet(GameState& state, const Clubs& clubs, int32_t limit) {
  return EvaluateClubSet(state, clubs[1], clubs[2], clubs[3], clubs[4], clubs[5], clubs[6], limit);
}

}  // namespace wibo
