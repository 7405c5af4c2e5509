// wibo --players: the game master renames or removes players between runs.
#pragma once

#include <optional>
#include <string>

#include "base/console.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// wibo --players: lists the players in ranking order and lets the game master rename one (by
/// the rules of a newcomer's name) or remove one (as if he had left the game after 10 NMRs in a
/// row), as often as he likes; the changes are saved after a last question as a generation of
/// their own. Nothing is saved without that J.
void ChangePlayers(Game& game, Console& console, FileSystem& files,
                   const std::optional<std::string>& gameName);

}  // namespace wibo
