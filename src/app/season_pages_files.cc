// The season's pages of the archive: made from its data and the game's ranking, compared with
// the files there, and only those that changed staged.
#include "app/season_pages_files.h"

#include <memory>
#include <optional>
#include <set>

#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "ranking/ranking.h"
#include "state/change_checks.h"
#include "state/game_files.h"
#include "state/player_file.h"
#include "state/report_archive.h"
#include "state/season_page_names.h"

namespace wibo {
namespace {

// A report's name inside the archive folder.
std::string InsideArchive(const std::string& fileBaseName, const std::string& path) {
  // The slash at the end keeps a folder whose name merely begins the same way from matching; a
  // path outside the archive folder comes back unchanged.
  const std::string folder = ArchiveFolderName(fileBaseName) + "/";
  return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
}

// A name inside the archive as the system spells it (or will, for a report still to be renamed
// into place): not UTF-8 where the game's files are named in the locale's Latin-1 or in CP437.
std::string SpelledInArchive(FileSystem& files, const std::string& fileBaseName,
                             const std::string& inside) {
  // An empty name stands for a report that isn't there and has to stay empty; otherwise the
  // folder's own path would be looked up.
  if (inside.empty()) return "";
  const std::string path = ArchiveFolderName(fileBaseName) + "/" + inside;
  const std::string spelled = files.SpelledName(path);
  // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole spelling is kept.
  return spelled.substr(spelled.rfind('/') + 1);
}

[[noreturn]] void RefusePage(const std::string& path, Cp437Literal why) {
  throw FatalError("Fataler Fehler: Die Seite \""_cp437 + path + "\" " + why +
                   " Es wurde nichts gespeichert.");
}

}  // namespace

// Nothing is sorted here: places follow the order of the table, so it must already be best first
// for the points chosen.
std::vector<RankedPlayer> RankingForPages(const PlayerTable& table, bool afterRun) {
  std::vector<RankedPlayer> ranking;
  Real before = 0;
  for (int i = 1; i <= table.playerCount; ++i) {
    const PlayerRecord& player = table.players[i];
    const Real points = afterRun ? player.rankingPoints : player.previousRankingPoints;
    // Each player is compared with the one directly before, by unrounded points; rounding applies
    // only to the value handed on. The test for i > 1 also ensures that ranking.back() exists.
    const bool shared = i > 1 && RankingPointsEqual(points, before);
    // A shared place uses up the numbers after it: points 10, 8, 8, 5 give places 1, 2, 2, 4.
    ranking.push_back({player.name, shared ? ranking.back().place : i, RoundHalfEven(points)});
    before = points;
  }
  return ranking;
}

std::vector<SeasonPage> PagesOfSeason(FileSystem& files, const GameState& state,
                                      const Season& season,
                                      const std::vector<RankedPlayer>& ranking,
                                      const TournamentReportLinks* newestReports) {
  SeasonPagesInput input{.gameName = state.gameName,
                         .masterName = state.masterName,
                         .ranking = ranking,
                         .season = &season,
                         .reports = {}};
  const ArchiveListing archive(files, state.fileBaseName);
  for (std::size_t t = 0; t < season.tournaments.size(); ++t) {
    TournamentReportLinks links;
    // Only the last tournament can take the reports passed in: of three, the one at t = 2. Without
    // them it is looked up in the listing like the others.
    if (newestReports != nullptr && t + 1 == season.tournaments.size()) {
      links = *newestReports;
    } else {
      const ArchivedReportNames names =
          LatestArchivedReports(archive, state.fileBaseName, season.tournaments[t].tournamentNo);
      links = {names.text.empty() ? "" : InsideArchive(state.fileBaseName, names.text),
               names.html.empty() ? "" : InsideArchive(state.fileBaseName, names.html)};
    }
    // One entry is added per tournament even when both names are empty, so that reports[t] keeps
    // belonging to tournaments[t].
    input.reports.push_back({SpelledInArchive(files, state.fileBaseName, links.text),
                             SpelledInArchive(files, state.fileBaseName, links.html)});
  }
  return MakeSeasonPages(input);
}

std::vector<SeasonPage> ChangedPages(FileSystem& files, const GameState& state,
                                     std::vector<SeasonPage> pages) {
  std::vector<SeasonPage> changed;
  for (SeasonPage& page : pages) {
    const std::string path = SeasonPagePath(state.fileBaseName, page.name);
    // The program writes its pages itself: nothing written there may land elsewhere, also not
    // through a link that leads nowhere yet.
    if (files.LinkTarget(path)) RefusePage(path, "ist eine Verknüpfung."_cp437);
    if (files.HasEntry(path)) {
      // Ownership is tested before the contents are compared, so a foreign page is refused even if
      // its bytes are already right.
      if (const std::optional<EntryOwnership> foreign =
              ForeignToGame(files, path, PlayerFileName(state), kGroupMayWrite | kOthersMayWrite)) {
        throw FatalError(
            "Fataler Fehler: Die Seite \""_cp437 + path + "\" gehört dem Benutzer \""_cp437 +
            foreign->owner +
            "\" oder darf von anderen geändert werden. Es wurde nichts gespeichert."_cp437);
      }
      if (files.ReadAll(path) == page.bytes) continue;
    }
    // From here on the name field holds the path in the archive, no longer the bare page name;
    // both callers in this file use it that way. A page without a file lands here too.
    changed.push_back({path, std::move(page.bytes)});
  }
  return changed;
}

std::size_t StageChangedPages(FileSystem& files, const GameState& state, Transaction& transaction,
                              std::vector<SeasonPage> pages) {
  // The whole list is checked before the first page is staged, so a refusal leaves the transaction
  // as it was.
  const std::vector<SeasonPage> changed = ChangedPages(files, state, std::move(pages));
  for (const SeasonPage& page : changed) transaction.Stage(page.name, page.bytes);
  return changed.size();
}

// Only works out the change and returns it; no file is written or removed here. The full season
// tells which pages may exist now, the shortened one which of them stay.
PagesOfUndo PagesWithoutTournament(FileSystem& files, const GameState& state,
                                   const std::string& masterName, int takenBack,
                                   const std::string& restoredPlayerFile) {
  const std::string playerFile = PlayerFileName(state);
  const Season all = LoadSeason(files, state.fileBaseName, playerFile);
  Season rest = all;
  // With takenBack 5, tournaments 1 to 4 stay, while 5 and anything numbered higher go.
  std::erase_if(rest.tournaments, [&](const TournamentResults& tournament) {
    return tournament.tournamentNo >= takenBack;
  });
  // The rankings before and after the undo, as the player files hold them.
  const auto rankingOf = [&](const std::optional<std::string>& contents, const std::string& name) {
    if (!contents) return std::vector<RankedPlayer>();
    auto game = std::make_unique<Game>();
    InitGameState(*game);
    // The contents are parsed into a game of their own, so the caller's state is not touched.
    game->table = ParsePlayerFile(*contents, name);
    ComputeRankingPoints(*game, /*before=*/true);
    return RankingForPages(game->table, /*afterRun=*/false);
  };
  std::vector<RankedPlayer> now;
  try {
    now = rankingOf(files.ReadAll(playerFile), playerFile);
  } catch (const FatalError&) {
    // Broken or gone: the pages of the run are still found by its tournament's players.
  }
  // This call stands outside the try: the new pages are built from this ranking, so a FatalError
  // from it goes on to the caller instead of leaving the ranking empty.
  const std::vector<RankedPlayer> restored = rankingOf(restoredPlayerFile, playerFile);

  PagesOfUndo change;
  std::set<std::string> kept;
  if (!rest.tournaments.empty()) {
    // PagesOfSeason takes the master's name from the state, so a copy carries the one passed in.
    GameState named = state;
    named.masterName = masterName;
    for (SeasonPage& page :
         ChangedPages(files, named, PagesOfSeason(files, named, rest, restored))) {
      change.written.emplace_back(page.name, std::move(page.bytes));
    }
    kept.insert(kSeasonIndexName);
    // Every page of the remaining season is kept, not just the rewritten ones; otherwise a page
    // whose bytes stayed the same would be removed below.
    for (const auto& [player, page] : PlayerPagesOf(rest, restored)) kept.insert(page);
  }
  std::vector<std::string> before = {kSeasonIndexName};
  for (const auto& [player, page] : PlayerPagesOf(all, now)) before.push_back(page);
  for (const std::string& page : before) {
    const std::string path = SeasonPagePath(state.fileBaseName, page);
    // If A and B had pages and only A is in the remaining season or the restored ranking, B's page
    // goes while A's and the index stay. With no tournament left, kept is empty and the index goes
    // as well. Names without a file are passed over, and a link is left in place.
    if (kept.count(page) == 0 && files.HasEntry(path) && !files.LinkTarget(path)) {
      change.removed.push_back(path);
    }
  }
  return change;
}

}  // namespace wibo
