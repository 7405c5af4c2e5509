// The results table of the tournament, in the text and in the HTML report.
#include "report/results_tables.h"

#include <string>

#include "base/cp437_text.h"
#include "base/number_format.h"
#include "engine/expected_value_text.h"
#include "report/html_escape.h"
#include "report/table_cells.h"

namespace wibo {
namespace {

/// The saved swaps column of both tables.
bool ShowSavedSwaps(const GameState& state) {
  // Both headers and both row writers ask here, so the heading and its values appear or vanish
  // together.
  return state.settings.showClubValues && IsSwapMode(state.settings);
}

/// Equal totals share the place of the first of them.
bool ResultPlaceShared(const PlayerTable& table, int position) {
  // The first record has none before it to compare with. Only neighbours are compared, so equal
  // totals must stand together: 30, 32, 32, 35 show the places 1, 2, none, 4.
  return position > 1 &&
         table.players[position].totalStrokes == table.players[position - 1].totalStrokes;
}

// The header line up to the hole lengths: the tournament's name, or blanks without one.
std::string TextHeaderStart(const std::string& tournamentName) {
  // Both branches fill 40 columns: a name of 10 characters takes 10, the colon 1 and the blanks
  // 29.
  if (tournamentName.empty()) return Blanks(40);
  return tournamentName + ":" + Blanks(39 - static_cast<int>(tournamentName.size()));
}

// A length of 85 becomes "[ 85] ", six columns wide.
std::string HoleLengthCell(int length) { return "[" + FormatInt(length, 3) + "] "; }
// The optional headings depend on the same settings, in the same order, as the optional values in
// WriteTextResultLine; change both together.
std::string TextHeader(const GameState& state) {
  std::string line = TextHeaderStart(state.tournamentName);
  for (int h = 1; h <= kHoleCount; ++h) line += HoleLengthCell(state.holeLengths[h]);
  line += Blanks(5);
  if (state.settings.showExpected) line += "Erw.-Wert";
  if (state.settings.showClubValues) line += "  Schlägersatz"_cp437;
  if (ShowSavedSwaps(state)) line += "    Wechsel";
  return line;
}

// Must list the columns in the order in which WriteHtmlResultRow writes its cells. Two headings
// cover several cells: "Platz" stands over the place and the expected rank, and the clubs' heading
// over one cell for each club.
std::string HtmlHeaderRow(const GameState& state) {
  std::string line = " <TR>";
  line += HtmlHeadCell("Platz", 2);
  line += HtmlHeadCell("Punkte");
  line += HtmlHeadCell("Spieler");
  for (int h = 1; h <= kHoleCount; ++h) line += HtmlHeadCell(FormatInt(state.holeLengths[h]));
  line += HtmlHeadCell("Summe");
  if (state.settings.showExpected) line += HtmlHeadCell("Erw.-Wert");
  if (state.settings.showClubValues) line += HtmlHeadCell("Schl&auml;gersatz", kClubCount);
  if (ShowSavedSwaps(state)) line += HtmlHeadCell("Wechsel");
  line += HtmlHeadCell("Anm.") + "</TR>";
  return line;
}

}  // namespace

void WriteTextResultLine(const GameState& state, ReportFile& text, int place,
                         const PlayerRecord& player, bool sharedPlace) {
  // The place is the caller's loop position, not a value of the record, so the row after two
  // shared ones goes on with the full count.
  std::string line = TextPlace(place, sharedPlace);
  line += "(" + FormatInt(player.expectedRank, 2) + ") ";
  line += "[" + FormatInt(player.tournamentPoints, 4) + "] ";
  line += PadRight(player.name, 26);
  for (int h = 1; h <= kHoleCount; ++h) {
    // The strokes are joined as a sum that leads up to the total: 4 and 3 begin the line's sum as
    // " 4+ 3".
    if (h > 1) line += "+";
    line += FormatInt(player.holeStrokes[h], 2);
  }
  line += " = " + FormatInt(player.totalStrokes, 3);
  if (state.settings.showExpected) line += FormatExpected(player.expectedValue, 9, 3);
  if (state.settings.showClubValues) {
    line += "  ";
    for (int k = 1; k <= kClubCount; ++k) line += FormatInt(player.clubs[k], 4);
  }
  if (ShowSavedSwaps(state)) line += FormatInt(player.savedSwaps, 6) + "   ";
  // The mark only adds to the line; the strokes and the total of a player without a move are
  // printed like the others.
  if (!player.movePresent) line += " NMR";
  text.WriteLine(line);
}

void WriteTextResults(const Game& game, ReportFile& text) {
  text.WriteLine(TextHeader(game.state));
  const PlayerTable& table = game.table;
  for (int i = 1; i <= table.participantCount; ++i) {
    WriteTextResultLine(game.state, text, i, table.players[i], ResultPlaceShared(table, i));
  }
  text.WriteLine();
}

void WriteHtmlResultRow(const GameState& state, ReportFile& html, int place,
                        const PlayerRecord& player, bool sharedPlace) {
  // From here on each cell needs its counterpart in HtmlHeaderRow, under the same setting, or the
  // following columns slip sideways.
  std::string line = " <TR ALIGN=CENTER>" + HtmlPlaceCell(place, sharedPlace);
  line += "<TD ALIGN=RIGHT>(" + FormatInt(player.expectedRank) + ")</TD>";
  line += "<TD ALIGN=RIGHT>" + FormatInt(player.tournamentPoints) + "&nbsp;</TD>";
  line += "<TD ALIGN=LEFT>" + EscapeHtml(player.name) + "</TD>";
  for (int h = 1; h <= kHoleCount; ++h) line += HtmlCell(FormatInt(player.holeStrokes[h]));
  line += HtmlCell(FormatInt(player.totalStrokes));
  if (state.settings.showExpected) line += HtmlCell(FormatExpected(player.expectedValue, 0, 3));
  if (state.settings.showClubValues) {
    // One cell for each club fills the span that the heading reserved.
    for (int k = 1; k <= kClubCount; ++k) line += HtmlCell(FormatInt(player.clubs[k]));
  }
  if (ShowSavedSwaps(state)) line += HtmlCell(FormatInt(player.savedSwaps));
  // This cell is written for players with a move too, so that the row is as long as the header.
  line += HtmlCell(player.movePresent ? "&nbsp;" : "NMR");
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
    WriteHtmlResultRow(game.state, html, i, table.players[i], ResultPlaceShared(table, i));
  }
  html.WriteLine("</TABLE>");
}

}  // namespace wibo
