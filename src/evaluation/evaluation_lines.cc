// The lines of a player, his clubs and his result on the evaluation's screen.
#include "evaluation/evaluation_lines.h"

#include "base/cp437_text.h"
#include "base/number_format.h"
#include "engine/club_set_evaluation.h"
#include "engine/expected_value_text.h"

namespace wibo {

// Builds the club, player and result texts and returns them, leaving the console and the record
// untouched; both club formats rate the set afresh with RateClubSet, so they follow the clubs
// passed in and not the record's expectedValue.
std::string FormatClubLine(const GameState& state, std::string_view label, const Clubs& clubs) {
  std::string line(label);
  line += FormatInt(clubs[1], 4);
  for (int i = 2; i <= kClubCount; ++i) line += " /" + FormatInt(clubs[i], 4);
  line += " =" + FormatExpected(RateClubSet(state, clubs, kEvaluationCeiling), 4, 1);
  return line;
}

std::string FormatPlayerLine(const GameState& state, const PlayerRecord& player, int playerNo) {
  std::string line = " " + FormatInt(playerNo) + ".)";
  line += " [" + FormatInt(RoundHalfEven(player.previousRankingPoints)) + "] ";
  line += player.name + "  (";
  // Stops one short of kClubCount, so the last club is added below without a slash behind it.
  for (int i = 1; i < kClubCount; ++i) line += FormatInt(player.clubs[i]) + "/";
  line += FormatInt(player.clubs[kClubCount]) + ")";
  line += " =" + FormatExpected(RateClubSet(state, player.clubs, kEvaluationCeiling), 6, 3);
  line += ")";
  return line;
}

std::string FormatResultLine(const PlayerRecord& player) {
  std::string line = " Ergebnis: ";
  for (int k = 1; k <= kHoleCount; ++k) {
    line += FormatInt(player.holeStrokes[k], 3);
    line += k < kHoleCount ? " +" : " = ";
  }
  // Taken from the record, not summed from the holes above: after ExcludeAfterNmr the holes are 0
  // while the total is kNoResultStrokes.
  return line + FormatInt(player.totalStrokes) + " Schläge"_cp437;
}

}  // namespace wibo
