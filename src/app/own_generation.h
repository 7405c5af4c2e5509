// The frame of the commands between runs (--settings, --players): the game opened and locked,
// the change saved as its own generation, which an undo takes back.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/console.h"
#include "base/cp437_text.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// Opens an existing game for a change between runs (its settings, its players): the banner,
/// the game name, the lock, the completion of a broken-off change, and both state files loaded
/// with their console lines. A game that is not there is refused with exit code 1
/// (RefuseMissingGame), one with a state file missing as by every command
/// (RefuseMissingStateFile).
std::unique_ptr<FileLock> OpenGameForChange(Game& game, Console& console, FileSystem& files,
                                            const std::optional<std::string>& gameName);

/// Saves the change as a generation of its own: the player file from the table, the tournament
/// file with the game's settings (its number, name and bases as loaded), the address file of
/// the game's addresses (StageAddressFile), and every other file of
/// the game unchanged, each with its ".alt" copy, so that --undo takes back exactly this change.
/// Nothing is saved when the lock or the loaded files are no longer in place (FatalError).
void SaveAsOwnGeneration(const Game& game, FileSystem& files, FileLock& lock);

/// The line before the final question of such a change.
inline constexpr Cp437Literal kUndoLostNotice =
    " Danach kann der letzte Lauf nicht mehr mit --undo zurückgenommen werden."_cp437;

}  // namespace wibo
