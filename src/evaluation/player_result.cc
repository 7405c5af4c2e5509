// A player's move applied by the game's mode and his ten holes scored.
#include "evaluation/player_result.h"

#include "base/checked_int.h"
#include "base/console_dialogs.h"
#include "engine/club_set_evaluation.h"
#include "evaluation/club_swaps.h"
#include "evaluation/evaluation_lines.h"
#include "evaluation/swap_suggestion.h"

namespace wibo {
namespace {

constexpr int kResultRow = 21;

/// Applies the player's move by the game's mode.
void ApplyMove(GameState& state, Console& console, MoveSource& source, int playerNo,
               PlayerRecord& player, bool isNmr, bool isNew) {
  if (state.settings.autoSingleSwap) {
    SuggestSwap(state, console, player, true);
    return;
  }
  if (!AddsSwapsOfMove(state.settings)) {
    if (!isNew) EnterNewClubSet(state, console, source, playerNo, player, isNmr);
    if (state.settings.offerSwapSuggestion) SuggestSwap(state, console, player, false);
    return;
  }
  // The suggestion's final line stands on the swap block's first row; the block then starts one
  // row lower so that the suggestion stays readable while the swaps are typed.
  int firstRow = kSwapBlockRow;
  if (state.settings.offerSwapSuggestion) {
    SuggestSwap(state, console, player, false);
    firstRow = kSwapBlockRow + 1;
  }
  SwapClubsFrom(state, console, source, playerNo, player, isNmr, isNew, firstRow);
}

/// The strokes for a hole length; a length outside the table counts as not reached.
int16_t StrokesFor(const GameState& state, int length) {
  if (length < 1 || length > kMaxDistance) return kNotReached;
  return state.strokeTable[length];
}

}  // namespace

void ScorePlayer(Game& game, Console& console, MoveSource& source, int playerNo,
                 PlayerRecord& player, bool isNmr, bool isNew) {
  GameState& state = game.state;
  CheckedAdd(game.table.participantCount, 1, "participantCount");
  ApplyMove(state, console, source, playerNo, player, isNmr, isNew);

  // The stroke table of the player's own set, which the state keeps: his holes' strokes are read
  // from it.
  player.expectedValue = EvaluateClubSet(state, player.clubs, kEvaluationCeiling);

  player.totalStrokes = 0;
  for (int k = 1; k <= kHoleCount; ++k) {
    player.holeStrokes[k] = StrokesFor(state, state.holeLengths[k]);
    CheckedAdd(player.totalStrokes, player.holeStrokes[k], "totalStrokes");
  }
  MoveCursor(console, 0, kResultRow);
  WriteLine(console, FormatResultLine(player));
}

}  // namespace wibo
