#pragma once

#include "report/report_file.h"
#include "state/game.h"

namespace wibo {

void WriteTextRanking(const Game& game, ReportFile& text);
void WriteTextRankingLine(const GameState& state, ReportFile& text, const PlayerRecord& player,
                          bool sharedPlace);

void WriteHtmlRanking(const Game& game, ReportFile& html);
void WriteHtmlRankingRow(const GameState& state, ReportFile& html, const PlayerRecord& player,
                         bool sharedPlace);

}  // namespace wibo
