// The checks that every moves file the program accepts must pass, for the fuzz target, its
// replay and the property tests.
#include "support/moves_file_checks.h"

#include <map>

#include "app/run_sequence.h"
#include "base/console.h"
#include "base/cp437.h"
#include "base/number_format.h"
#include "engine/random_source.h"
#include "evaluation/evaluation_driver.h"
#include "evaluation/moves_check.h"
#include "state/moves_file.h"
#include "state/player_file.h"
#include "state/tournament_file.h"
#include "support/cp437_of.h"
#include "support/loaded_state_checks.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

// Plays a small game twice in memory, once from the moves file and once from typed keys with the
// same answers, and compares the files each run leaves. CheckMovesFileRun parses the bytes and
// builds a fresh game for each mode; CheckRun does the two runs where CheckMoves reports no
// errors. TypeCheckedMoves must follow the order of the program's questions exactly, because its
// keys are queued before the program starts.
constexpr const char* kMovesPath = "zuege.txt";
// What the game master types where the file leaves a question open.
constexpr const char* kTypedDeadline = "1.1.2030";
constexpr const char* kTypedName = "Herbst";

// Holds one game in two forms, the state that CheckMoves reads and the file texts that a run
// starts from; both must describe the same game.
struct SmallGame {
  Game game;
  std::map<std::string, std::string> files;
};

SmallGame MakeSmallGame(bool setMode) {
  TournamentValues values;
  values.masterName = "Spielleiter";
  values.tournamentNo = 3;
  values.tournamentName = "Pokal";
  const int bases[kHoleCount] = {150, 200, 250, 300, 350, 175, 225, 275, 325, 190};
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    values.holeBases[hole] = static_cast<int16_t>(bases[hole - 1]);
  }
  values.settings.nmrSavingMoves = 1;
  values.settings.maxSavedSwaps = 2;
  values.settings.swapsPerMove = setMode ? 0 : 1;
  values.settings.showExpected = true;
  values.settings.showClubValues = true;
  values.settings.offerSwapSuggestion = false;

  SmallGame small;
  InitGameState(small.game);
  PlayerTable& table = small.game.table;
  const char* const names[] = {"Anna Falk", "Jörg Maaß", "Otto"};
  const int clubs[3][kClubCount] = {
      {350, 175, 90, 45, 20, 1}, {300, 150, 75, 30, 10, 1}, {320, 240, 161, 120, 45, 3}};
  for (int i = 1; i <= 3; ++i) {
    PlayerRecord& player = table.players[i];
    player.name = Cp437(names[i - 1]);
    for (int k = 1; k <= kClubCount; ++k)
      player.clubs[k] = static_cast<int16_t>(clubs[i - 1][k - 1]);
    player.savedSwaps = static_cast<int16_t>(i - 1);
    player.nmrCount = static_cast<int16_t>(i == 3 ? 1 : 0);
  }
  table.playerCount = 3;
  ApplyTournamentValues(values, small.game.state);
  small.files["Klein.SPI"] = FormatPlayerFile(table);
  small.files["Klein.TUR"] = FormatTournamentFile(values);
  return small;
}

void Number(ScreenConsole& keys, int value) { keys.TypeLine(FormatInt(value)); }

/// The keys of the dialogue for the checked moves, texts as they were checked.
void TypeCheckedMoves(const Game& game, const CheckedMoves& moves, ScreenConsole& keys) {
  const GameState& state = game.state;
  const bool swapMode = state.settings.swapsPerMove > 0;
  keys.TypeLine(moves.deadline ? *moves.deadline : kTypedDeadline);
  for (int i = 1; i <= game.table.playerCount; ++i) {
    const PlayerRecord& player = game.table.players[i];
    // The checked moves count players from 0 and the table from 1: player 3 has moves.players[2].
    const PlayerMove& move = moves.players[static_cast<std::size_t>(i - 1)];
    keys.Type(move.present ? "j" : "n");
    if (move.present && swapMode) {
      Number(keys, static_cast<int>(move.swaps.size()));
      for (const auto& [oldValue, newValue] : move.swaps) {
        Number(keys, oldValue);
        Number(keys, newValue);
      }
    } else if (move.present) {
      for (int value : move.set) Number(keys, value);
    } else if (!swapMode && TakesSavingMove(state, player)) {
      // In set mode a player without a move may still be asked for a set; his present clubs are
      // then typed again.
      for (int k = 1; k <= kClubCount; ++k) Number(keys, player.clubs[k]);
    }
    keys.Type("j");
  }
  int playerCount = game.table.playerCount;
  keys.Type(moves.newcomers.empty() ? "n" : "j");
  for (std::size_t k = 0; k < moves.newcomers.size(); ++k) {
    keys.TypeLine(moves.newcomers[k].name);
    for (int value : moves.newcomers[k].clubs) Number(keys, value);
    keys.Type("j");
    keys.TypeLine("");  // after his screen
    // The counter follows the table's growth from the present 3 players. The newcomer who fills
    // the table gets another Enter instead of the question about one more; a "j" or "n" there
    // would put the later keys out of step.
    if (++playerCount >= kMaxPlayers) {
      keys.TypeLine("");  // the table is full
      break;
    }
    keys.Type(k + 1 < moves.newcomers.size() ? "j" : "n");
  }
  keys.TypeLine("");  // results
  keys.TypeLine("");  // ranking
  keys.TypeLine(moves.nextTournamentName ? *moves.nextTournamentName : kTypedName);
  keys.TypeLine("");  // after the save
}

