// The holes a club set cannot finish, and the warning that names them.
#pragma once

#include <string>
#include <vector>

#include "state/game.h"

namespace wibo {

/// The holes, in ascending order, with a length that their dice can roll on state.holeBases and
/// that the evaluation's stroke search leaves at kNotReached (it cannot finish it, or stops at
/// kEvaluationCeiling first): the holes the set scores 99 on, never empty when its expected
/// value is the ceiling.
std::vector<int> HolesWithUnfinishedLengths(const GameState& state, const Clubs& clubs);

/// " Achtung: nicht jede Länge zu beenden auf Bahn " and the holes as a German list: "7.",
/// "2 und 7.", "2, 4 und 7.". `holes` must not be empty.
std::string FormatUnfinishedHolesWarning(const std::vector<int>& holes);

}  // namespace wibo
