#pragma once

#include <string>

#include "base/console.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// " Partiename: " on the row under the banner, until the answer can name the files of a game
/// (IsAllowedGameName); a refused answer gets a notice on the prompt row, which waits for
/// Return, and the question is asked again on a blanked screen below the banner.
std::string AskGameName(Console& console);

/// Sets fileBaseName: the first characters of gameName, spelled as the game's files on disk
/// spell them, so that every file of the run takes that spelling. Two names in the folder for
/// one file of the game, differing only in their spelling, end the run after Return with a
/// message naming both (exit code 0).
void FindGameFiles(GameState& state, Console& console, FileSystem& files);

}  // namespace wibo
