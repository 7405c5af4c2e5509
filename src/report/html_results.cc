/*
 * Writes the results of a tournament as an HTML table, one row per participant in table order. The
 * optional columns depend on switches in the state, which the header and each row test in the same
 * order; a column added to one needs its counterpart in the other, or the cells slip under the
 * wrong headings.
 */
#include <string>

#include "report/html_escape.h"
#include "base/number_format.h"
#include "report/results_tables.h"

namespace wibo {
namespace {

// Asked by header and row alike. The column needs both the club display and a swap allowance above
// zero.
bool ShowSavedSwaps(const GameState& state) {
  return state.showClubValues && state.swapsPerMove > 0;
}

std::string HeadCell(const std::string& title) { return "<TH><SMALL>" + title + "</SMALL></TH>"; }

std::string Cell(const std::string& content) { return "<TD>" + content + "</TD>"; }

std::string HtmlHeaderRow(const GameState& state) {
  std::string line = " <TR>";
  // Covers the place and the expected rank in brackets.
  line += "<TH COLSPAN=2><SMALL>Platz</SMALL></TH>";
  line += HeadCell("Punkte");
  line += HeadCell("Spieler");
  for (int h = 1; h <= kHoleCount; ++h) line += HeadCell(FormatInt(state.holeLengths[h]));
  line += HeadCell("Summe");
  if (state.showExpected) line += HeadCell("Erw.-Wert");
  // The span is fixed text, while the rows write kClubCount cells under it, so the two have to
  // agree.
  if (state.showClubValues) line += "<TH COLSPAN=6><SMALL>Schl&auml;gersatz</SMALL></TH>";
  if (ShowSavedSwaps(state)) line += HeadCell("Wechsel");
  line += "<TH><SMALL>Anm.</SMALL></TH></TR>";
  return line;
}

}  // namespace

void WriteHtmlResultRow(const GameState& state, ReportFile& html, int place,
                        const PlayerRecord& player, bool sharedPlace) {
  std::string line = " <TR ALIGN=CENTER><TD ALIGN=RIGHT>";
  line += sharedPlace ? "&nbsp;" : FormatInt(place) + ".";
  line += "</TD>";
  line += "<TD ALIGN=RIGHT>(" + FormatInt(player.expectedRank) + ")</TD>";
  line += "<TD ALIGN=RIGHT>" + FormatInt(player.tournamentPoints) + "&nbsp;</TD>";
  line += "<TD ALIGN=LEFT>" + EscapeHtml(player.name) + "</TD>";
  for (int h = 1; h <= kHoleCount; ++h) line += Cell(FormatInt(player.holeStrokes[h]));
  line += Cell(FormatInt(player.totalStrokes));
  // Width 0 asks for no padding, since the table aligns the cells itself.
  if (state.showExpected) line += Cell(FormatExpected(player.expectedValue, 0, 3));
  if (state.showClubValues) {
    for (int k = 1; k <= kClubCount; ++k) line += Cell(FormatInt(player.clubs[k]));
  }
  if (ShowSavedSwaps(state)) line += Cell(FormatInt(player.savedSwaps));
  line += player.movePresent ? "<TD>&nbsp;</TD>" : "<TD>NMR</TD>";
  line += "</TR>";
  html.WriteLine(line);
}

void WriteHtmlResults(const Game& game, ReportFile& html) {
  html.WriteLine("<H2>Ergebnisse des Turniers \"" + EscapeHtml(game.state.tournamentName) +
                 "\":</H2>");
  html.WriteLine("<TABLE WIDTH=100% BORDER=0 BGCOLOR=#FFFFFF>");
  html.WriteLine(HtmlHeaderRow(game.state));
  const PlayerTable& table = game.table;
  for (int i = 1; i <= table.participantCount; ++i) {
    // Looks only at the record before, so equal totals must be adjacent. Totals 61, 61, 64 print
    // "1.", an empty place and "3.", because the place is the row number. The test i > 1 keeps the
    // first row from reading record 0.
    const bool shared = i > 1 && table.players[i].totalStrokes == table.players[i - 1].totalStrokes;
    WriteHtmlResultRow(game.state, html, i, table.players[i], shared);
  }
  html.WriteLine("</TABLE>");
}

}  // namespace wibo
