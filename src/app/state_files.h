#pragma once

#include <initializer_list>
#include <string>

#include "base/console.h"
#include "report/report_file.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// The contents of an existing file. A missing one writes an empty line, " FILE " + name +
/// " NOT FOUND!" and " PROGRAM TERMINATED", waits for Return and ends the run with exit code 0.
std::string OpenForReading(FileSystem& files, Console& console, const std::string& name);

/// Reads the tournament file into the state, with its console lines. A bad switch line writes
/// " Eingabefehler bei j/n-Wert" and ends the run with exit code 0; a broken file is a fatal
/// error naming file and line.
void LoadTournamentFile(GameState& state, Console& console, FileSystem& files);

/// Reads the player file into the game's table, with its console lines and one "." per record
/// read; a broken file is a fatal error naming file and line, after the dots of the records
/// before it.
void LoadPlayerFile(Game& game, Console& console, FileSystem& files);

/// Saves the player file (one "." per record on the console), the tournament file and the
/// `reports` in one transaction: all are replaced, or on a failure none. Once this returns the
/// run counts as saved.
void SaveStateFiles(const Game& game, Console& console, FileSystem& files,
                    std::initializer_list<const ReportFile*> reports);

}  // namespace wibo
