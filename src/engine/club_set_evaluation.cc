// EvaluateClubSet on the stroke search prepared for the state's bases.
#include "engine/club_set_evaluation.h"

#include "engine/stroke_search.h"

namespace wibo {

// The three functions each build a StrokeSearch from the state's bases for a single call and then
// drop it; they differ in where the stroke table goes: into the state, into the caller's table, or
// nowhere.
int32_t EvaluateClubSet(GameState& state, const Clubs& clubs, int32_t limit) {
  return StrokeSearch(state.holeBases)
      .Evaluate(clubs, limit, state.strokeTableTemplate, state.strokeTable);
}

int32_t EvaluateClubSetInto(const GameState& state, const Clubs& clubs, int32_t limit,
                            StrokeTable& table) {
  return StrokeSearch(state.holeBases).Evaluate(clubs, limit, state.strokeTableTemplate, table);
}

int32_t RateClubSet(const GameState& state, const Clubs& clubs, int32_t limit) {
  return StrokeSearch(state.holeBases).Rate(clubs, limit);
}

}  // namespace wibo
