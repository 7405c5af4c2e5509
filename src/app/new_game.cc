// The set-up of a new game: its first tournament, its default settings and its first files.
#include "app/new_game.h"

#include <string>

#include "app/command_line.h"
#include "app/next_tournament_name.h"
#include "app/state_files.h"
#include "base/console_dialogs.h"
#include "base/cp437_text.h"
#include "base/run_end.h"
#include "engine/next_tournament.h"
#include "evaluation/dialogue_source.h"
#include "report/announcement.h"
#include "report/report_file.h"
#include "report/report_frame.h"
#include "state/game_files.h"

namespace wibo {
namespace {

constexpr int kSettingsHintRow = 22;

constexpr int kNewGameMaxSavedSwaps = 4;
constexpr int kNewGameSwapsPerMove = 1;

void SetDefaultSettings(Game& game) {
  GameState& state = game.state;
  state.settings.nmrSavingMoves = 0;
  state.settings.maxSavedSwaps = kNewGameMaxSavedSwaps;
  state.settings.swapsPerMove = kNewGameSwapsPerMove;
  state.settings.showExpected = false;
  state.settings.showClubValues = false;
  state.settings.offerSwapSuggestion = false;
  state.settings.autoSingleSwap = false;
  game.table.playerCount = 0;
}

}  // namespace

void CreateNewGame(Game& game, Console& console, FileSystem& files, RandomSource& random,
                   FileLock& lock, int firstRow) {
  GameState& state = game.state;
  console.Write("\n");
  // Nothing of what stood there before (the list of games) shares a row with the dialogue.
  for (int row = firstRow; row < kPromptRow; ++row) {
    MoveCursor(console, 0, row);
    console.Write(std::string(kScreenColumns, ' '));
  }
  MoveCursor(console, 0, firstRow);
  WriteLine(console, " Wie ist der Name des Spielleiters ?");
  console.Write(" Name: ");
  state.masterName = ReadText(console, kMaxTextLength);

  DrawNextTournament(state, random, /*isNewGame=*/true);
  DialogueSource dialogue(console);
  AskNextTournamentName(state, console, dialogue, /*isNewGame=*/true);
  SetDefaultSettings(game);

  // The first announcement alone makes the first text report; no HTML report yet.
  ReportFile text(GameFileName(state.fileBaseName, kTextReportExtension));
  WriteTextAnnouncement(state, text);

  const ReportFile utf8 = Utf8CopyOfTextReport(state, text);
  SaveStateFiles(game, console, files, {&text, &utf8}, {.lock = &lock, .newGame = true});
  // The game exists from here on: the last prompt can no longer fail it.
  console.RunSaved();

  console.Write("\n");
  console.Write(" Die Partie-Dateien wurden angelegt - das Programm wird beendet.");
  // The settings' defaults are the game master's to change: the row above the prompt says how.
  MoveCursor(console, 0, kSettingsHintRow);
  console.Write(" Einstellungen der Partie ändern: wibo --settings "_cp437 +
                CommandLineName(state.fileBaseName));
  try {
    WaitForReturn(console);
  } catch (const InputEndedError&) {
    // Nobody is left to press Return; the files are saved already.
  }
  throw OrderlyEnd(0);
}

}  // namespace wibo
