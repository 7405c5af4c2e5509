#pragma once

#include "base/console.h"
#include "engine/random_source.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// Banner, game name and the test of the two state files. Returns only when both exist; a
/// refusal or a new game's set-up ends the run (OrderlyEnd).
void StartRun(Game& game, Console& console, FileSystem& files, RandomSource& random);

/// One whole run, from InitGameState to " Programm beendet.". Ends by returning (exit code 0)
/// or by OrderlyEnd / FatalError.
void RunEvaluation(Game& game, Console& console, FileSystem& files, RandomSource& random);

/// Runs the program and turns every end into its exit code; a fatal error's message is
/// written to the console.
int RunProgram(Console& console, FileSystem& files, RandomSource& random);

}  // namespace wibo
