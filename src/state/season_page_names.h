// The file names of the season's pages in the archive, safe whatever a player is called.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "state/file_system.h"

namespace wibo {

/// The season's index in the archive folder.
inline constexpr char kSeasonIndexName[] = "index.html";

/// The page file of every player in `names` (CP437, in the order they first appear, oldest
/// first): "spieler-" + his name in lower-case ASCII letters and digits (umlauts spelled out,
/// every other run of characters one "-"), with "-2", "-3", ... where that form is taken
/// already. A name never chooses a path: no "/", no "..", no name that differs from another
/// only in case, no device name of Windows (every name starts "spieler"). The same names in the
/// same order give the same files, so a page keeps its name from run to run.
std::map<std::string, std::string> PlayerPageNames(const std::vector<std::string>& names);

/// True when `name` (a file name inside the archive folder, any case) is one of the season's
/// pages: the index or a player's page.
bool IsSeasonPageFileName(const std::string& name);

/// True when `name` (a path inside the game's folder, any case) is one of the season's pages in
/// the archive of the game `fileBaseName`.
bool IsSeasonPagePath(std::string_view name, std::string_view fileBaseName);

/// The staged pages (".neu") that a change broken off before its journal left in the archive of
/// the game `fileBaseName`: the index's and those of the players named `playerNames` (CP437),
/// under any of the names PlayerPageNames can have given them, and any other page's that the
/// folder's listing shows.
std::vector<std::string> StagedSeasonPages(FileSystem& files, std::string_view fileBaseName,
                                           const std::vector<std::string>& playerNames);

/// The path of the season's page `pageName` in the archive of the game `fileBaseName`.
std::string SeasonPagePath(std::string_view fileBaseName, std::string_view pageName);

}  // namespace wibo
