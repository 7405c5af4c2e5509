#pragma once

#include "base/console.h"
#include "report/report_file.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// " Wann soll der nächste ZAT sein ? "; deadline := "ZAT: " + the answer, cut to 255.
void AskDeadline(GameState& state, Console& console);

/// Replaces fileBaseName + ".AUS" by a new file with the text header.
ReportFile OpenTextReport(const GameState& state, FileSystem& files);
/// Replaces fileBaseName + ".HTM" by a new file with the head and the title table.
ReportFile OpenHtmlReport(const GameState& state, FileSystem& files);
/// The closing empty line, then closes.
void CloseTextReport(ReportFile& text);
/// "</DIV>", "</BODY>", "</HTML>", then closes.
void CloseHtmlReport(ReportFile& html);

}  // namespace wibo
