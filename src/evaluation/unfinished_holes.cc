// The holes a newcomer's set scores 99 on, and the warning that names them.
#include "evaluation/unfinished_holes.h"

#include "base/cp437_text.h"
#include "base/number_format.h"
#include "engine/club_set_evaluation.h"
#include "state/hole_dice.h"

namespace wibo {

std::vector<int> HolesWithUnfinishedLengths(const GameState& state, const Clubs& clubs) {
  // The search of the evaluation, with its ceiling: a length it has not reached when it stops
  // scores 99 there, whether the set could finish it in more strokes or not at all.
  StrokeTable table;
  EvaluateClubSetInto(state, clubs, kEvaluationCeiling, table);
  std::vector<int> holes;
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    const HoleDice dice = HoleDiceOf(hole);
    for (int roll = dice.SmallestRoll(); roll <= dice.LargestRoll(); ++roll) {
      const int length = state.holeBases[hole] + roll;
      // A length beyond the table is scored as not reached too.
      if (length < 1 || length > kMaxDistance || table[length] == kNotReached) {
        holes.push_back(hole);
        break;
      }
    }
  }
  return holes;
}

std::string FormatUnfinishedHolesWarning(const std::vector<int>& holes) {
  std::string line = " Achtung: nicht jede Länge zu beenden auf Bahn "_cp437;
  for (std::size_t i = 0; i < holes.size(); ++i) {
    if (i > 0) line += i + 1 == holes.size() ? " und " : ", ";
    line += FormatInt(holes[i]);
  }
  return line + ".";
}

}  // namespace wibo
