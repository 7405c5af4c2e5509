// The results table of both reports.
#pragma once

#include <string>

#include "report/report_file.h"
#include "state/game.h"

namespace wibo {

/// The text results table: header line, one line per participant (records 1..participantCount
/// in placing order; equal totals show the place only on the first), then an empty line.
void WriteTextResults(const Game& game, ReportFile& text);
/// One participant's line; `sharedPlace` writes blanks instead of the place.
void WriteTextResultLine(const GameState& state, ReportFile& text, int place,
                         const PlayerRecord& player, bool sharedPlace);

/// The HTML results table: heading, table start, header row, one row per participant, table end.
void WriteHtmlResults(const Game& game, ReportFile& html);
/// One participant's row; `sharedPlace` writes "&nbsp;" instead of the place.
void WriteHtmlResultRow(const GameState& state, ReportFile& html, int place,
                        const PlayerRecord& player, bool sharedPlace);

}  // namespace wibo
