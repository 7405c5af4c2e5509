// The start screen: the banner, the game's name and the game's files found in the folder.
#pragma once

#include <optional>
#include <string>

#include "base/console.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// Clears the screen and shows the program's banner.
void ShowBanner(Console& console);

/// " Partiename: " and the game name (gameName, fileBaseName). A name given on the command line
/// (CP437) stands there as if typed. A name that cannot name the files of a game
/// (IsAllowedGameName) gets a notice on the prompt row, which waits for Return, and the
/// question is asked again on a blanked screen below the banner.
void AskGameName(GameState& state, Console& console, const std::optional<std::string>& given);

/// Spells fileBaseName as the game's files on disk spell it, so that every file of the run
/// takes that spelling. Two names in the folder for one file of the game, differing only in
/// their spelling, end the run after Return with a message naming both (exit code 0).
void TakeSpellingOfGameFiles(GameState& state, Console& console, FileSystem& files);

}  // namespace wibo
