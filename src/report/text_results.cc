/*
 * Writes the results as text: a header, one line per participant and a closing blank line.
 * WriteTextResults relies on a table sorted by total strokes, since it finds ties by comparing
 * neighbours only. The header and the result lines test the same switches of the state, so an
 * optional column has to be changed in both.
 */
#include <string>

#include "base/number_format.h"
#include "report/results_tables.h"
#include "base/cp437.h"

namespace wibo {
namespace {

bool ShowSavedSwaps(const GameState& state) {
  return state.showClubValues && state.swapsPerMove > 0;
}

std::string TextHeader(const GameState& state) {
  std::string line;
  if (state.tournamentName.empty()) {
    line = Blanks(40);
  } else {
    // The size counts bytes, which in CP437 are characters: a name of 6 gets the colon and 33
    // blanks, 40 in all, as wide as the blanks that stand in for an empty name.
    line = state.tournamentName + ":" + Blanks(39 - static_cast<int>(state.tournamentName.size()));
  }
  for (int h = 1; h <= kHoleCount; ++h) line += "[" + FormatInt(state.holeLengths[h], 3) + "] ";
  line += Blanks(5);
  if (state.showExpected) line += "Erw.-Wert";
  if (state.showClubValues) line += Cp437("  Schlägersatz");
  if (ShowSavedSwaps(state)) line += "    Wechsel";
  return line;
}

}  // namespace

void WriteTextResultLine(const GameState& state, ReportFile& text, int place,
                         const PlayerRecord& player, bool sharedPlace) {
  std::string line = sharedPlace ? Blanks(3) : FormatInt(place, 2) + ".";
  line += "(" + FormatInt(player.expectedRank, 2) + ") ";
  line += "[" + FormatInt(player.tournamentPoints, 4) + "] ";
  line += PadRight(player.name, 26);
  for (int h = 1; h <= kHoleCount; ++h) {
    if (h > 1) line += "+";
    line += FormatInt(player.holeStrokes[h], 2);
  }
  line += " = " + FormatInt(player.totalStrokes, 3);
  if (state.showExpected) line += FormatExpected(player.expectedValue, 9, 3);
  if (state.showClubValues) {
    line += "  ";
    for (int k = 1; k <= kClubCount; ++k) line += FormatInt(player.clubs[k], 4);
  }
  if (ShowSavedSwaps(state)) line += FormatInt(player.savedSwaps, 6) + "   ";
  if (!player.movePresent) line += " NMR";
  text.WriteLine(line);
}

void WriteTextResults(const Game& game, ReportFile& text) {
  text.WriteLine(TextHeader(game.state));
  const PlayerTable& table = game.table;
  for (int i = 1; i <= table.participantCount; ++i) {
    // Equal totals share the place of the first of them.
    const bool shared = i > 1 && table.players[i].totalStrokes == table.players[i - 1].totalStrokes;
    // The place goes on counting through a tie: totals of 50, 52, 52 and 55 print 1, 2, blanks and
    // 4.
    WriteTextResultLine(game.state, text, i, table.players[i], shared);
  }
  text.WriteLine();
}

}  // namespace wibo
