#pragma once

#include "app/console.h"
#include "report/report_file.h"
#include "state/game.h"

namespace wibo {

/// The first 20 participants on the screen, then the continue prompt (also in automatic mode).
void ShowResultsScreen(const Game& game, Console& console);

void WriteTextResults(const Game& game, ReportFile& text);
void WriteTextResultLine(const GameState& state, ReportFile& text, int place,
                         const PlayerRecord& player, bool sharedPlace);

void WriteHtmlResults(const Game& game, ReportFile& html);
void WriteHtmlResultRow(const GameState& state, ReportFile& html, int place,
                        const PlayerRecord& player, bool sharedPlace);

}  // namespace wibo
