// The ranking table of both reports, and the players who leave it.
#pragma once

#include <string>
#include <vector>

#include "report/report_file.h"
#include "state/game.h"

namespace wibo {

/// An empty line, always written, then one line for each player who leaves the ranking.
void WriteTextDropouts(const std::vector<std::string>& names, ReportFile& text);

/// The text ranking: an empty line, the header line, one line per player in table order; a
/// player with the points of the one before shows no place.
void WriteTextRanking(const Game& game, ReportFile& text);
/// One player's line; the place comes from rankingPlace, blanks instead for `sharedPlace`.
void WriteTextRankingLine(ReportFile& text, const PlayerRecord& player, bool sharedPlace);

/// The HTML ranking: heading, table start, header row, one row per player, table end.
void WriteHtmlRanking(const Game& game, ReportFile& html);
/// One player's row; "&nbsp;" instead of the place for `sharedPlace`.
void WriteHtmlRankingRow(ReportFile& html, const PlayerRecord& player, bool sharedPlace);

}  // namespace wibo
