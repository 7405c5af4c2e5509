#include "evaluation/unfinished_holes.h"

#include <cstdint>
#include <limits>

#include "base/cp437.h"
#include "base/number_format.h"
#include "engine/club_set_evaluation.h"
#include "state/hole_dice.h"

namespace wibo {

std::vector<int> HolesWithUnfinishedLengths(GameState& state, const Clubs& clubs) {
  // Without a limit the search goes on until no further distance can be reached, so the table
  // tells every distance the set cannot finish (or not below kNotReached strokes).
  EvaluateClubSet(state, clubs, std::numeric_limits<int32_t>::max());
  std::vector<int> holes;
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    const HoleDice dice = HoleDiceOf(hole);
    for (int roll = dice.SmallestRoll(); roll <= dice.LargestRoll(); ++roll) {
      const int length = state.holeBases[hole] + roll;
      // A length beyond the table is scored as not reached too.
      if (length < 1 || length > kMaxDistance || state.strokeTable[length] == kNotReached) {
        holes.push_back(hole);
        break;
      }
    }
  }
  return holes;
}

std::string FormatUnfinishedHolesWarning(const std::vector<int>& holes) {
  std::string line = Cp437(" Achtung: nicht jede Länge zu beenden auf Bahn ");
  for (std::size_t i = 0; i < holes.size(); ++i) {
    if (i > 0) line += i + 1 == holes.size() ? " und " : ", ";
    line += FormatInt(holes[i]);
  }
  return line + ".";
}

}  // namespace wibo
