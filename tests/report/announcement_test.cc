// The announcement of the next tournament in both reports.
#include "report/announcement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_capture.h"

namespace wibo::testing {
namespace {

// Checks the lines that announce the next tournament, in the text report and in the HTML report.
// One helper builds a state with tournament 8, a given name and ten hole bases; two others write
// it through the text or the HTML writer into a captured report and return its lines. The tests
// compare these lines for a usual, an empty and an overlong name.
GameState NextTournament(const std::string& name) {
  GameState state;
  state.tournamentNo = 8;
  state.tournamentName = name;
  // Ten different values, so that a hole printed in the wrong column shows up.
  const int16_t bases[kHoleCount] = {150, 233, 301, 178, 350, 199, 260, 212, 345, 287};
  // Holes count from 1 in the state but from 0 in the local array.
  for (int h = 1; h <= kHoleCount; ++h) state.nextHoleBases[h] = bases[h - 1];
  return state;
}

std::vector<std::string> Text(const GameState& state) {
  CapturedReport report;
  WriteTextAnnouncement(state, report.file());
  return report.Lines();
}

std::vector<std::string> Html(const GameState& state) {
  CapturedReport report;
  WriteHtmlAnnouncement(state, report.file());
  return report.Lines();
}

TEST(AnnouncementTest, TextNamesTheTournamentAndItsHoles) {
  // The underline matches the title in length: 27 characters before the name, 11 for the name and
  // 3 behind it make 41.
  const std::vector<std::string> expected = {
      "",
      "",
      "Anmeldung zum 8. Turnier (\"Herbstpokal\"):",
      "-----------------------------------------",
      "150+1W2, 233+1W3, 301+1W4, 178+1W5, 350+1W6, 199+2W2, 260+2W3, 212+2W4, 345+3W2, 287+3W3",
  };
  EXPECT_EQ(Text(NextTournament("Herbstpokal")), expected);
}

TEST(AnnouncementTest, HtmlNamesTheTournamentAndItsHoles) {
  // The literals holding the TD cells have no commas between them and join into one expected line.
  const std::vector<std::string> expected = {
      "<H2>N&auml;chstes Turnier:</H2>",
      "<TABLE BORDER=0 CELLPADDING=5 BGCOLOR=#FFFFFF>",
      " <TR>",
      "  <TH COLSPAN=10>Anmeldung zum 8. Turnier (\"Herbstpokal\"):</TH>",
      " </TR>",
      " <TR ALIGN=CENTER>",
      "  <TD>150&nbsp;+&nbsp;1W2</TD><TD>233&nbsp;+&nbsp;1W3</TD><TD>301&nbsp;+&nbsp;1W4</TD>"
      "<TD>178&nbsp;+&nbsp;1W5</TD><TD>350&nbsp;+&nbsp;1W6</TD><TD>199&nbsp;+&nbsp;2W2</TD>"
      "<TD>260&nbsp;+&nbsp;2W3</TD><TD>212&nbsp;+&nbsp;2W4</TD><TD>345&nbsp;+&nbsp;3W2</TD>"
      "<TD>287&nbsp;+&nbsp;3W3</TD>",
      " </TR>",
      "</TABLE>",
  };
  EXPECT_EQ(Html(NextTournament("Herbstpokal")), expected);
}

TEST(AnnouncementTest, AutomaticModeShowsEmptyQuotes) {
  const std::vector<std::string> text = Text(NextTournament(""));
  EXPECT_EQ(text[2], "Anmeldung zum 8. Turnier (\"\"):");
  // An empty name leaves 27 + 3 = 30 characters to underline.
  EXPECT_EQ(text[3], std::string(30, '-'));
  EXPECT_EQ(Html(NextTournament(""))[3], "  <TH COLSPAN=10>Anmeldung zum 8. Turnier (\"\"):</TH>");
}

TEST(AnnouncementTest, LongTitleIsCutInTextButWholeInHtml) {
  // 27 characters stand before the name, so the cut falls inside a name of 240.
  const std::string name = "A&B" + std::string(237, 'x');
  const std::string title = "Anmeldung zum 8. Turnier (\"" + name + "\"):";
  // Makes sure the title, 27 + 240 + 3 = 270 characters, really exceeds the limit of 255.
  ASSERT_GT(title.size(), 255u);
  const std::vector<std::string> text = Text(NextTournament(name));
  EXPECT_EQ(text[2], title.substr(0, 255));
  // The underline follows the title as cut, not its full length.
  EXPECT_EQ(text[3], std::string(255, '-'));
  // The line of holes stays whole: ten entries of 7 characters and nine separators of 2 make 88.
  EXPECT_EQ(text[4].size(), 88u);
  EXPECT_EQ(Html(NextTournament(name))[3], "  <TH COLSPAN=10>Anmeldung zum 8. Turnier (\"A&amp;B" +
                                               std::string(237, 'x') + "\"):</TH>");
}

}  // namespace
}  // namespace wibo::testing