// Plays one run on a file system of its own and returns the files left there, without the moves
// file, Klein.ZUG and Klein.LCK, which must not count in the comparison.
std::map<std::string, std::string> Run(std::map<std::string, std::string> files,
                                       ScreenConsole& console, bool withMoves, int& exitCode) {
  MemoryFileSystem memory;
  memory.files = std::move(files);
  ProgramRequest request;
  request.gameName = "Klein";
  if (withMoves) request.movesFile = SystemText(kMovesPath);
  request.plainFiles = &memory;
  // The fixed seed gives both runs the same sequence of random numbers; with different ones the
  // files could differ although the moves agree.
  auto random = MakeSeededRandom(3);
  exitCode = RunProgram(console, memory, *random, request);
  memory.files.erase(kMovesPath);
  memory.files.erase("Klein.ZUG");
  memory.files.erase("Klein.LCK");
  return memory.files;
}

/// The problem of an accepted file in one game; empty when there is none.
std::string CheckRun(const SmallGame& small, const CheckedMoves& moves, std::string_view bytes) {
  std::map<std::string, std::string> files = small.files;
  files[kMovesPath] = std::string(bytes);
  ScreenConsole fromFile;
  // Only what the file leaves open needs keys, the deadline first. TypeCheckedMoves falls back on
  // the same constants, so both runs get equal answers.
  if (!moves.deadline) fromFile.TypeLine(kTypedDeadline);
  if (!moves.nextTournamentName) fromFile.TypeLine(kTypedName);
  int exitCode = -1;
  const auto filed = Run(files, fromFile, true, exitCode);
  if (exitCode != 0) return "the run from the accepted file ended with " + FormatInt(exitCode);
  std::string problem;
  if (ParsePlayersForCheck(filed.at("Klein.SPI"), problem) != ParseOutcome::kLoaded ||
      !problem.empty()) {
    return "the player file written does not load again: " + problem;
  }
  if (ParseTournamentForCheck(filed.at("Klein.TUR"), problem) != ParseOutcome::kLoaded ||
      !problem.empty()) {
    return "the tournament file written does not load again: " + problem;
  }
  ScreenConsole typed;
  TypeCheckedMoves(small.game, moves, typed);
  const auto dialogue = Run(small.files, typed, false, exitCode);
  // Keys left over mean that the dialogue asked for less than was answered, so even exit code 0 is
  // not enough.
  if (exitCode != 0 || !typed.AllKeysUsed()) return "the dialogue with the same answers failed";
  for (const auto& [name, contents] : dialogue) {
    const auto file = filed.find(name);
    if (file == filed.end() || file->second != contents) {
      return name + " differs from the dialogue's with the same answers";
    }
  }
  // The loop finds missing and differing files but no extra ones: with A and B from the dialogue
  // and A, B and C from the file it passes, and only the sizes, 2 and 3, tell.
  if (filed.size() != dialogue.size()) return "the run from the file wrote other files";
  return "";
}

}  // namespace

// A file that neither game takes gives acceptedBy 0 and an empty problem, so callers need both
// fields. The first problem ends the check: after one in swap mode, acceptedBy stays 1 and set
// mode is not tried.
MovesFileRunCheck CheckMovesFileRun(std::string_view bytes) {
  MovesFileRunCheck result;
  const MovesFile file = ParseMovesFile(bytes);
  for (bool setMode : {false, true}) {
    const SmallGame small = MakeSmallGame(setMode);
    const MovesCheck check = CheckMoves(small.game, file);
    if (!check.errors.empty()) continue;
    ++result.acceptedBy;
    result.problem = CheckRun(small, check.moves, bytes);
    if (!result.problem.empty()) {
      result.problem = (setMode ? "set mode: " : "swap mode: ") + result.problem;
      return result;
    }
  }
  return result;
}

}  // namespace wibo::testing
