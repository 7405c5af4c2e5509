// wibo --pages: the season's pages of the archive written as it stands.
#pragma once

#include <optional>
#include <string>

#include "base/console.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// Opens the game (its lock, both state files loaded), names the archive's files that are left
/// out, and writes the index and every player's page that changed in one change of their own;
/// no other file changes. An archive without a tournament's data gets no pages. A game that is
/// not there is refused with exit code 1.
void WriteArchivePages(Game& game, Console& console, FileSystem& files,
                       const std::optional<std::string>& gameName);

}  // namespace wibo
