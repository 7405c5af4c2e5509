// The announcement of the next tournament, in both reports.
#pragma once

#include "report/report_file.h"
#include "state/game.h"

namespace wibo {

/// The next tournament: title, dash line and the ten bases with their dice.
void WriteTextAnnouncement(const GameState& state, ReportFile& text);
void WriteHtmlAnnouncement(const GameState& state, ReportFile& html);

}  // namespace wibo
