#include "report/announcement.h"

#include <string>

#include "report/html_escape.h"
#include "report/number_format.h"

namespace wibo {
namespace {

// The dice of holes 1 to 10, as both reports name them after each base.
constexpr const char* kDiceKinds[kHoleCount] = {"1W2", "1W3", "1W4", "1W5", "1W6",
                                                "2W2", "2W3", "2W4", "3W2", "3W3"};

std::string Title(const GameState& state) {
  return "Anmeldung zum " + FormatInt(state.tournamentNo) + ". Turnier (\"" + state.tournamentName +
         "\"):";
}

}  // namespace

void WriteTextAnnouncement(const GameState& state, ReportFile& text) {
  text.WriteLine();
  text.WriteLine();
  std::string title = Title(state);
  if (title.size() > kMaxTextLength) title.resize(kMaxTextLength);
  text.WriteLine(title);
  text.WriteLine(std::string(title.size(), '-'));
  std::string holes;
  for (int h = 1; h <= kHoleCount; ++h) {
    holes += FormatInt(state.nextHoleBases[h], 3) + "+" + kDiceKinds[h - 1];
    if (h < kHoleCount) holes += ", ";
  }
  text.WriteLine(holes);
}

void WriteHtmlAnnouncement(const GameState& state, ReportFile& html) {
  html.WriteLine("<H2>N&auml;chstes Turnier:</H2>");
  html.WriteLine("<TABLE BORDER=0 CELLPADDING=5 BGCOLOR=#FFFFFF>");
  html.WriteLine(" <TR>");
  // The whole name, never cut.
  html.WriteLine("  <TH COLSPAN=10>Anmeldung zum " + FormatInt(state.tournamentNo) +
                 ". Turnier (\"" + EscapeHtml(state.tournamentName) + "\"):</TH>");
  html.WriteLine(" </TR>");
  html.WriteLine(" <TR ALIGN=CENTER>");
  std::string cells = "  ";
  for (int h = 1; h <= kHoleCount; ++h) {
    cells +=
        "<TD>" + FormatInt(state.nextHoleBases[h]) + "&nbsp;+&nbsp;" + kDiceKinds[h - 1] + "</TD>";
  }
  html.WriteLine(cells);
  html.WriteLine(" </TR>");
  html.WriteLine("</TABLE>");
}

}  // namespace wibo
