#include "engine/club_set_evaluation.h"

#include "engine/stroke_search.h"

namespace wibo {

int32_t EvaluateClubSet(GameState& state, const Clubs& clubs, int32_t limit) {
  state.strokeTable = state.strokeTableTemplate;
  return StrokeSearch(state.holeBases).Run(clubs, limit, &state.strokeTable);
}

}  // namespace wibo
