#pragma once

#include <optional>
#include <string>

#include "base/console.h"
#include "state/game.h"

namespace wibo {

/// Clears the screen and shows the program's banner.
void ShowBanner(Console& console);

/// " Partiename: " and the game name (gameName, fileBaseName). A name given on the command line
/// (CP437) stands there as if typed.
void AskGameName(GameState& state, Console& console, const std::optional<std::string>& given);

}  // namespace wibo
