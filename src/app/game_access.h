#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/console.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// Locks the game for this run when any of its files is there (nothing is created for a name
/// that is no game yet). Another run holding the game ends this one at once, with a message and
/// kGameBusyExitCode. The lock lasts as long as the returned object.
std::unique_ptr<FileLock> LockExistingGame(const GameState& state, Console& console,
                                           FileSystem& files);
/// Locks the game whatever is there, as a new game's set-up needs before it writes. A lock file
/// that another user could have planted (RefusePlantedEntry) is a fatal error.
std::unique_ptr<FileLock> LockGame(const GameState& state, Console& console, FileSystem& files);

/// Finishes a save or an undo of the game that a crash broke off, with a one-line notice, and
/// clears away what a change that never reached its journal left behind.
void FinishInterruptedChange(const GameState& state, Console& console, FileSystem& files);

/// The opening of every run on a game: the banner, the game name (`gameName` when given), the
/// spelling of the game's files, the lock when any of them is there (LockExistingGame), and under
/// that lock the completion of a change that a crash broke off.
std::unique_ptr<FileLock> OpenGame(GameState& state, Console& console, FileSystem& files,
                                   const std::optional<std::string>& gameName);

}  // namespace wibo
