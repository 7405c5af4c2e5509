// The moves file of a run: loaded and checked, checked alone, or written as a template.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/console.h"
#include "base/system_text.h"
#include "base/utf8_text.h"
#include "evaluation/moves_check.h"
#include "state/file_system.h"
#include "state/game.h"
#include "state/system_files.h"

namespace wibo {

/// A moves file as read (its bytes go with the run as NAME.ZUG) and its checked moves.
struct LoadedMoves {
  std::string bytes;
  CheckedMoves moves;
};

/// Reads the moves file `path` (as given, through `plainFiles`, which take the system's names,
/// not through the game's folder) and
/// checks it against the loaded game. A file that is missing or refused lists every fault on a
/// line of its own and ends the run with exit code 1 before anything is changed.
LoadedMoves LoadMovesFile(const Game& game, Console& console, SystemFiles plainFiles,
                          const SystemText& path);

/// The line that says the moves file passed the check.
void ShowMovesFileAccepted(Console& console, const SystemText& path, const CheckedMoves& moves);

/// Loads the game `gameName` for a command that only reads it (--check, --mail-in), changing
/// nothing, ever: no lock file is made (the game is locked only when its lock file is there,
/// and the lock returned, if any, is held while reading) and a save broken off is not finished.
/// A game that is not there, and one with a journal left, are refused with exit code 1
/// (OrderlyEnd); one with a state file missing ends as every command does
/// (RefuseMissingStateFile).
std::unique_ptr<FileLock> LoadGameToRead(Game& game, Console& console, FileSystem& files,
                                         const std::optional<std::string>& gameName);

/// --check: loads the game and checks the moves file `path` (read through `plainFiles`) against
/// it, changing nothing, ever: no lock file is made (the game is locked only when its lock file
/// is there) and a save broken off is not finished. A game that is not there, and one with a
/// journal left, are refused with exit code 1 (OrderlyEnd); one with a state file missing ends as
/// every command does (RefuseMissingStateFile). A faulty file ends as in LoadMovesFile.
void CheckMovesFileOnly(Game& game, Console& console, FileSystem& files, SystemFiles plainFiles,
                        const std::optional<std::string>& gameName, const SystemText& path);

/// --moves-template: loads the game `gameName` without changing any of its files (no lock, no
/// recovery) and gives the template of the next run's moves: written to `outputFile` through
/// `plainFiles` (which must not exist yet), or into `text`. The console gets only the loading's
/// lines and the messages of a refusal; a game that is not there or has a journal left is
/// refused as by CheckMovesFileOnly, one with a state file missing gets its lines and exit code 0
/// without a template. `made`, when given, tells whether the template was written. Returns the
/// exit code.
int RunMovesTemplate(Console& console, FileSystem& files, SystemFiles plainFiles,
                     const std::string& gameName, const std::optional<SystemText>& outputFile,
                     Utf8Text& text, bool* made = nullptr);

}  // namespace wibo
