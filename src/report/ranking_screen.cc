// The screen of the new ranking's top 20.
#include "report/ranking_screen.h"

#include <algorithm>

#include "base/console_dialogs.h"
#include "base/number_format.h"
#include "report/ranking_values.h"

namespace wibo {
namespace {

// Prints the top rows of the ranking to the console, then ends with a prompt that is waited on,
// passed over or left out.
constexpr int kRankingScreenLines = 20;

}  // namespace

void ShowRankingScreen(const Game& game, Console& console, bool waitsForReturn) {
  ClearScreen(console);
  WriteLine(console, "");
  WriteLine(console, " Berechnung der Rangliste:");
  WriteLine(console, " =========================");
  // Records count from 1, so 7 players give rows 1 to 7.
  const int shown = std::min<int>(game.table.playerCount, kRankingScreenLines);
  for (int i = 1; i <= shown; ++i) {
    const PlayerRecord& player = game.table.players[i];
    WriteLine(console, FormatInt(ShownRankingPoints(player), 7) + " - " + player.name);
  }
  // This setting skips both prompts, whatever `waitsForReturn` says.
  if (game.state.settings.autoSingleSwap) return;
  if (waitsForReturn) {
    WaitForReturn(console);
  } else {
    PassContinuePrompt(console);
  }
}

}  // namespace wibo
