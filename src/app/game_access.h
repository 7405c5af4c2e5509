// A run's way into an existing game: the lock, the completion of a broken-off change, the
// refusals of a missing or unreadable state file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

/// Locks the game only when its lock file is there already, for a command that changes no file
/// (--check): nothing is created, and another run holding the game ends this one as in
/// LockGame. Nothing when there is no lock file, or a link in its place.
std::unique_ptr<FileLock> LockWithoutChange(const GameState& state, Console& console,
                                            FileSystem& files);

/// The lines of a command that reads the game only, when the last save was broken off: only a
/// start of the game (the command they name) finishes it.
void ShowChangeBrokenOff(const GameState& state, Console& console);

/// The lines that name the state file of `extension` as missing: the name as typed and the file
/// looked for, then " Das Programm wird abgebrochen.".
void ShowMissingStateFile(const GameState& state, Console& console, std::string_view extension);

/// A state file that is there but cannot be read (no right to, a link in a loop) is a fatal
/// error that names it and the system's reason (" kann nicht gelesen werden"), before any other
/// test of the game's files could name it otherwise.
void RefuseUnreadableStateFiles(const GameState& state, FileSystem& files);

/// A command on a game that is not there (neither state file), where no new game is offered:
/// " Die Partie "NAME" gibt es hier nicht.", exit code 1.
[[noreturn]] void RefuseMissingGame(const GameState& state, Console& console);

/// A game name longer than the files' names: which files the command opens.
void ShowOpenedFiles(const GameState& state, Console& console);

/// A game with one of its two state files missing ends every command alike: the lines of
/// ShowMissingStateFile, a Return, and exit code 0.
[[noreturn]] void RefuseMissingStateFile(const GameState& state, Console& console,
                                         std::string_view extension);

/// Which of the game's two state files are there. A file that is there but cannot be read
/// counts as there: loading it says why it fails.
struct StateFilesThere {
  bool playerFile = false;
  bool tournamentFile = false;
  bool Both() const { return playerFile && tournamentFile; }
  bool Neither() const { return !playerFile && !tournamentFile; }
  /// The extension of the missing one of the two; only with exactly one there.
  std::string_view MissingExtension() const;
};
StateFilesThere LookForStateFiles(const GameState& state, FileSystem& files);

/// With exactly one of the two state files there, RefuseMissingStateFile for the other;
/// otherwise returns.
void RefuseOneStateFile(const GameState& state, Console& console, const StateFilesThere& there);

/// Finishes a save or an undo of the game that a crash broke off, with a one-line notice, and
/// clears away what a change that never reached its journal left behind.
void FinishInterruptedChange(const GameState& state, Console& console, FileSystem& files);

/// The opening of every run on a game: the banner, the game name (`gameName` when given), the
/// spelling of the game's files, the lock when any of them is there (LockExistingGame), and under
/// that lock the completion of a change that a crash broke off.
std::unique_ptr<FileLock> OpenGame(GameState& state, Console& console, FileSystem& files,
                                   const std::optional<std::string>& gameName);

}  // namespace wibo
