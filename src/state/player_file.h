#pragma once

#include <string>
#include <string_view>

#include "base/console.h"
#include "state/file_system.h"
#include "state/game.h"
#include "state/staged_files.h"
#include "state/text_file_reader.h"

namespace wibo {

/// Reads fileBaseName + ".SPI" into the table, with its console lines.
void LoadPlayerFile(Game& game, Console& console, FileSystem& files);

/// Parses the player file's bytes into the table; `fileName` names the file in errors. A broken
/// number, a missing or broken block or a value the program cannot work with is a fatal error
/// naming the file and the line. `console` receives one "." per record.
void ParsePlayerFile(PlayerTable& table, Console& console, std::string_view contents,
                     const std::string& fileName);

/// The header and one block per record of the table.
std::string FormatPlayerFile(const PlayerTable& table);

/// One block of seven lines into `record`, which is reset first; previousRankingPlace :=
/// `position`. A value the program cannot work with is a fatal error naming file and line.
void ReadPlayerRecord(TextFileReader& file, PlayerRecord& record, int position);

/// Appends the seven lines of one block.
void WritePlayerRecord(std::string& out, const PlayerRecord& record);

/// Writes fileBaseName + ".SPI" as a staged file; it replaces the old one on `staged.Commit()`.
void SavePlayerFile(const Game& game, Console& console, StagedFiles& staged);

}  // namespace wibo
