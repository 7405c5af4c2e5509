#pragma once

#include <optional>
#include <string>

#include "base/console.h"
#include "evaluation/moves_check.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// A moves file as read (its bytes go with the run as NAME.ZUG) and its checked moves.
struct LoadedMoves {
  std::string bytes;
  CheckedMoves moves;
};

/// Reads the moves file `path` (as given, through `plainFiles`, not the game's folder) and
/// checks it against the loaded game. A file that is missing or refused lists every fault on a
/// line of its own and ends the run with exit code 1 before anything is changed.
LoadedMoves LoadMovesFile(const Game& game, Console& console, FileSystem& plainFiles,
                          const std::string& path);

/// The line that says the moves file passed the check.
void ShowMovesFileAccepted(Console& console, const std::string& path, const CheckedMoves& moves);

/// --moves-template: loads the game `gameName` without changing any of its files (no lock, no
/// recovery) and gives the template of the next run's moves: written to `outputFile` through
/// `plainFiles` (which must not exist yet), or into `text`. The console gets only the loading's
/// lines and the messages of a refusal. Returns the exit code.
int RunMovesTemplate(Console& console, FileSystem& files, FileSystem& plainFiles,
                     const std::string& gameName, const std::optional<std::string>& outputFile,
                     std::string& text);

}  // namespace wibo
