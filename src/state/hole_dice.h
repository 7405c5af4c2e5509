// The fixed dice of each hole, which give its lengths around its base.
#pragma once

#include <string_view>

#include "state/game.h"

namespace wibo {

/// The fixed dice kind of one hole: `count` dice with `sides` sides each, named like "2W3".
struct HoleDice {
  int count;
  int sides;
  std::string_view name;

  int SmallestRoll() const { return count; }
  int LargestRoll() const { return count * sides; }
};

/// The dice of hole 1..10.
constexpr HoleDice HoleDiceOf(int hole) {
  constexpr HoleDice kDice[kHoleCount] = {
      {1, 2, "1W2"}, {1, 3, "1W3"}, {1, 4, "1W4"}, {1, 5, "1W5"}, {1, 6, "1W6"},
      {2, 2, "2W2"}, {2, 3, "2W3"}, {2, 4, "2W4"}, {3, 2, "3W2"}, {3, 3, "3W3"}};
  return kDice[hole - 1];
}

}  // namespace wibo
