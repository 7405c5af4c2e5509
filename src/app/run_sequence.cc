// The course of a run from the banner to the saved files: the game found or set up, loaded,
// evaluated with the dialogue or a moves file, the reports written and everything saved at once.
#include "app/run_sequence.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/deadline_question.h"
#include "app/game_access.h"
#include "app/moves_run.h"
#include "app/new_game.h"
#include "app/next_tournament_name.h"
#include "app/players_dialog.h"
#include "app/settings_dialog.h"
#include "app/state_files.h"
#include "app/undo_run.h"
#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "base/wrapped_text.h"
#include "engine/dice.h"
#include "engine/next_tournament.h"
#include "evaluation/dialogue_source.h"
#include "evaluation/evaluation_driver.h"
#include "evaluation/moves_file_source.h"
#include "ranking/placing.h"
#include "ranking/ranking.h"
#include "report/announcement.h"
#include "report/ranking_screen.h"
#include "report/ranking_tables.h"
#include "report/report_file.h"
#include "report/report_frame.h"
#include "report/results_screen.h"
#include "report/results_tables.h"
#include "state/dice_files.h"
#include "state/file_helpers.h"
#include "state/game_files.h"
#include "state/game_list.h"
#include "state/game_name.h"
#include "state/player_file.h"
#include "state/report_archive.h"
#include "state/season_data.h"
#include "state/tournament_file.h"
#include "state/transaction.h"

