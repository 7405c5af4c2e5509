// The dice of the holes, rolled from the random source.
#include "engine/dice.h"

#include <cassert>

#include "base/checked_int.h"
#include "base/cp437_text.h"
#include "engine/outcome_weights.h"

namespace wibo {

int RollDie(RandomSource& random, int n) {
  assert(n >= 1);
  // The largest multiple of n not above 32767; draws from it upwards are rejected so that every
  // face is equally likely. 32767 itself is always rejected.
  const int limit = 32767 - (32767 % n);
  int r = random.Next();
  while (r >= limit) r = random.Next();
  return r % n + 1;
}

void RollHoleLengths(GameState& state, RandomSource& random) {
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    const HoleDice dice = HoleDiceOf(hole);
    int roll = 0;
    for (int die = 0; die < dice.count; ++die) roll += RollDie(random, dice.sides);
    state.holeLengths[hole] = CheckedInt16(state.holeBases[hole] + roll, "Lochlänge"_cp437.c_str());
  }
}

}  // namespace wibo
