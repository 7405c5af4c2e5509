#pragma once

#include <cstdint>

#include "state/game.h"

namespace wibo {

/// The plain queue search for the stroke table and the expected value: the same contract as
/// EvaluateClubSet, and the reference the fast search is checked against.
int32_t EvaluateClubSetBaseline(GameState& state, int c1, int c2, int c3, int c4, int c5, int c6,
                                int32_t limit);
int32_t EvaluateClubSetBaseline(GameState& state, const Clubs& clubs, int32_t limit);

}  // namespace wibo
