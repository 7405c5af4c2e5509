// The screen of the tournament's first 20 participants.
#include "report/results_screen.h"

#include <algorithm>
#include <string>

#include "base/console_dialogs.h"
#include "base/number_format.h"
#include "engine/outcome_weights.h"

namespace wibo {
namespace {

// The screen has room for the three title lines, 20 rows and the prompt row.
constexpr int kScreenResultRows = 20;

std::string ScreenLine(int row, const PlayerRecord& player) {
  // totalStrokes - expectedValue / kStrokeUnit, kept exact in units of 1/kStrokeUnit stroke.
  const long long deviation = static_cast<long long>(player.totalStrokes) * kStrokeUnit -
                              static_cast<long long>(player.expectedValue);
  std::string line = FormatInt(row, 4) + ".(" + FormatInt(player.expectedRank, 2) + ") " +
                     player.name + Blanks(26 - static_cast<int>(player.name.size())) +
                     FormatInt(player.totalStrokes, 3);
  line += deviation < 0 ? " (-" : " (+";
  line += FormatFraction(deviation < 0 ? -deviation : deviation, kStrokeUnit, 5, 3) + ")";
  line += FormatInt(player.clubs[1], 6);
  for (int k = 2; k <= kClubCount; ++k) line += "-" + FormatInt(player.clubs[k], 3);
  return line;
}

}  // namespace

void ShowResultsScreen(const Game& game, Console& console, bool waitsForReturn) {
  ClearScreen(console);
  WriteLine(console, "");
  WriteLine(console, " Turnier-Ergebnisse:");
  WriteLine(console, " ===================");
  const int rows = std::min<int>(game.table.participantCount, kScreenResultRows);
  // Every row carries its number here, shared places included.
  for (int i = 1; i <= rows; ++i) WriteLine(console, ScreenLine(i, game.table.players[i]));
  if (waitsForReturn) {
    WaitForReturn(console);
  } else {
    PassContinuePrompt(console);
  }
}

}  // namespace wibo
