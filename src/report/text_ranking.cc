/*
 * Writes the ranking as fixed-width text. WriteTextRanking puts out a blank line, the header and
 * then one line per player, in the order of the table, which counts from 1. The header and the
 * player lines each spell out their own column widths, so a width changed in one must be changed
 * in the other.
 */
#include <string>

#include "base/cp437.h"
#include "base/number_format.h"
#include "report/ranking_tables.h"
#include "report/ranking_values.h"

namespace wibo {
namespace {

std::string TextRankingHeader(const GameState& state) {
  // These 35 characters put the percent sign of the first weight at column 39, over the last digit
  // of the first earlier place: 3 + 5 + 26 + 2 + 3 in the player's line.
  std::string line = "Rangliste:" + Blanks(25);
  for (int k = 1; k < kHistorySlots; ++k) line += FormatInt(WeightPercent(state, k), 3) + "%";
  // The newest slot's weight is always 1: the header names it as a fixed text.
  line += Cp437(" 100% Punkte Änderung");
  return line;
}

}  // namespace

void WriteTextDropouts(const std::vector<std::string>& names, ReportFile& text) {
  text.WriteLine();
  for (const std::string& name : names) text.WriteLine(name + " scheidet aus der Rangliste aus.");
}

void WriteTextRankingLine(const GameState& /*state*/, ReportFile& text, const PlayerRecord& player,
                          bool sharedPlace) {
  std::string line = sharedPlace ? Blanks(3) : FormatInt(player.rankingPlace, 2) + ".";
  line += "(" + FormatInt(player.previousRankingPlace, 2) + ") ";
  line += PadRight(player.name, 26);
  line += " (";
  for (int k = 1; k <= kHistorySlots; ++k) {
    if (k > 1) line += "/";
    line += FormatInt(player.placeFrom[k], 3);
  }
  line += ") ";
  line += FormatInt(ShownRankingPoints(player), 6);
  line += " (" + RankingChangeSign(player) + RankingChangeAmount(player, 5) + ")";
  text.WriteLine(line);
}

void WriteTextRanking(const Game& game, ReportFile& text) {
  text.WriteLine();
  text.WriteLine(TextRankingHeader(game.state));
  for (int i = 1; i <= game.table.playerCount; ++i) {
    WriteTextRankingLine(game.state, text, game.table.players[i],
                         RankingPlaceShared(game.table, i));
  }
}

}  // namespace wibo
