// The question for the next ZAT, which becomes the deadline of the reports.
#pragma once

#include "base/console.h"
#include "state/game.h"

namespace wibo {

/// " Wann soll der nächste ZAT sein ? "; deadline := "ZAT: " + the answer, read in a field of
/// kMaxDeadlineLength characters (together 255).
void AskDeadline(GameState& state, Console& console);

}  // namespace wibo
