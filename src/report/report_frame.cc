// The header and the end of both reports, and the text report's UTF-8 copy.
#include "report/report_frame.h"

#include <string>
#include <utility>

#include "base/cp437.h"
#include "base/number_format.h"
#include "base/version.h"
#include "report/html_escape.h"
#include "state/game_files.h"

namespace wibo {
namespace {

int Length(const std::string& text) { return static_cast<int>(text.size()); }

}  // namespace

ReportFile OpenTextReport(const GameState& state) {
  ReportFile report(GameFileName(state.fileBaseName, kTextReportExtension));

  report.WriteLine(state.gameName + Blanks(51 - Length(state.gameName)) + "WIBO (6/10) " +
                   kProgramVersion);
  // The master's name centred between the number and the deadline, an odd blank on its right;
  // Blanks never writes fewer than one, so long names still stay apart.
  const int n = 50 - Length(state.masterName) - Length(state.deadline);
  const int h = n / 2;
  const int r = n - h;
  report.WriteLine("Turnier Nr." + FormatInt(state.tournamentNo, 4) + Blanks(h) + state.masterName +
                   Blanks(r) + state.deadline);
  report.WriteLine();
  return report;
}

ReportFile OpenHtmlReport(const GameState& state) {
  ReportFile report(GameFileName(state.fileBaseName, kHtmlReportExtension));

  // Outside text may hold any byte; it goes through EscapeHtml so it can neither break the page
  // nor show wrong letters on a page without a character set.
  const std::string gameName = EscapeHtml(state.gameName);
  report.WriteLine("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">");
  report.WriteLine("<HTML>");
  report.WriteLine();
  report.WriteLine("<HEAD>");
  report.WriteLine("<TITLE>Auswertung der Partie \"" + gameName + "\"</TITLE>");
  report.WriteLine(std::string("<META NAME=\"Generator\" CONTENT=\"Wibo 6/10 ") + kProgramVersion +
                   " (Ubrelt, " + kBuildStamp + ")\">");
  report.WriteLine("<META NAME=\"Keywords\" CONTENT=\"Wibo, pbm, Auswertung\">");
  report.WriteLine("</HEAD>");
  report.WriteLine();
  report.WriteLine("<BODY TEXT=#000000 BGCOLOR=#E0E0E0>");
  report.WriteLine("<DIV ALIGN=CENTER>");
  report.WriteLine("<TABLE BORDER=1 CELLPADDING=5 CELLSPACING=5 WIDTH=100% BGCOLOR=\"#FFFFFF\">");
  report.WriteLine(" <TR>");
  report.WriteLine("  <TH ALIGN=LEFT><FONT SIZE=+2>" + gameName + " (Wibo 6/10)</FONT></TH>");
  report.WriteLine("  <TH ALIGN=RIGHT><FONT SIZE=+2>Turnier Nr. " + FormatInt(state.tournamentNo) +
                   "</FONT></TH>");
  report.WriteLine(" </TR>");
  report.WriteLine(" <TR>");
  report.WriteLine("  <TH ALIGN=LEFT><FONT SIZE=+2>" + EscapeHtml(state.masterName) +
                   "</FONT></TH>");
  report.WriteLine("  <TH ALIGN=RIGHT><FONT SIZE=+2>" + EscapeHtml(state.deadline) +
                   "</FONT></TH>");
  report.WriteLine(" </TR>");
  report.WriteLine("</TABLE>");
  return report;
}

void CloseTextReport(ReportFile& text) { text.WriteLine(); }

void CloseHtmlReport(ReportFile& html) {
  html.WriteLine("</DIV>");
  html.WriteLine("</BODY>");
  html.WriteLine("</HTML>");
}

ReportFile Utf8CopyOfTextReport(const GameState& state, const ReportFile& text) {
  return ReportFile(GameFileName(state.fileBaseName, kUtf8ReportExtension),
                    Cp437ToUtf8(text.bytes()));
}

}  // namespace wibo
