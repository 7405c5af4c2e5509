// The screen of the new ranking after the evaluation.
#pragma once

#include "base/console.h"
#include "state/game.h"

namespace wibo {

/// The top 20 of the new ranking; waits for Return unless in automatic mode.
/// Without `waitsForReturn` (nobody watches a moves run) the Return is shown as if typed.
void ShowRankingScreen(const Game& game, Console& console, bool waitsForReturn = true);

}  // namespace wibo
