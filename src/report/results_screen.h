// The screen of the tournament's results after the evaluation.
#pragma once

#include "base/console.h"
#include "state/game.h"

namespace wibo {

/// The first 20 participants on the screen, then the continue prompt (also in automatic mode).
void ShowResultsScreen(const Game& game, Console& console);

}  // namespace wibo
