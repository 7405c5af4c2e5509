// wibo --pages: the index and the players' pages made from the archive's data and the ranking of
// the player file, and written in one change where they differ from the files there.
#include "app/pages_command.h"

#include "app/own_generation.h"
#include "app/season_pages_files.h"
#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/wrapped_text.h"
#include "ranking/ranking.h"
#include "state/player_file.h"
#include "state/report_archive.h"
#include "state/season_data.h"
#include "state/transaction.h"

namespace wibo {

// Rebuilds the archive's pages from the season data and the current ranking, under a lock held
// until the function returns. Pages are first made in memory, then compared with the files there,
// and only those that differ are staged. Without tournaments or differences it returns before the
// commit, so no page is written.
void WriteArchivePages(Game& game, Console& console, FileSystem& files,
                       const std::optional<std::string>& gameName) {
  const std::unique_ptr<FileLock> lock = OpenGameForChange(game, console, files, gameName);
  const GameState& state = game.state;
  RefuseUnusableArchive(files, state.fileBaseName, PlayerFileName(state));
  // Must come before RankingForPages, which reads the table. No run has taken place here, hence
  // before=true and afterRun=false.
  ComputeRankingPoints(game, /*before=*/true);
  const Season season = LoadSeason(files, state.fileBaseName, PlayerFileName(state));
  WriteLine(console, "");
  // Missing files are only reported; the pages are still made from the tournaments that could be
  // loaded.
  if (!season.notices.empty()) {
    WriteLine(console, " Diese Dateien des Archivs fehlen in den Seiten:");
    for (const std::string& notice : season.notices) WriteMessage(console, " " + notice, "   ");
  }
  if (season.tournaments.empty()) {
    WriteLine(console,
              " Im Archiv ist noch kein Turnier mit seinen Daten; es wurde nichts geändert."_cp437);
    return;
  }
  std::vector<SeasonPage> pages =
      PagesOfSeason(files, state, season, RankingForPages(game.table, /*afterRun=*/false));
  Transaction transaction(files, state.fileBaseName);
  transaction.RequireLock(*lock);
  // The ranking was worked out from these loaded bytes, so pages must not be saved beside state
  // files that have changed since.
  for (const auto& [name, contents] : game.loadedFiles) {
    transaction.RequireUnchanged(name, contents);
  }
  // Counted before the pages are moved away, as the vector's size cannot be relied on afterwards.
  // With 12 pages made and 3 that differ, the last message says 3 von 12.
  const std::size_t made = pages.size();
  const std::size_t written = StageChangedPages(files, state, transaction, std::move(pages));
  const std::string folder = "\"" + ArchiveFolderName(state.fileBaseName) + "\"";
  if (written == 0) {
    WriteMessage(console, " Die " + FormatInt(static_cast<long long>(made)) + " Seiten im Ordner " +
                              folder + " sind schon aktuell; es wurde nichts geändert."_cp437);
    return;
  }
  transaction.Commit();
  WriteMessage(console, " Im Ordner " + folder + " sind " +
                            FormatInt(static_cast<long long>(written)) + " von " +
                            FormatInt(static_cast<long long>(made)) +
                            " Seiten neu geschrieben; die übrigen waren schon aktuell."_cp437);
}

}  // namespace wibo
