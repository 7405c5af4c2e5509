#pragma once

#include "base/console.h"
#include "report/report_file.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// " Wann soll der nächste ZAT sein ? "; deadline := "ZAT: " + the answer, cut to 255.
void AskDeadline(GameState& state, Console& console);

/// Replaces fileBaseName + ".AUS" by a new file with the text header.
void OpenTextReport(const GameState& state, FileSystem& files, Reports& reports);
/// Replaces fileBaseName + ".HTM" by a new file with the head and the title table.
void OpenHtmlReport(const GameState& state, FileSystem& files, Reports& reports);
/// The closing empty line, then closes.
void CloseTextReport(Reports& reports);
/// "</DIV>", "</BODY>", "</HTML>", then closes.
void CloseHtmlReport(Reports& reports);

}  // namespace wibo
