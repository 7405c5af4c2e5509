#pragma once

#include <cstdint>

#include "state/game.h"

namespace wibo {

/// 66 strokes x 2160: the limit for "no bound of its own" and the result of every evaluation
/// that does not succeed.
constexpr int32_t EvaluationCeiling = 142560;
/// The stroke table's mark of a distance that was not reached.
constexpr int16_t NotReached = 99;

/// Fills state.strokeTable with the fewest strokes for every distance 1..359 with the clubs
/// c1..c6 and returns the expected total strokes over the ten holes of state.holeBases, x 2160,
/// when every length is reachable and the value lies below `limit`; otherwise EvaluationCeiling.
int32_t EvaluateClubSet(GameState& state, int c1, int c2, int c3, int c4, int c5, int c6,
                        int32_t limit);
int32_t EvaluateClubSet(GameState& state, const Clubs& clubs, int32_t limit);

}  // namespace wibo
