// A die rolled from the random source, and the hole lengths of a tournament rolled with them.
#pragma once

#include "engine/random_source.h"
#include "state/game.h"

namespace wibo {

/// A uniform value in 1..n (n >= 1), by rejection of the top draws.
int RollDie(RandomSource& random, int n);

/// holeLengths[h] := holeBases[h] + the roll of hole h's dice, holes 1 to 10.
void RollHoleLengths(GameState& state, RandomSource& random);

}  // namespace wibo
