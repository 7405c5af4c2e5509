/*
 * Writes the ranking as an HTML table, one row for each record from 1 to playerCount in the order
 * the table already has. Header and rows step through the history slots in the same order, so each
 * weight stands above the places from its own slot. Points, change and weights come from the
 * shared helpers in ranking_values.
 */
#include <string>

#include "report/html_escape.h"
#include "base/number_format.h"
#include "report/ranking_tables.h"
#include "report/ranking_values.h"

namespace wibo {
namespace {

std::string HeadCell(const std::string& title) { return "<TH><SMALL>" + title + "</SMALL></TH>"; }

std::string HtmlRankingHeader(const GameState& state) {
  // Spans two columns because each row starts with two cells, the current place and the previous
  // one in brackets.
  std::string line = " <TR><TH COLSPAN=2><SMALL>Platz</SMALL></TH>" + HeadCell("Spieler");
  for (int k = 1; k <= kHistorySlots; ++k)
    line += HeadCell(FormatInt(WeightPercent(state, k)) + "%");
  line += HeadCell("Punkte") + HeadCell("&Auml;nderung") + "</TR>";
  return line;
}

}  // namespace

void WriteHtmlRankingRow(const GameState& /*state*/, ReportFile& html, const PlayerRecord& player,
                         bool sharedPlace) {
  std::string line = " <TR ALIGN=CENTER>";
  line += "<TD ALIGN=RIGHT>";
  // The flag comes from the caller; this row knows nothing of its neighbours.
  line += sharedPlace ? "&nbsp;" : FormatInt(player.rankingPlace) + ".";
  line += "</TD>";
  line += "<TD ALIGN=RIGHT>(" + FormatInt(player.previousRankingPlace) + ")</TD>";
  line += "<TD ALIGN=LEFT>" + EscapeHtml(player.name) + "</TD>";
  for (int k = 1; k <= kHistorySlots; ++k) {
    // A tournament without this player stays an empty cell.
    line += player.placeFrom[k] == 0 ? "<TD>&nbsp;</TD>"
                                     : "<TD>" + FormatInt(player.placeFrom[k]) + "</TD>";
  }
  line += "<TD ALIGN=RIGHT>" + FormatInt(ShownRankingPoints(player)) + "&nbsp;</TD>";
  // Sign and amount are separate: points going from 1187.7 to 1200.4 give "+" and 13, although the
  // rounded points 1188 and 1200 differ by 12.
  line += "<TD ALIGN=RIGHT>" + RankingChangeSign(player) + RankingChangeAmount(player, 0) +
          "&nbsp;</TD>";
  line += " </TR>";
  html.WriteLine(line);
}

void WriteHtmlRanking(const Game& game, ReportFile& html) {
  html.WriteLine("<H2>Rangliste:</H2>");
  html.WriteLine("<TABLE BORDER=0 WIDTH=100% BGCOLOR=#FFFFFF>");
  html.WriteLine(HtmlRankingHeader(game.state));
  for (int i = 1; i <= game.table.playerCount; ++i) {
    WriteHtmlRankingRow(game.state, html, game.table.players[i], RankingPlaceShared(game.table, i));
  }
  html.WriteLine("</TABLE>");
}

}  // namespace wibo
