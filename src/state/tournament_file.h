#pragma once

#include <string>
#include <string_view>

#include "app/console.h"
#include "state/file_system.h"
#include "state/game.h"
#include "state/staged_files.h"

namespace wibo {

/// Reads fileBaseName + ".TUR" into the state, with its console lines.
void LoadTournamentFile(GameState& state, Console& console, FileSystem& files);

/// Parses the tournament file's bytes into the state; `fileName` names the file in errors.
/// A bad switch line writes " Eingabefehler bei j/n-Wert" and ends the run with exit code 0;
/// a broken number or a value the program cannot work with is a fatal error naming file and line.
void ParseTournamentFile(GameState& state, Console& console, std::string_view contents,
                         const std::string& fileName);

/// The file's 20 lines from the state (nextHoleBases on lines 4 to 13).
std::string FormatTournamentFile(const GameState& state);

/// Writes fileBaseName + ".TUR" as a staged file; it replaces the old one on `staged.Commit()`.
void SaveTournamentFile(const GameState& state, Console& console, StagedFiles& staged);

}  // namespace wibo
