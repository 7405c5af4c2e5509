// wibo --settings: the game master changes the game's settings between runs.
#pragma once

#include <optional>
#include <string>

#include "base/console.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// wibo --settings: shows the game's seven settings (lines 14 to 20 of the tournament file) with
/// their meaning, asks for each in that order (Return keeps a value), shows the result and saves
/// it after a last question as a generation of its own. Nothing is saved without that J.
void ChangeSettings(Game& game, Console& console, FileSystem& files,
                    const std::optional<std::string>& gameName);

}  // namespace wibo
