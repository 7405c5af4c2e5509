// wibo --export: the season of the archive's data files as three CSV files for a spreadsheet.
#pragma once

#include <optional>
#include <string>

#include "base/console.h"
#include "base/encoding.h"
#include "base/system_text.h"
#include "state/file_system.h"

namespace wibo {

/// The names of the export's files (CP437) for the game `fileBaseName`: NAME-Turniere.csv (the
/// results of every tournament), NAME-Rangliste.csv (the ranking after every tournament) and
/// NAME-Spieler.csv (one row per player and tournament).
std::vector<std::string> ExportFileNames(const std::string& fileBaseName);

/// --export: reads the season of the game `gameName` from its archive (LoadSeason) without
/// changing any of its files (no lock, no recovery) and writes the three tables into `folder`
/// (through `plainFiles`, names spelled in `fileNames`; the current folder when not given). Each
/// file is written beside its place and then renamed over it, so that a link in its place is
/// replaced, never followed, and a file there is either the old one or the whole new one. The
/// files the season leaves out are named. A game that is not there, one with a journal left and
/// an archive without data are refused with exit code 1; one with a state file missing gets its
/// lines and exit code 0. Returns the exit code.
int RunExport(Console& console, FileSystem& files, FileSystem& plainFiles,
              const std::string& gameName, const std::optional<SystemText>& folder,
              TextEncoding fileNames);

}  // namespace wibo
