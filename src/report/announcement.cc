// The next tournament's announcement in the text and in the HTML report.
#include "report/announcement.h"

#include <string>

#include "base/number_format.h"
#include "report/html_escape.h"
#include "state/hole_dice.h"

namespace wibo {
namespace {

/// The title of both forms, with the tournament's name as the form writes it.
std::string Title(const GameState& state, const std::string& name) {
  // Puts `name` in unchanged, so an HTML caller has to escape it beforehand.
  return "Anmeldung zum " + FormatInt(state.tournamentNo) + ". Turnier (\"" + name + "\"):";
}

}  // namespace

void WriteTextAnnouncement(const GameState& state, ReportFile& text) {
  text.WriteLine();
  text.WriteLine();
  std::string title = Title(state, state.tournamentName);
  // Cut before the dash line is built, so both lines end at the same column.
  if (title.size() > kMaxTextLength) title.resize(kMaxTextLength);
  text.WriteLine(title);
  text.WriteLine(std::string(title.size(), '-'));
  std::string holes;
  for (int h = 1; h <= kHoleCount; ++h) {
    holes += FormatInt(state.nextHoleBases[h], 3) + "+" + std::string(HoleDiceOf(h).name);
    // No comma follows the last hole.
    if (h < kHoleCount) holes += ", ";
  }
  text.WriteLine(holes);
}

void WriteHtmlAnnouncement(const GameState& state, ReportFile& html) {
  html.WriteLine("<H2>N&auml;chstes Turnier:</H2>");
  html.WriteLine("<TABLE BORDER=0 CELLPADDING=5 BGCOLOR=#FFFFFF>");
  html.WriteLine(" <TR>");
  // The whole name, never cut.
  html.WriteLine("  <TH COLSPAN=10>" + Title(state, EscapeHtml(state.tournamentName)) + "</TH>");
  html.WriteLine(" </TR>");
  html.WriteLine(" <TR ALIGN=CENTER>");
  std::string cells = "  ";
  for (int h = 1; h <= kHoleCount; ++h) {
    cells += "<TD>" + FormatInt(state.nextHoleBases[h]) + "&nbsp;+&nbsp;" +
             std::string(HoleDiceOf(h).name) + "</TD>";
  }
  html.WriteLine(cells);
  html.WriteLine(" </TR>");
  html.WriteLine("</TABLE>");
}

}  // namespace wibo
