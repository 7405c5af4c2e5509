// The plain queue search: the oracle of the engine's evaluation and the benchmarks' baseline.
#pragma once

#include <cstdint>

#include "state/game.h"

namespace wibo {

/// The plain queue search for the stroke table and the expected value, step by step as the
/// rule of play reads: the oracle the engine's EvaluateClubSet is checked against, with the
/// same contract, and the baseline of the benchmarks. Takes every value the clubs' type allows.
int32_t EvaluateClubSetBaseline(GameState& state, const Clubs& clubs, int32_t limit);

}  // namespace wibo
