#pragma once

#include <memory>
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
/// Locks the game whatever is there, as a new game's set-up needs before it writes.
std::unique_ptr<FileLock> LockGame(const GameState& state, Console& console, FileSystem& files);

/// Finishes a save or an undo of the game that a crash broke off, with a one-line notice, and
/// clears away what a change that never reached its journal left behind.
void FinishInterruptedChange(const GameState& state, Console& console, FileSystem& files);

}  // namespace wibo
