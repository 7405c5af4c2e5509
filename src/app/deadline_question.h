// The question for the next ZAT, which becomes the deadline of the reports.
#pragma once

#include "base/console.h"
#include "evaluation/move_source.h"
#include "state/game.h"

namespace wibo {

/// " Wann soll der nächste ZAT sein ? "; deadline := "ZAT: " + the answer of `source`, which the
/// dialogue reads in a field of kMaxDeadlineLength characters (together 255).
void AskDeadline(GameState& state, Console& console, MoveSource& source);

}  // namespace wibo
