#pragma once

#include <string>
#include <string_view>

#include "base/console.h"
#include "state/file_system.h"
#include "state/game.h"
#include "state/staged_files.h"
#include "state/text_file_reader.h"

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

/// One switch line: "j"/"J" gives true, "n"/"N" false, the rest of the line is skipped. Any other
/// first character writes " Eingabefehler bei j/n-Wert" and a line end to the console and ends
/// the run with exit code 0.
void ReadSwitch(TextFileReader& file, Console& console, bool& field);

/// One switch line: "J" or "N", " (J/N)", then `question` (CP437, beginning with a blank).
void WriteSwitch(std::string& out, bool value, std::string_view question);

/// Writes fileBaseName + ".TUR" as a staged file; it replaces the old one on `staged.Commit()`.
void SaveTournamentFile(const GameState& state, Console& console, StagedFiles& staged);

}  // namespace wibo
