// The season's pages of the archive as a change of the game's files writes them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "report/season_pages.h"
#include "state/file_system.h"
#include "state/game.h"
#include "state/season_data.h"
#include "state/transaction.h"

namespace wibo {

/// The table's ranking for the pages, best first: with `afterRun` the points of the run,
/// otherwise those the table was loaded with (previousRankingPoints). Equal points share a place.
std::vector<RankedPlayer> RankingForPages(const PlayerTable& table, bool afterRun);

/// The pages of `season` with the game's names, `ranking` and the archive's reports of each
/// tournament (LatestArchivedReports; for the last one `newestReports` where given, the reports a
/// run stages with its pages, named in CP437 inside the archive folder).
std::vector<SeasonPage> PagesOfSeason(FileSystem& files, const GameState& state,
                                      const Season& season,
                                      const std::vector<RankedPlayer>& ranking,
                                      const TournamentReportLinks* newestReports = nullptr);

/// The pages whose file in the archive does not hold their bytes already, each as its path and
/// bytes: a page that is the same is not written again. A page file that is a link, or another
/// user's where others may write, is refused (FatalError, nothing saved).
std::vector<SeasonPage> ChangedPages(FileSystem& files, const GameState& state,
                                     std::vector<SeasonPage> pages);

/// Stages ChangedPages in `transaction`; returns how many.
std::size_t StageChangedPages(FileSystem& files, const GameState& state, Transaction& transaction,
                              std::vector<SeasonPage> pages);

/// What an undo does to the season's pages: the pages without the tournament it takes back
/// (`takenBack`, the newest), made from the data before it and the ranking of the player file it
/// puts back (`restoredPlayerFile`), where they changed; the pages of players who came with that
/// tournament go. With no tournament left every page goes, as none was there before.
struct PagesOfUndo {
  std::vector<std::string> removed;
  std::vector<std::pair<std::string, std::string>> written;
};
PagesOfUndo PagesWithoutTournament(FileSystem& files, const GameState& state,
                                   const std::string& masterName, int takenBack,
                                   const std::string& restoredPlayerFile);

}  // namespace wibo
