#pragma once

#include "base/console.h"
#include "state/game.h"

namespace wibo {

/// " Wann soll der nächste ZAT sein ? "; deadline := "ZAT: " + the answer, cut to 255.
void AskDeadline(GameState& state, Console& console);

}  // namespace wibo
