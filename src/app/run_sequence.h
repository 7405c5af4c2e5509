// A whole run of the program on a console, a file system and a random source.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/console.h"
#include "base/system_text.h"
#include "engine/random_source.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// What the command line asked of a run.
struct ProgramRequest {
  /// Put the files of the run before back instead of evaluating.
  bool undo = false;
  /// Change the game's settings between runs instead of evaluating.
  bool settings = false;
  /// Rename or remove players between runs instead of evaluating.
  bool players = false;
  /// The game name given on the command line (CP437); without one it is asked for.
  std::optional<std::string> gameName;
  /// The path of a moves file: its moves are answered instead of asked for.
  std::optional<SystemText> movesFile;
  /// Only check the moves file against the game, changing no file (CheckMovesFileOnly).
  bool checkOnly = false;
  /// Reads the moves file by its path as given; the game's file system when null.
  FileSystem* plainFiles = nullptr;
};

/// Banner, game name, the game's lock, the completion of a change a crash broke off, and the
/// test of the two state files. Returns the lock only when both files exist; a refusal or a new
/// game's set-up ends the run (OrderlyEnd).
std::unique_ptr<FileLock> StartRun(Game& game, Console& console, FileSystem& files,
                                   RandomSource& random,
                                   const std::optional<std::string>& gameName);

/// One whole run, from InitGameState to " Programm beendet.", or with checkOnly only the check
/// of the moves file. Ends by returning (exit code 0) or by OrderlyEnd / FatalError.
void RunEvaluation(Game& game, Console& console, FileSystem& files, RandomSource& random,
                   const ProgramRequest& request);

/// Runs the program and turns every end into its exit code; a fatal error's message is
/// written to the console.
int RunProgram(Console& console, FileSystem& files, RandomSource& random,
               const ProgramRequest& request = {});

}  // namespace wibo
