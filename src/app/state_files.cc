// Loading the game's state files with their console lines, and saving the state files, the
// reports and the dice of a run in one transaction.
#include "app/state_files.h"

#include <optional>

#include "app/season_pages_files.h"
#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "base/wrapped_text.h"
#include "evaluation/club_swaps.h"
#include "state/address_file.h"
#include "state/change_checks.h"
#include "state/dice_files.h"
#include "state/game_files.h"
#include "state/player_file.h"
#include "state/report_archive.h"
#include "state/results_file.h"
#include "state/tournament_file.h"
#include "state/transaction.h"

namespace wibo {
namespace {

// One "." per player record read or written.
void WriteRecordDots(Console& console, int records) {
  for (int i = 0; i < records; ++i) console.Write(".");
}

}  // namespace

std::string OpenForReading(FileSystem& files, Console& console, const std::string& name) {
  std::optional<std::string> contents = files.ReadAll(name);
  if (!contents) {
    WriteLine(console, "");
    WriteLine(console, " FILE " + name + " NOT FOUND!");
    WriteLine(console, " PROGRAM TERMINATED");
    WaitForReturn(console);
    throw OrderlyEnd{0};
  }
  return *std::move(contents);
}

std::string LoadTournamentFile(GameState& state, Console& console, FileSystem& files) {
  console.Write("\n");
  console.Write(" Die Turnierdaten werden gelesen...");
  const std::string fileName = TournamentFileName(state);
  const std::string contents = OpenForReading(files, console, fileName);
  try {
    // The parser finishes before the state is touched, so a parse error leaves the state as it
    // was.
    ApplyTournamentValues(ParseTournamentFile(contents, fileName), state);
  } catch (const SwitchLineError&) {
    WriteLine(console, " Eingabefehler bei j/n-Wert");
    throw;  // an orderly end
  }
  console.Write("\n");
  WriteLine(console, " Die Turnierdaten wurden eingelesen. Aktuelle Runde: " +
                         FormatInt(state.tournamentNo));
  return contents;
}

std::string LoadPlayerFile(Game& game, Console& console, FileSystem& files) {
  console.Write("\n");
  console.Write(" Die Spielerdaten werden eingelesen");
  const std::string fileName = PlayerFileName(game.state);
  const std::string contents = OpenForReading(files, console, fileName);
  try {
    game.table = ParsePlayerFile(contents, fileName);
    // Refused only where the run would form the sum.
    if (AddsSwapsOfMove(game.state.settings)) {
      CheckSavedSwapsRoom(game.table, game.state.settings.swapsPerMove, fileName);
    }
  } catch (const PlayerFileError& error) {
    // A broken fourth record after three good ones gives three dots, and the error then goes on to
    // the caller.
    WriteRecordDots(console, error.recordsRead());
    throw;
  }
  // The file is already parsed when the dots appear; they count its records and do not show
  // progress.
  WriteRecordDots(console, game.table.playerCount);
  console.Write("\n");
  WriteLine(console,
            " Die Daten von " + FormatInt(game.table.playerCount) + " Spielern wurden gelesen.");
  return contents;
}

void LoadStateFiles(Game& game, Console& console, FileSystem& files) {
  GameState& state = game.state;
  game.loadedFiles = {{TournamentFileName(state), LoadTournamentFile(state, console, files)}};
  game.loadedFiles.emplace_back(PlayerFileName(state), LoadPlayerFile(game, console, files));
  LoadAddressFile(game, files);
}

std::optional<FoundDice> LoadKeptDice(const GameState& state, Console& console, FileSystem& files,
                                      std::string_view tournamentFile) {
  const DiceFound found = FindKeptDice(files, state.fileBaseName, tournamentFile, state.holeBases);
  if (found.pendingIgnored) {
    WriteLine(console, " Die Datei \"" + *found.pendingIgnored +
                           "\" gehört zu einem anderen Turnier;"_cp437);
    WriteLine(console, LeavesPendingDice(found.kept)
                           ? " sie bleibt für den nächsten Lauf ihres Turniers liegen."_cp437
                           : " dieser Lauf ersetzt sie durch seine Würfel."_cp437);
  }
  if (!found.kept) return std::nullopt;
  WriteLine(console, found.kept->source == KeptDiceSource::kBrokenOffRun
                         ? " Die Bahnlängen des abgebrochenen Laufs werden wieder verwendet."_cp437
                         : " Die Bahnlängen des zurückgenommenen Laufs werden wieder "
                           "verwendet."_cp437);
  return found.kept;
}

bool LeavesPendingDice(const std::optional<FoundDice>& found) {
  return found && found->source == KeptDiceSource::kRunTakenBack && found->dice.nextHoleBases;
}

namespace {

void SaveInOneChange(const Game& game, Console& console, FileSystem& files,
                     std::initializer_list<const ReportFile*> reports,
                     const SaveConditions& conditions, const std::optional<std::string>& movesFile);

// The archive's folder, made when it is not there yet; true when this made it.
bool MakeArchiveFolder(const GameState& state, FileSystem& files) {
  RefuseUnusableArchive(files, state.fileBaseName, PlayerFileName(state));
  const std::string folder = ArchiveFolderName(state.fileBaseName);
  // False keeps SaveStateFiles from removing a folder that was there before this save.
  if (files.HasEntry(folder)) return false;
  files.MakeFolder(folder);
  return true;
}

// Stages the run's reports and its data file in the archive, under names no archived report
// has; returns them (without a page's name where there is none). The data file names the
// generation of the player file saved with it.
ArchivedReportNames StageArchivedReports(const Game& game, FileSystem& files,
                                         Transaction& transaction,
                                         const SaveConditions& conditions) {
  const GameState& state = game.state;
  ArchivedReportNames names =
      FreeArchiveNames(files, state.fileBaseName, conditions.archivedTournamentNo);
  transaction.Stage(names.text, conditions.archivedText->bytes());
  if (conditions.archivedHtml) {
    transaction.Stage(names.html, conditions.archivedHtml->bytes());
  } else {
    names.html.clear();
  }
  if (conditions.archivedResults) {
    transaction.Stage(names.data,
                      FormatResultsFile(*conditions.archivedResults, state.fileBaseName,
                                        GenerationOfPlayerFile(FormatPlayerFile(game.table))));
  }
  return names;
}

// Stages the index and the players' pages where they changed: the season of the archive's data
// before this tournament, and the run's own tournament with its `reports`. The page of a player
// who left the game changes too, as his charts span the whole archive.
void StageRunsPages(const Game& game, FileSystem& files, Transaction& transaction,
                    const TournamentResults& run, const ArchivedReportNames& reports) {
  const GameState& state = game.state;
  Season season = LoadSeason(files, state.fileBaseName, PlayerFileName(state));
  std::erase_if(season.tournaments, [&](const TournamentResults& tournament) {
    return tournament.tournamentNo >= run.tournamentNo;
  });
  season.tournaments.push_back(run);
  const std::string folder = ArchiveFolderName(state.fileBaseName) + "/";
  const TournamentReportLinks links{reports.text.substr(folder.size()),
                                    reports.html.empty() ? "" : reports.html.substr(folder.size())};
  StageChangedPages(files, state, transaction,
                    PagesOfSeason(files, state, season, RankingForPages(game.table, true), &links));
}

}  // namespace

void SaveStateFiles(const Game& game, Console& console, FileSystem& files,
                    std::initializer_list<const ReportFile*> reports,
                    const SaveConditions& conditions, const std::optional<std::string>& movesFile) {
  // Made outside the try block: if this throws, there is no new folder to take away.
  const bool madeArchive = conditions.archivedText && MakeArchiveFolder(game.state, files);
  try {
    SaveInOneChange(game, console, files, reports, conditions, movesFile);
  } catch (...) {
    // A folder made for nothing goes again; one that holds staged files stays with them.
    if (madeArchive) {
      try {
        files.RemoveFolder(ArchiveFolderName(game.state.fileBaseName));
      } catch (const FatalError&) {
      }
    }
    // The inner handler has ended, so this passes on the error of the save and not one from
    // RemoveFolder, which is swallowed.
    throw;
  }
}

namespace {

void SaveInOneChange(const Game& game, Console& console, FileSystem& files,
                     std::initializer_list<const ReportFile*> reports,
                     const SaveConditions& conditions,
                     const std::optional<std::string>& movesFile) {
  Transaction transaction(files, game.state.fileBaseName);
  if (conditions.lock != nullptr) transaction.RequireLock(*conditions.lock);
  if (conditions.newGame) {
    transaction.RequireAbsent(PlayerFileName(game.state));
    transaction.RequireAbsent(TournamentFileName(game.state));
  }
  for (const auto& [name, contents] : game.loadedFiles) {
    transaction.RequireUnchanged(name, contents);
  }
  console.Write(" Die Daten der Spieler werden abgespeichert");
  SavePlayerFile(game, transaction);
  WriteRecordDots(console, game.table.playerCount);
  console.Write("\n");
  WriteLine(console, " Die Turnier-Daten werden abgespeichert");
  SaveTournamentFile(game.state, transaction);
  for (const ReportFile* report : reports) transaction.Stage(report->name(), report->bytes());
  if (conditions.archivedText) {
    const ArchivedReportNames archived = StageArchivedReports(game, files, transaction, conditions);
    if (conditions.archivedResults) {
      StageRunsPages(game, files, transaction, *conditions.archivedResults, archived);
    }
  }
  const std::string movesName = GameFileName(game.state.fileBaseName, kMovesFileExtension);
  if (movesFile) {
    transaction.Stage(movesName, *movesFile);
  } else if (!conditions.newGame) {
    // A run typed in the dialogue has no moves file: the last one goes with the generation
    // before, where an undo finds it.
    transaction.Retire(movesName);
  }
  StageAddressFile(game, files, transaction);
  if (conditions.dice) {
    // The run's dice become a file of its generation; those written at the roll are done with.
    transaction.Stage(KeptDiceFileName(game.state.fileBaseName), *conditions.dice);
    if (!conditions.leavePendingDice) {
      transaction.Remove(PendingDiceFileName(game.state.fileBaseName));
    }
  }
  transaction.Commit();
}

}  // namespace
}  // namespace wibo
