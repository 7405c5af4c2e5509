// The evaluation of a tournament: the hole lengths, each player's move or NMR, the newcomers.
#include "evaluation/evaluation_driver.h"

#include <string>

#include "base/checked_int.h"
#include "base/console_dialogs.h"
#include "base/cp437_text.h"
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

/// One try of a player's evaluation; true when the game master accepts it.
bool TryPlayer(Game& game, Console& console, MoveSource& source, PlayerRecord& player, int playerNo,
               bool isNew, int newcomer) {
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
    player.movePresent = AskYesNo(
        console,
        std::string(" Liegt ein Zug dieses Spielers vor ") + "(sonst wird ein NMR ausgewertet)",
        [&] { return source.MovePresent(playerNo); });
  }

  if (player.movePresent) {
    ScorePlayer(game, console, source, playerNo, player, false, isNew);
    player.nmrCount = 0;
  } else if (TakesSavingMove(state, player)) {
    ScorePlayer(game, console, source, playerNo, player, true, isNew);
  } else {
    ExcludeAfterNmr(console, player);
  }

  if (isNew) {
    ShowContinuePrompt(console);
    source.NewcomerShown(newcomer);
    return true;
  }
  if (state.settings.autoSingleSwap) {
    console.ShortPause();
    return true;
  }
  return AskYesNo(console, " Auswertung für diesen Spieler in Ordnung"_cp437,
                  [&] { return source.Accepted(playerNo); });
}

}  // namespace

bool TakesSavingMove(const GameState& state, const PlayerRecord& player) {
  if (player.nmrCount >= state.settings.nmrSavingMoves) return false;
  // In set mode the saving move leaves nmrCount as it is. In swap mode it raises it, and at the
  // highest count it would raise it to the dropout: such an NMR excludes him instead.
  return !IsSwapMode(state.settings) || player.nmrCount < kMaxNmrCount;
}

void EvaluateTournament(Game& game, Console& console, MoveSource& source, RandomSource& random,
                        const std::optional<HoleValues>& keptLengths) {
  if (keptLengths) {
    game.state.holeLengths = *keptLengths;
  } else {
    RollHoleLengths(game.state, random);
  }
  game.table.participantCount = 0;
  const int count = game.table.playerCount;
  for (int i = 1; i <= count; ++i) {
    EvaluatePlayer(game, console, source, game.table.players[i], i, false);
  }
  if (!game.state.settings.autoSingleSwap) EnterNewParticipants(game, console, source);
}

void EvaluatePlayer(Game& game, Console& console, MoveSource& source, PlayerRecord& player,
                    int playerNo, bool isNew, int newcomer) {
  const PlayerRecord undoRecord = player;
  const int16_t undoParticipantCount = game.table.participantCount;
  for (;;) {
    player = undoRecord;
    game.table.participantCount = undoParticipantCount;
    if (TryPlayer(game, console, source, player, playerNo, isNew, newcomer)) return;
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
