#pragma once

#include "base/console.h"
#include "report/report_file.h"
#include "state/game.h"

namespace wibo {

/// " Wann soll der nächste ZAT sein ? "; deadline := "ZAT: " + the answer, cut to 255.
void AskDeadline(GameState& state, Console& console);

/// The new report fileBaseName + ".AUS" with the text header.
ReportFile OpenTextReport(const GameState& state);
/// The new report fileBaseName + ".HTM" with the head and the title table.
ReportFile OpenHtmlReport(const GameState& state);
/// The closing empty line, then closes.
void CloseTextReport(ReportFile& text);
/// "</DIV>", "</BODY>", "</HTML>", then closes.
void CloseHtmlReport(ReportFile& html);

}  // namespace wibo
