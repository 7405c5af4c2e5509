// The screen of the tournament's results after the evaluation.
#pragma once

#include "base/console.h"
#include "state/game.h"

namespace wibo {

/// The first 20 participants on the screen, then the continue prompt (also in automatic mode).
/// Without `waitsForReturn` (nobody watches a moves run) the Return is shown as if typed.
void ShowResultsScreen(const Game& game, Console& console, bool waitsForReturn = true);

}  // namespace wibo
