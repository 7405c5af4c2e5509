#include "app/run_sequence.h"

#include <exception>
#include <memory>
#include <string>

#include "app/game_choice.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/run_end.h"
#include "base/version.h"
#include "engine/next_tournament.h"
#include "evaluation/evaluation_driver.h"
#include "ranking/placing.h"
#include "ranking/ranking.h"
#include "report/announcement.h"
#include "report/ranking_screen.h"
#include "report/ranking_tables.h"
#include "report/report_file.h"
#include "report/report_frame.h"
#include "report/results_screen.h"
#include "report/results_tables.h"
#include "state/file_helpers.h"
#include "state/new_game.h"
#include "state/player_file.h"
#include "state/staged_files.h"
#include "state/tournament_file.h"

namespace wibo {
namespace {

void ShowBanner(Console& console) {
  const std::string frame = " " + std::string(78, '#');
  ClearScreen(console);
  WriteLine(console, "");
  WriteLine(console, frame);
  WriteLine(console, Cp437(" # WIBO/PC  (WIBO bzw. Open WIBO, 6 Schläger, 10 Bahnen)") +
                         std::string(21, ' ') + " #");
  WriteLine(console, std::string(" # Version ") + kProgramVersion + std::string(46, ' ') + "[" +
                         kBuildStamp + "] #");
  WriteLine(console, frame);
  WriteLine(console, "");
  WriteLine(console, "");
}

[[noreturn]] void RefuseMissingFile(Console& console, const std::string& gameName,
                                    const char* extension) {
  WriteLine(console, " Datei \"" + gameName + extension + "\" nicht gefunden!");
  console.Write(" Das Programm wird abgebrochen.");
  console.ReadLine();
  throw OrderlyEnd(0);
}

/// Saves both state files (the player file first, in ranking order), then closes the reports.
void FinishRun(Game& game, Console& console, FileSystem& files, Reports& reports) {
  ClearScreen(console);
  WriteLine(console, "");
  StagedFiles staged(files);
  SavePlayerFile(game, console, staged);
  SaveTournamentFile(game.state, console, staged);
  staged.Commit();
  CloseTextReport(reports.text);
  CloseHtmlReport(reports.html);
  if (!game.state.autoSingleSwap) WaitForReturn(console);
}

}  // namespace

void StartRun(Game& game, Console& console, FileSystem& files, RandomSource& random) {
  GameState& state = game.state;
  ShowBanner(console);
  state.gameName = AskGameName(console);
  FindGameFiles(state, console, files);

  const bool hasPlayerFile = FileExists(files, state.fileBaseName + ".SPI");
  const bool hasTournamentFile = FileExists(files, state.fileBaseName + ".TUR");
  if (hasPlayerFile && hasTournamentFile) return;
  if (hasPlayerFile) RefuseMissingFile(console, state.gameName, ".TUR");
  if (hasTournamentFile) RefuseMissingFile(console, state.gameName, ".SPI");

  WriteLine(console, " Beide Partie-Dateien wurden nicht gefunden.");
  if (AskYesNo(console, " Sollen beide Dateien angelegt und initialisiert werden")) {
    CreateNewGame(game, console, files, random);
  }
  throw OrderlyEnd(0);
}

void RunEvaluation(Game& game, Console& console, FileSystem& files, RandomSource& random) {
  GameState& state = game.state;
  PlayerTable& table = game.table;
  StartRun(game, console, files, random);

  LoadTournamentFile(state, console, files);
  LoadPlayerFile(game, console, files);
  ComputeRankingPoints(game, /*before=*/true);
  ShiftPlaceHistory(table);
  AskDeadline(state, console);
  Reports reports{.text = OpenTextReport(state, files), .html = OpenHtmlReport(state, files)};

  EvaluateTournament(game, console, random);

  SortByExpectedValue(table);
  SortByTotalStrokes(table);
  AssignPlaces(table);
  WriteTextDropouts(RemoveDropouts(table), reports.text);
  ComputeRankingPoints(game, /*before=*/false);

  ShowResultsScreen(game, console);
  WriteTextResults(game, reports.text);
  WriteHtmlResults(game, reports.html);

  SortByRankingPoints(table);
  ShowRankingScreen(game, console);
  WriteTextRanking(game, reports.text);
  WriteHtmlRanking(game, reports.html);

  DrawNextTournament(state, console, random, /*isNewGame=*/false);
  WriteTextAnnouncement(state, reports.text);
  WriteHtmlAnnouncement(state, reports.html);

  FinishRun(game, console, files, reports);
  WriteLine(console, "");
  WriteLine(console, " Programm beendet.");
}

int RunProgram(Console& console, FileSystem& files, RandomSource& random) {
  // The game is large; it lives on the heap for the whole run.
  auto game = std::make_unique<Game>();
  InitGameState(*game);
  try {
    RunEvaluation(*game, console, files, random);
    return 0;
  } catch (const OrderlyEnd& end) {
    return end.exitCode();
  } catch (const FatalError& error) {
    console.Write("\n");
    WriteLine(console, error.what());
    return kFatalExitCode;
  } catch (const std::exception& error) {
    // Anything else (out of memory) still ends the run in order, so the terminal is restored.
    console.Write("\n");
    WriteLine(console, std::string("Fataler Fehler: ") + error.what());
    return kFatalExitCode;
  }
}

}  // namespace wibo
