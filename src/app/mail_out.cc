// The results of a run mailed to its players: the game loaded, the season's data read, one mail
// composed and delivered per player with an address, the listing.
#include "app/mail_out.h"

#include <memory>

#include "app/command_line.h"
#include "app/game_access.h"
#include "app/results_mail.h"
#include "app/start_screen.h"
#include "app/state_files.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "base/simple_text.h"
#include "base/wrapped_text.h"
#include "mail/delivery.h"
#include "state/file_helpers.h"
#include "state/game_files.h"
#include "state/game_name.h"
#include "state/moves_file.h"
#include "state/player_file.h"
#include "state/season_data.h"

namespace wibo {
namespace {

[[noreturn]] void Refuse(Console& console, Cp437View message) {
  WriteMessage(console, message);
  throw OrderlyEnd(kFatalExitCode);
}

// The game as the last run left it, read only: under its lock, after a broken-off save is
// refused (only a start of the game finishes it).
std::unique_ptr<FileLock> LoadGame(Game& game, Console& console, FileSystem& files,
                                   const std::optional<std::string>& gameName) {
  GameState& state = game.state;
  ShowBanner(console);
  AskGameName(state, console, gameName);
  TakeSpellingOfGameFiles(state, console, files);
  std::unique_ptr<FileLock> lock = LockExistingGame(state, console, files);
  const StateFilesThere there = LookForStateFiles(state, files);
  if (there.Neither()) RefuseMissingGame(state, console);
  RefuseOneStateFile(state, console, there);
  if (EntryExists(files, GameFileName(state.fileBaseName, kJournalExtension))) {
    ShowChangeBrokenOff(state, console);
    throw OrderlyEnd(kFatalExitCode);
  }
  if (state.gameName.size() > kFileBaseNameLength) ShowOpenedFiles(state, console);
  RefuseUnreadableStateFiles(state, files);
  LoadStateFiles(game, console, files);
  return lock;
}

std::string ReadReport(Console& console, FileSystem& files, const std::string& name) {
  std::optional<std::string> bytes = files.ReadAll(name);
  if (!bytes) {
    Refuse(console,
           " Der Bericht \"" + name + "\" des letzten Laufs fehlt; es wurde keine Mail versandt.");
  }
  return *std::move(bytes);
}

// Whether the table's `player` holds what the run left `row` with: a rename with --players since
// the run changes the name alone.
bool HoldsRowOfRun(const PlayerRecord& player, const TournamentResultRow& row) {
  for (int club = 1; club <= kClubCount; ++club) {
    if (player.clubs[club] != row.clubs[club - 1]) return false;
  }
  return player.savedSwaps == row.savedSwaps && player.nmrCount == row.nmrCount;
}

// The player of the table each row of the run's results is now, by number; 0 for one removed
// since. The table is the run's, in its order, less the players removed with --players since,
// some of them renamed.
std::vector<int> PlayersOfRows(const PlayerTable& table,
                               const std::vector<TournamentResultRow>& rows) {
  std::vector<int> players(rows.size(), 0);
  int next = 1;
  for (std::size_t r = 0; r < rows.size() && next <= table.playerCount; ++r) {
    const PlayerRecord& player = table.players[next];
    // Renamed: the same record under another name, which is not the next row's own.
    const bool renamed = player.name != rows[r].name && HoldsRowOfRun(player, rows[r]) &&
                         (r + 1 == rows.size() || rows[r + 1].name != player.name);
    if (player.name == rows[r].name || renamed) players[r] = next++;
  }
  return players;
}

}  // namespace

int RunMailOut(Console& console, FileSystem& files, Clock& clock, RandomSource& random,
               const std::optional<std::string>& gameName, bool send) {
  auto game = std::make_unique<Game>();
  InitGameState(*game);
  try {
    const std::unique_ptr<FileLock> lock = LoadGame(*game, console, files, gameName);
    const GameState& state = game->state;
    const AddressBook& book = game->addresses;
    WriteLine(console, "");
    if (book.masterAddress.empty()) {
      Refuse(console,
             " Für die Partie ist keine Mail-Adresse des Spielleiters eingetragen "
             "(wibo --players "_cp437 +
                 CommandLineName(state.gameName) + ", Eintrag 0).");
    }

    // The tournament the last run evaluated: the loaded one is the next.
    const int evaluated = state.tournamentNo - 1;
    const Season season = LoadSeason(files, state.fileBaseName, PlayerFileName(state));
    for (const std::string& notice : season.notices) WriteMessage(console, " " + notice, "   ");
    const TournamentResults* results = nullptr;
    for (const TournamentResults& tournament : season.tournaments) {
      if (tournament.tournamentNo == evaluated) results = &tournament;
    }
    if (evaluated < 1) {
      Refuse(console,
             " In der Partie ist noch kein Turnier ausgewertet; Mails mit Ergebnissen "
             "gibt es nach einem Lauf.");
    }
    if (results == nullptr) {
      Refuse(console, " Im Archiv der Partie liegen keine Ergebnisse von Turnier " +
                          FormatInt(evaluated) + "; es wurde keine Mail versandt.");
    }
    RunReports reports;
    reports.fileBase = state.fileBaseName;
    reports.text =
        ReadReport(console, files, GameFileName(state.fileBaseName, kUtf8ReportExtension));
    reports.html = Cp437ToUtf8(ReadReport(console, files,
                                          GameFileName(state.fileBaseName, kHtmlReportExtension)))
                       .bytes();

    std::unique_ptr<MailDelivery> delivery =
        OpenMailDelivery(files, state.fileBaseName, send, book.submissionCommand, clock, random);
    WriteLines(console, WrapText(" Ergebnisse von Turnier " + FormatInt(evaluated) +
                                 (send ? ", gesendet:" : ", in den Postausgang:")));
    int delivered = 0, before = 0, failed = 0;
    std::vector<std::string> withoutAddress;
    const std::vector<int> players = PlayersOfRows(game->table, results->rows);
    for (std::size_t r = 0; r < results->rows.size(); ++r) {
      // A player renamed since the run has his address, and his mail his line, under his new name.
      TournamentResultRow row = results->rows[r];
      if (players[r] != 0) row.name = game->table.players[players[r]].name;
      const std::string* address = AddressOf(book, row.name);
      if (address == nullptr) {
        withoutAddress.push_back(std::string(TrimBlanks(row.name)));
        continue;
      }
      const DeliveryOutcome outcome = delivery->Deliver(
          ResultsMail(*game, *results, row, book.masterAddress, *address, reports));
      (outcome.delivered ? delivered : outcome.alreadyDelivered ? before : failed) += 1;
      WriteMessage(console,
                   "   " + std::string(TrimBlanks(row.name)) + " <" + Utf8ToCp437(*address) +
                       ">: " + outcome.message,
                   "     ");
    }
    if (!withoutAddress.empty()) {
      std::string names;
      for (const std::string& name : withoutAddress) names += (names.empty() ? "" : ", ") + name;
      WriteMessage(console, " Ohne Mail-Adresse, keine Mail: " + names + ".", "   ");
    }
    WriteLines(
        console,
        WrapText(" " + FormatInt(delivered) + (send ? " gesendet" : " abgelegt") +
                 (before > 0 ? ", " + FormatInt(before) + " schon zuvor, nicht noch einmal"
                             : std::string()) +
                 (failed > 0 ? ", " + FormatInt(failed) + " nicht versandt" : std::string()) +
                 "."));
    return failed > 0 ? kFatalExitCode : 0;
  } catch (const OrderlyEnd& end) {
    return end.exitCode();
  } catch (const FatalError& error) {
    WriteMessage(console, error.text());
    return kFatalExitCode;
  }
}

}  // namespace wibo
