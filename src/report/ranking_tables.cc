// The ranking table and the dropouts, in the text and in the HTML report.
#include "report/ranking_tables.h"

#include <string>

#include "base/cp437_text.h"
#include "base/number_format.h"
#include "report/html_escape.h"
#include "report/ranking_values.h"
#include "report/table_cells.h"

namespace wibo {
namespace {

// Writes the ranking twice from the same player records, as fixed-width text lines and as HTML
// table rows. WriteTextRanking and WriteHtmlRanking walk the records in table order and hand each
// to its row writer, together with the answer whether it shares the place of the record before.
// Points, sign, change and weights come from the helpers in ranking_values, so both reports round
// alike.
std::string TextHeader(const GameState& state) {
  std::string line = "Rangliste:" + Blanks(25);
  // Three digits and the percent sign take four columns, as do a place and its slash in the player
  // lines.
  for (int k = 1; k < kHistorySlots; ++k) line += FormatInt(WeightPercent(state, k), 3) + "%";
  // The newest slot's weight is always 1: the header names it as a fixed text.
  line += " 100% Punkte Änderung"_cp437;
  return line;
}

std::string HtmlHeaderRow(const GameState& state) {
  // "Platz" gets 2 because each row has two cells under it: the place and the previous place in
  // brackets.
  std::string line = " <TR>" + HtmlHeadCell("Platz", 2) + HtmlHeadCell("Spieler");
  for (int k = 1; k <= kHistorySlots; ++k) {
    line += HtmlHeadCell(FormatInt(WeightPercent(state, k)) + "%");
  }
  line += HtmlHeadCell("Punkte") + HtmlHeadCell("&Auml;nderung") + "</TR>";
  return line;
}

}  // namespace

void WriteTextDropouts(const std::vector<std::string>& names, ReportFile& text) {
  text.WriteLine();
  for (const std::string& name : names) text.WriteLine(name + " scheidet aus der Rangliste aus.");
}

void WriteTextRankingLine(ReportFile& text, const PlayerRecord& player, bool sharedPlace) {
  std::string line = TextPlace(player.rankingPlace, sharedPlace);
  line += "(" + FormatInt(player.previousRankingPlace, 2) + ") ";
  line += PadRight(player.name, 26);
  line += " (";
  for (int k = 1; k <= kHistorySlots; ++k) {
    if (k > 1) line += "/";
    // A tournament without this player prints its 0 here, unlike the HTML row.
    line += FormatInt(player.placeFrom[k], 3);
  }
  line += ") ";
  line += FormatInt(ShownRankingPoints(player), 6);
  // The amount carries no sign, so a rise from 100.0 to 120.4 is written as "+" and then 20,
  // padded to five columns.
  line += " (" + RankingChangeSign(player) + RankingChangeAmount(player, 5) + ")";
  text.WriteLine(line);
}

void WriteTextRanking(const Game& game, ReportFile& text) {
  text.WriteLine();
  text.WriteLine(TextHeader(game.state));
  for (int i = 1; i <= game.table.playerCount; ++i) {
    WriteTextRankingLine(text, game.table.players[i], RankingPlaceShared(game.table, i));
  }
}

void WriteHtmlRankingRow(ReportFile& html, const PlayerRecord& player, bool sharedPlace) {
  std::string line = " <TR ALIGN=CENTER>" + HtmlPlaceCell(player.rankingPlace, sharedPlace);
  line += "<TD ALIGN=RIGHT>(" + FormatInt(player.previousRankingPlace) + ")</TD>";
  line += "<TD ALIGN=LEFT>" + EscapeHtml(player.name) + "</TD>";
  for (int k = 1; k <= kHistorySlots; ++k) {
    // A tournament without this player stays an empty cell.
    line += HtmlCell(player.placeFrom[k] == 0 ? "&nbsp;" : FormatInt(player.placeFrom[k]));
  }
  line += "<TD ALIGN=RIGHT>" + FormatInt(ShownRankingPoints(player)) + "&nbsp;</TD>";
  // Width 0 asks for no padding, as the cell itself aligns right.
  line += "<TD ALIGN=RIGHT>" + RankingChangeSign(player) + RankingChangeAmount(player, 0) +
          "&nbsp;</TD>";
  line += " </TR>";
  html.WriteLine(line);
}

void WriteHtmlRanking(const Game& game, ReportFile& html) {
  html.WriteLine("<H2>Rangliste:</H2>");
  html.WriteLine("<TABLE BORDER=0 WIDTH=100% BGCOLOR=#FFFFFF>");
  html.WriteLine(HtmlHeaderRow(game.state));
  for (int i = 1; i <= game.table.playerCount; ++i) {
    WriteHtmlRankingRow(html, game.table.players[i], RankingPlaceShared(game.table, i));
  }
  html.WriteLine("</TABLE>");
}

}  // namespace wibo
