// The evaluation of a club set: its expected strokes over the tournament and its stroke table.
#pragma once

#include <cstdint>

#include "engine/outcome_weights.h"
#include "state/game.h"

namespace wibo {

/// 66 strokes x kStrokeUnit: the limit for "no bound of its own" and the result of every
/// evaluation that does not succeed.
constexpr int32_t kEvaluationCeiling = 142560;
static_assert(kEvaluationCeiling == 66 * kStrokeUnit);

/// Fills state.strokeTable with the fewest strokes for every distance 1..359 with the six clubs
/// and returns the expected total strokes over the ten holes of state.holeBases, x 2160, when
/// every length is reachable and the value lies below `limit`; otherwise kEvaluationCeiling.
/// The clubs may hold any value: the search keeps to the distances 0..359, so a club outside
/// 1..359 counts only with the strokes that start and end within them.
int32_t EvaluateClubSet(GameState& state, const Clubs& clubs, int32_t limit);

/// EvaluateClubSet with `table` filled in place of state.strokeTable.
int32_t EvaluateClubSetInto(const GameState& state, const Clubs& clubs, int32_t limit,
                            StrokeTable& table);

/// The value EvaluateClubSet returns, without any table: for a set that is only shown.
int32_t RateClubSet(const GameState& state, const Clubs& clubs, int32_t limit);

}  // namespace wibo
