// The frame of the reports: their headers, their endings, and the UTF-8 copy of the text report.
#pragma once

#include "report/report_file.h"
#include "state/game.h"

namespace wibo {

/// The new report fileBaseName + ".AUS" with the text header.
ReportFile OpenTextReport(const GameState& state);
/// The new report fileBaseName + ".HTM" with the head and the title table.
ReportFile OpenHtmlReport(const GameState& state);
/// The text report's closing empty line.
void CloseTextReport(ReportFile& text);
/// The finished text report once more in UTF-8, as fileBaseName + ".txt": the copy to mail, whose
/// umlauts show in every mail program and editor.
ReportFile Utf8CopyOfTextReport(const GameState& state, const ReportFile& text);
/// The HTML report's closing lines: "</DIV>", "</BODY>", "</HTML>".
void CloseHtmlReport(ReportFile& html);

}  // namespace wibo
