// The evaluation of a tournament: the hole lengths, each player's move or NMR, the newcomers.
#include "evaluation/evaluation_driver.h"

#include <string>

#include "base/checked_int.h"
#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/number_format.h"
#include "engine/club_set_evaluation.h"
#include "engine/dice.h"
#include "evaluation/evaluation_lines.h"
#include "evaluation/new_participants.h"
#include "evaluation/player_result.h"
#include "ranking/ranking.h"

namespace wibo {
namespace {

constexpr int kNmrColumn = 63;
constexpr int kNmrRow = 2;
// The exclusion's lines: the count on row 6, what it means on the rows below.
constexpr int kExclusionRow = 6;
/// A saving move at this count would raise it to ten, the count at which a player leaves the
/// game; in swap mode such an NMR excludes him instead.
constexpr int kLastSavingNmrCount = 9;

/// One try of a player's evaluation; true when the game master accepts it.
bool TryPlayer(Game& game, Console& console, PlayerRecord& player, int playerNo, bool isNew) {
  GameState& state = game.state;
  ClearScreen(console);
  WriteLine(console, "");
  console.Write(FormatPlayerLine(state, player, playerNo));
  if (player.nmrCount > 0) {
    MoveCursor(console, kNmrColumn, kNmrRow);
    console.Write(FormatInt(player.nmrCount, 2) + " NMRs in Folge");
  }
  console.Write("\n");

  if (isNew || state.settings.autoSingleSwap) {
    WriteLine(console, "");
    player.movePresent = true;
  } else {
    player.movePresent = AskYesNo(console, std::string(" Liegt ein Zug dieses Spielers vor ") +
                                               "(sonst wird ein NMR ausgewertet)");
  }

  if (player.movePresent) {
    ScorePlayer(game, console, player, false, isNew);
    player.nmrCount = 0;
  } else if (TakesSavingMove(state, player)) {
    ScorePlayer(game, console, player, true, isNew);
  } else {
    ExcludeAfterNmr(console, player);
  }

  if (isNew) {
    WaitForReturn(console);
    return true;
  }
  if (state.settings.autoSingleSwap) {
    console.ShortPause();
    return true;
  }
  return AskYesNo(console, Cp437(" Auswertung für diesen Spieler in Ordnung"));
}

}  // namespace

bool TakesSavingMove(const GameState& state, const PlayerRecord& player) {
  if (player.nmrCount >= state.settings.nmrSavingMoves) return false;
  // In set mode the saving move leaves nmrCount as it is.
  return state.settings.swapsPerMove <= 0 || player.nmrCount < kLastSavingNmrCount;
}

void EvaluateTournament(Game& game, Console& console, RandomSource& random,
                        const std::optional<HoleValues>& keptLengths) {
  if (keptLengths) {
    game.state.holeLengths = *keptLengths;
  } else {
    RollHoleLengths(game.state, random);
  }
  game.table.participantCount = 0;
  const int count = game.table.playerCount;
  for (int i = 1; i <= count; ++i) {
    EvaluatePlayer(game, console, game.table.players[i], i, false);
  }
  if (!game.state.settings.autoSingleSwap) EnterNewParticipants(game, console);
}

void EvaluatePlayer(Game& game, Console& console, PlayerRecord& player, int playerNo, bool isNew) {
  const PlayerRecord undoRecord = player;
  const int16_t undoParticipantCount = game.table.participantCount;
  for (;;) {
    player = undoRecord;
    game.table.participantCount = undoParticipantCount;
    if (TryPlayer(game, console, player, playerNo, isNew)) return;
  }
}

void ExcludeAfterNmr(Console& console, PlayerRecord& player) {
  CheckedAdd(player.nmrCount, 1, "nmrCount");
  MoveCursor(console, 0, kExclusionRow);
  WriteLine(console, " " + FormatInt(player.nmrCount) + ". NMR in Folge!");
  WriteLine(console, " Er nimmt an diesem Turnier nicht teil.");
  if (player.nmrCount >= kDropoutNmrCount) {
    WriteLine(console, " Mit " + FormatInt(kDropoutNmrCount) +
                           " NMRs in Folge scheidet er aus der Partie aus.");
  }
  player.holeStrokes.Fill(0);
  player.totalStrokes = kNoResultStrokes;
  player.placeFrom[kHistorySlots] = 0;
  player.placeTo[kHistorySlots] = 0;
  // Above every value a participant can have, so the player sorts behind all of them.
  player.expectedValue = kEvaluationCeiling + 1;
}

}  // namespace wibo