namespace wibo {
namespace {

// The list of games: lines of at most 75 characters, at most three from row 9 on, so that the
// new game's set-up below it still fits above the prompt row.
constexpr std::size_t kListWidth = 75;
constexpr int kListRow = 9;
constexpr int kListLines = 3;

/// Closes both reports and saves them with both state files (the player file in ranking order)
/// and the run's dice in one transaction. From then on the run is complete, whatever happens at
/// the last prompt. `leavePendingDice`: LeavesPendingDice.
void FinishRun(Game& game, Console& console, FileSystem& files, Reports& reports, FileLock& lock,
               const TournamentResults& evaluated, const std::optional<std::string>& movesFile,
               bool leavePendingDice) {
  ClearScreen(console);
  WriteLine(console, "");
  CloseTextReport(reports.text);
  CloseHtmlReport(reports.html);
  const ReportFile utf8 = Utf8CopyOfTextReport(game.state, reports.text);
  const std::string dice = FormatKeptDice(game.state.fileBaseName, game.loadedFiles.front().second,
                                          {game.state.holeLengths, game.state.nextHoleBases});
  SaveStateFiles(game, console, files, {&reports.text, &utf8, &reports.html},
                 {.lock = &lock,
                  .archivedText = &utf8,
                  .archivedHtml = &reports.html,
                  .archivedTournamentNo = evaluated.tournamentNo,
                  .archivedResults = &evaluated,
                  .dice = &dice,
                  .leavePendingDice = leavePendingDice},
                 movesFile);
  console.RunSaved();
  if (game.state.settings.autoSingleSwap) return;
  try {
    WaitForReturn(console);
  } catch (const InputEndedError&) {
    // Nobody is left to press Return; everything is saved already.
  }
}

/// Names the games of the folder, so that a mistyped name is noticed before a new game is made.
/// Returns the number of rows written; with more games than fit, the last row ends
/// " ... und N weitere".
int ShowGamesInFolder(Console& console, FileSystem& files) {
  const std::vector<std::string> games = FindGames(files);
  if (games.empty()) {
    WriteLine(console, " In diesem Ordner gibt es noch keine Partie.");
    return 1;
  }
  const auto more = [](std::size_t count) { return " ... und " + FormatInt(count) + " weitere"; };
  std::vector<std::string> rows;
  std::string line = " Partien in diesem Ordner:";
  for (std::size_t i = 0; i < games.size(); ++i) {
    const bool isLast = i + 1 == games.size();
    const std::string entry = " " + games[i] + (isLast ? "" : ",");
    for (;;) {
      const bool lastRow = static_cast<int>(rows.size()) + 1 == kListLines;
      // On the last row the games after this one must still find room to be counted.
      const std::size_t needed =
          entry.size() + (lastRow && !isLast ? more(games.size() - i - 1).size() : 0);
      if (line.size() + needed <= kListWidth || line == " ") break;
      if (lastRow) {
        line += more(games.size() - i);
        WriteLine(console, line);
        return kListLines;
      }
      rows.push_back(line);
      WriteLine(console, line);
      line = " ";
    }
    line += entry;
  }
  WriteLine(console, line);
  return static_cast<int>(rows.size()) + 1;
}

/// The state files are gone but their copies of the previous generation are there (deleted by
/// mistake?): a new game under the name would replace the only copies, so it is not offered.
void RefuseNewGameBesidePreviousGeneration(const GameState& state, Console& console,
                                           FileSystem& files) {
  std::vector<std::string> copies;
  for (std::string_view extension : kGenerationExtensions) {
    // A copy of the dice alone is no previous generation of the state files.
    if (extension == kKeptDiceExtension) continue;
    const std::string copy =
        GameFileName(state.fileBaseName, extension) + std::string(kBackupSuffix);
    if (EntryExists(files, copy)) copies.push_back("\"" + copy + "\"");
  }
  if (copies.empty()) return;
  // The list breaks between names only.
  std::vector<std::string> words = {"Es",      "gibt",  "aber", "den",
                                    "vorigen", "Stand", "der",  "Partie:"};
  for (std::size_t i = 0; i < copies.size(); ++i) {
    words.push_back(copies[i] + (i + 1 < copies.size() ? "," : "."));
  }
  WriteLines(console, WrapWords(words));
  WriteMessage(console, " Zurückholen mit: wibo --undo "_cp437 + CommandLineName(state.gameName));
  WriteLine(console,
            " Für eine neue Partie dieses Namens zuerst die .alt-Dateien entfernen."_cp437);
  WriteLine(console, " Das Programm wird abgebrochen.");
  throw OrderlyEnd(kFatalExitCode);
}

}  // namespace

std::unique_ptr<FileLock> StartRun(Game& game, Console& console, FileSystem& files,
                                   RandomSource& random,
                                   const std::optional<std::string>& gameName) {
  GameState& state = game.state;
  std::unique_ptr<FileLock> lock = OpenGame(state, console, files, gameName);

  const StateFilesThere there = LookForStateFiles(state, files);
  if (there.Both()) {
    if (state.gameName.size() > kFileBaseNameLength) ShowOpenedFiles(state, console);
    if (!lock) lock = LockGame(state, console, files);
    RefuseUnreadableStateFiles(state, files);
    RefuseUnsavableGame(files, state.fileBaseName);
    RefuseUnusableArchive(files, state.fileBaseName, PlayerFileName(state));
    return lock;
  }
  RefuseOneStateFile(state, console, there);

  WriteLine(console, " Beide Partie-Dateien wurden nicht gefunden.");
  RefuseNewGameBesidePreviousGeneration(state, console, files);
  const int listRows = ShowGamesInFolder(console, files);
  if (AskYesNo(console, " Sollen beide Dateien angelegt und initialisiert werden")) {
    // Another run may have set up the game while this one waited, under any spelling of its
    // name: the folder is looked at afresh.
    files.ListFolder(kEveryEntry);
    if (!lock) lock = LockGame(state, console, files);
    // Refused when that other run's files are there now.
    RefuseFilesMadeMeanwhile(files, {PlayerFileName(state), TournamentFileName(state)});
    RefuseUnsavableGame(files, state.fileBaseName);
    CreateNewGame(game, console, files, random, *lock, kListRow + listRows);
  }
  throw OrderlyEnd(0);
}

namespace {

FileSystem& PlainFiles(FileSystem& files, const ProgramRequest& request) {
  return request.plainFiles != nullptr ? *request.plainFiles : files;
}

// The request's moves file, checked against the loaded game (a faulty one ends the run); nothing
// without one.
std::optional<LoadedMoves> TakeMovesFile(Game& game, Console& console, FileSystem& files,
                                         const ProgramRequest& request) {
  if (!request.movesFile) return std::nullopt;
  return LoadMovesFile(game, console, PlainFiles(files, request), *request.movesFile);
}

// The addresses of the moves file's newcomers, for the address file of the run's save; that of
// a newcomer who does not join goes there with the names no player has.
void KeepNewcomerAddresses(AddressBook& addresses, const CheckedMoves& moves) {
  for (const Newcomer& newcomer : moves.newcomers) {
    if (!newcomer.address.empty()) SetAddress(addresses, newcomer.name, newcomer.address);
  }
}

// The dice of the run under way as written at once, for a next run of this tournament should
// this one be broken off before its save.
void KeepDiceOfThisRun(const Game& game, FileSystem& files, FileLock& lock,
                       const std::optional<HoleBases>& nextBases) {
  KeepPendingDice(files, lock, game.state.fileBaseName, game.loadedFiles.front().second,
                  {game.state.holeLengths, nextBases});
}

// The evaluation of every player, his move taken from `source`, on the dice kept for the
// tournament where there are, otherwise on new ones, written down before any player is shown.
void EvaluateMoves(Game& game, Console& console, MoveSource& source, FileSystem& files,
                   FileLock& lock, RandomSource& random, const std::optional<KeptDice>& kept) {
  if (kept) {
    // Dice kept in a file are not written again: those of the run taken back stay in NAME.WRF
    // until the save, and a dice file of another tournament beside them stays for its own. A run
    // that lost its lock is refused here all the same, before it shows a result.
    game.state.holeLengths = kept->holeLengths;
    RefuseLostLock(lock, game.state.fileBaseName);
  } else {
    RollHoleLengths(game.state, random);
    KeepDiceOfThisRun(game, files, lock, std::nullopt);
  }
  EvaluateTournament(game, console, source, random, game.state.holeLengths);
}

// The next tournament: its bases drawn and written down with the lengths (or those kept for the
// tournament), its number raised, its name taken from `source`, and its announcement in both
// reports.
void PrepareNextTournament(Game& game, Console& console, MoveSource& source, FileSystem& files,
                           FileLock& lock, RandomSource& random,
                           const std::optional<KeptDice>& kept, Reports& reports) {
  GameState& state = game.state;
  if (kept && kept->nextHoleBases) {
    TakeNextTournament(state, *kept->nextHoleBases);
  } else {
    DrawNextTournament(state, random, /*isNewGame=*/false);
    KeepDiceOfThisRun(game, files, lock, state.nextHoleBases);
  }
  AskNextTournamentName(state, console, source, /*isNewGame=*/false);
  WriteTextAnnouncement(state, reports.text);
  WriteHtmlAnnouncement(state, reports.html);
}

}  // namespace

void RunEvaluation(Game& game, Console& console, FileSystem& files, RandomSource& random,
                   const ProgramRequest& request) {
  if (request.checkOnly && request.movesFile) {
    CheckMovesFileOnly(game, console, files, PlainFiles(files, request), request.gameName,
                       *request.movesFile);
    return;
  }
  GameState& state = game.state;
  PlayerTable& table = game.table;
  const std::unique_ptr<FileLock> lock = StartRun(game, console, files, random, request.gameName);

  LoadStateFiles(game, console, files);
  // With a moves file its moves stand in for the game master's answers, and only what it leaves
  // open is asked; without one the game master is asked everything.
  const std::optional<LoadedMoves> moves = TakeMovesFile(game, console, files, request);
  if (moves) KeepNewcomerAddresses(game.addresses, moves->moves);
  DialogueSource dialogue(console);
  std::optional<MovesFileSource> fromFile;
  if (moves) fromFile.emplace(moves->moves, AnswerEcho(console), dialogue);
  MoveSource& source = fromFile ? static_cast<MoveSource&>(*fromFile) : dialogue;
  const std::optional<FoundDice> found =
      LoadKeptDice(state, console, files, game.loadedFiles.front().second);
  const std::optional<KeptDice> kept =
      found ? std::optional<KeptDice>(found->dice) : std::optional<KeptDice>();
  ComputeRankingPoints(game, /*before=*/true);
  ShiftPlaceHistory(table);
  AskDeadline(state, console, source);
  Reports reports{.text = OpenTextReport(state), .html = OpenHtmlReport(state)};

  EvaluateMoves(game, console, source, files, *lock, random, kept);
  // Where nobody watches, the screens of the results wait for nobody.
  const bool waitsForReturn = !moves || console.TypedAtTerminal();

  SortByExpectedValue(table);
  SortByTotalStrokes(table);
  AssignPlaces(table);
  WriteTextDropouts(RemoveDropouts(table), reports.text);
  ComputeRankingPoints(game, /*before=*/false);

  ShowResultsScreen(game, console, waitsForReturn);
  WriteTextResults(game, reports.text);
  WriteHtmlResults(game, reports.html);

  SortByRankingPoints(table);
  ShowRankingScreen(game, console, waitsForReturn);
  WriteTextRanking(game, reports.text);
  WriteHtmlRanking(game, reports.html);

  const TournamentResults evaluated = ResultsOfTournament(game);
  PrepareNextTournament(game, console, source, files, *lock, random, kept, reports);

  FinishRun(game, console, files, reports, *lock, evaluated,
            moves ? std::optional<std::string>(moves->bytes) : std::nullopt,
            LeavesPendingDice(found));
  WriteLine(console, "");
  WriteLine(console, " Programm beendet.");
}

int RunProgram(Console& console, FileSystem& files, RandomSource& random,
               const ProgramRequest& request) {
  // The game is large; it lives on the heap for the whole run.
  auto game = std::make_unique<Game>();
  InitGameState(*game);
  try {
    if (request.undo) {
      UndoLastRun(*game, console, files, request.gameName);
    } else if (request.settings) {
      ChangeSettings(*game, console, files, request.gameName);
    } else if (request.players) {
      ChangePlayers(*game, console, files, request.gameName);

    } else {
      RunEvaluation(*game, console, files, random, request);
    }
    return 0;
  } catch (const OrderlyEnd& end) {
    return end.exitCode();
  } catch (const FatalError& error) {
    console.Write("\n");
    WriteMessage(console, error.text());
    return kFatalExitCode;
  } catch (const std::exception& error) {
    // Anything else (out of memory) still ends the run in order, so the terminal is restored.
    console.Write("\n");
    WriteMessage(console, std::string("Fataler Fehler: ") + error.what());
    return kFatalExitCode;
  }
}

}  // namespace wibo
