// The ranking tables of both reports, the dropouts and the sign of a change.
#include "report/ranking_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "report/report_capture.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

// Compares the text and HTML ranking tables with expected lines, and looks at single rows and
// dropout notices where one rule is at stake. Ranked fills one player: it copies the zero-based
// history values into the record's 1-based slots, as both ends of each place, so the vector must
// hold at least kHistorySlots entries. RankedGame puts five such players in ranking order.
// TextRanking and HtmlRanking write a game into a CapturedReport and return its lines, which also
// checks the CR LF endings. The tests of special cases change a fresh RankedGame or start from an
// empty game.
PlayerRecord Ranked(const std::string& name, int16_t place, int16_t previousPlace,
                    std::vector<int16_t> history, Real points, Real previousPoints) {
  PlayerRecord player;
  player.name = name;
  player.rankingPlace = place;
  player.previousRankingPlace = previousPlace;
  for (int k = 1; k <= kHistorySlots; ++k) {
    player.placeFrom[k] = history[k - 1];
    player.placeTo[k] = history[k - 1];
  }
  player.rankingPoints = points;
  player.previousRankingPoints = previousPoints;
  return player;
}

// In ranking order. Falke, Komet and Orkan have equal points (Orkan's differ by less than the
// tolerance); Sturm joined in this run; Möwe took part in none of the last ten tournaments.
Game RankedGame() {
  Game game;
  InitGameState(game);
  PlayerTable& table = game.table;
  // 13512.5 shows as 13512 (half to even); the rise of 1308.5 as 1309 (half away from zero).
  table.players[1] = Ranked("Falke", 1, 2, {0, 0, 3, 1, 2, 1, 1, 4, 2, 1}, 13512.5L, 12204.0L);
  // The change is 13512.5 - 13820.5 = -308, a plain fall without rounding.
  table.players[2] = Ranked("Komet", 2, 1, {1, 2, 1, 3, 1, 2, 2, 1, 1, 1}, 13512.5L, 13820.5L);
  // Present and previous points are the same, so the change is exactly zero, which both tables
  // show as -0.
  table.players[3] =
      Ranked("<Orkan>", 3, 3, {2, 3, 1, 2, 4, 3, 2, 2, 3, 0}, 13512.4999996L, 13512.4999996L);
  // A previous place and previous points of 0 stand for a newcomer: the whole 1333 counts as his
  // rise, and the previous place is written as 0, not left blank.
  table.players[4] = Ranked("Sturm", 4, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, 1333.3333L, 0);
  table.players[5] = Ranked(Cp437("Möwe"), 5, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0);
  table.playerCount = 5;
  return game;
}

// Lines returns copies, so the result stays valid after the report is gone.
std::vector<std::string> TextRanking(const Game& game) {
  CapturedReport report;
  WriteTextRanking(game, report.file());
  return report.Lines();
}

std::vector<std::string> HtmlRanking(const Game& game) {
  CapturedReport report;
  WriteHtmlRanking(game, report.file());
  return report.Lines();
}

TEST(TextRankingTest, DropoutsFollowAnEmptyLineThatIsAlwaysWritten) {
  const std::string leaves = " scheidet aus der Rangliste aus.\r\n";
  const struct {
    const char* label;
    std::vector<std::string> names;
    std::string report;
  } cases[] = {
      {"nobody, the empty line all the same", {}, "\r\n"},
      {"one", {"B"}, "\r\nB" + leaves},
      {"two in the order of removal", {"D", "A"}, "\r\nD" + leaves + "A" + leaves},
  };
  for (const auto& c : cases) {
    CapturedReport report;
    // This compares the raw bytes and not the split lines, so the leading empty line and each CR
    // LF are part of the expected value.
    WriteTextDropouts(c.names, report.file());
    EXPECT_EQ(report.Bytes(), c.report) << c.label;
  }
}

TEST(TextRankingTest, WritesHeaderAndRowsOfSmallGame) {
  // The empty first line belongs to the table. Komet and Orkan tie with Falke, so their place
  // stays blank while the previous place in brackets is still written; Sturm then gets 4, the
  // place counted from all players above him. History slots without a place are printed as 0, and
  // names are copied as they are, angle brackets included.
  const std::vector<std::string> expected = {
      "",
      Cp437("Rangliste:                          10% 28% 44% 58% 70% 80% 88% 94% 98% 100% "
            "Punkte Änderung"),
      " 1.( 2) Falke                      (  0/  0/  3/  1/  2/  1/  1/  4/  2/  1)  13512 (+ "
      "1309)",
      "   ( 1) Komet                      (  1/  2/  1/  3/  1/  2/  2/  1/  1/  1)  13512 (-  "
      "308)",
      "   ( 3) <Orkan>                    (  2/  3/  1/  2/  4/  3/  2/  2/  3/  0)  13512 (-    "
      "0)",
      " 4.( 0) Sturm                      (  0/  0/  0/  0/  0/  0/  0/  0/  0/  5)   1333 (+ "
      "1333)",
      Cp437(" 5.( 4) Möwe                       (  0/  0/  0/  0/  0/  0/  0/  0/  0/  0)      0 "
            "(-    0)"),
  };
  EXPECT_EQ(TextRanking(RankedGame()), expected);
}

TEST(HtmlRankingTest, WritesHeadingHeaderAndRowsOfSmallGame) {
  // Where the text table prints 0 for a history slot without a place, the HTML table writes a cell
  // with a non-breaking space. Being a std::string, it also lets the literals around it be joined
  // with +.
  const std::string empty = "<TD>&nbsp;</TD>";
  const std::vector<std::string> expected = {
      "<H2>Rangliste:</H2>",
      "<TABLE BORDER=0 WIDTH=100% BGCOLOR=#FFFFFF>",
      " <TR><TH COLSPAN=2><SMALL>Platz</SMALL></TH><TH><SMALL>Spieler</SMALL></TH>"
      "<TH><SMALL>10%</SMALL></TH><TH><SMALL>28%</SMALL></TH><TH><SMALL>44%</SMALL></TH>"
      "<TH><SMALL>58%</SMALL></TH><TH><SMALL>70%</SMALL></TH><TH><SMALL>80%</SMALL></TH>"
      "<TH><SMALL>88%</SMALL></TH><TH><SMALL>94%</SMALL></TH><TH><SMALL>98%</SMALL></TH>"
      "<TH><SMALL>100%</SMALL></TH><TH><SMALL>Punkte</SMALL></TH>"
      "<TH><SMALL>&Auml;nderung</SMALL></TH></TR>",
      " <TR ALIGN=CENTER><TD ALIGN=RIGHT>1.</TD><TD ALIGN=RIGHT>(2)</TD>"
      "<TD ALIGN=LEFT>Falke</TD>" +
          empty + empty +
          "<TD>3</TD><TD>1</TD><TD>2</TD><TD>1</TD><TD>1</TD><TD>4</TD><TD>2</TD><TD>1</TD>"
          "<TD ALIGN=RIGHT>13512&nbsp;</TD><TD ALIGN=RIGHT>+1309&nbsp;</TD> </TR>",
      " <TR ALIGN=CENTER><TD ALIGN=RIGHT>&nbsp;</TD><TD ALIGN=RIGHT>(1)</TD>"
      "<TD ALIGN=LEFT>Komet</TD>"
      "<TD>1</TD><TD>2</TD><TD>1</TD><TD>3</TD><TD>1</TD><TD>2</TD><TD>2</TD><TD>1</TD>"
      "<TD>1</TD><TD>1</TD>"
      "<TD ALIGN=RIGHT>13512&nbsp;</TD><TD ALIGN=RIGHT>-308&nbsp;</TD> </TR>",
      " <TR ALIGN=CENTER><TD ALIGN=RIGHT>&nbsp;</TD><TD ALIGN=RIGHT>(3)</TD>"
      "<TD ALIGN=LEFT>&lt;Orkan&gt;</TD>"
      "<TD>2</TD><TD>3</TD><TD>1</TD><TD>2</TD><TD>4</TD><TD>3</TD><TD>2</TD><TD>2</TD>"
      "<TD>3</TD>" +
          empty + "<TD ALIGN=RIGHT>13512&nbsp;</TD><TD ALIGN=RIGHT>-0&nbsp;</TD> </TR>",
      " <TR ALIGN=CENTER><TD ALIGN=RIGHT>4.</TD><TD ALIGN=RIGHT>(0)</TD>"
      "<TD ALIGN=LEFT>Sturm</TD>" +
          empty + empty + empty + empty + empty + empty + empty + empty + empty +
          "<TD>5</TD><TD ALIGN=RIGHT>1333&nbsp;</TD><TD ALIGN=RIGHT>+1333&nbsp;</TD> </TR>",
      " <TR ALIGN=CENTER><TD ALIGN=RIGHT>5.</TD><TD ALIGN=RIGHT>(4)</TD>"
      "<TD ALIGN=LEFT>M&ouml;we</TD>" +
          empty + empty + empty + empty + empty + empty + empty + empty + empty + empty +
          "<TD ALIGN=RIGHT>0&nbsp;</TD><TD ALIGN=RIGHT>-0&nbsp;</TD> </TR>",
      "</TABLE>",
  };
  EXPECT_EQ(HtmlRanking(RankedGame()), expected);
}

// Slot 10 is the newest tournament and slot 1 the oldest. Changing both weights shows which header
// reads them: the text header follows slot 1 only, the HTML header follows both.
TEST(RankingTablesTest, TextHeaderKeepsItsFixedNewestWeightWhileHtmlComputesIt) {
  Game game = RankedGame();
  game.state.rankingWeights[10] = 0.5L;
  game.state.rankingWeights[1] = 0.125L;  // 12.5 rounds to the even 12
  const std::vector<std::string> text = TextRanking(game);
  EXPECT_EQ(text[1].substr(35, 4), " 12%") << "slot 1 rounded half to even";
  EXPECT_EQ(text[1].substr(71), Cp437(" 100% Punkte Änderung")) << "fixed newest weight";
  const std::string header = HtmlRanking(game)[2];
  EXPECT_NE(header.find("<TH><SMALL>12%</SMALL></TH><TH><SMALL>28%"), std::string::npos) << header;
  // The neighbouring 98% pins the 50% to the last weight column, so a 50% elsewhere in the header
  // would not pass.
  EXPECT_NE(header.find("<TH><SMALL>98%</SMALL></TH><TH><SMALL>50%</SMALL></TH><TH><SMALL>Punkte"),
            std::string::npos)
      << header;
}

TEST(RankingTablesTest, ChangeSignNeedsARiseBeyondTheTolerance) {
  struct Case {
    const char* label;
    Real points;
    Real previous;
    std::string textTail;
    std::string htmlTail;
  };
  // A rise of 0.0000004 still counts as none and gets a minus, while 0.4 gets a plus although it
  // rounds to 0. For 99.5 the two roundings differ: the points go half to even and show 100, the
  // change of -0.5 goes away from zero and shows 1. An amount of six digits fills the field, so no
  // blank is left after the sign.
  const std::vector<Case> cases = {
      {"rise below tolerance", 100.0000004L, 100.0L, "    100 (-    0)", ">-0&nbsp;</TD> </TR>"},
      {"small rise", 100.4L, 100.0L, "    100 (+    0)", ">+0&nbsp;</TD> </TR>"},
      {"fall rounds half away", 99.5L, 100.0L, "    100 (-    1)", ">-1&nbsp;</TD> </TR>"},
      {"wide amount", 250000.0L, 0.0L, " 250000 (+250000)", ">+250000&nbsp;</TD> </TR>"},
  };
  for (const Case& c : cases) {
    Game game = RankedGame();
    // This is a copy of the record, so the rows are written from changed points while the game's
    // table stays as it was.
    PlayerRecord player = game.table.players[1];
    player.rankingPoints = c.points;
    player.previousRankingPoints = c.previous;
    CapturedReport text;
    WriteTextRankingLine(text.file(), player, false);
    const std::string line = text.Lines()[0];
    // Only the end of the line is compared, because the name and history before it are the same in
    // each case. The line has to be at least as long as the tail, or the start offset would wrap
    // around.
    EXPECT_EQ(line.substr(line.size() - c.textTail.size()), c.textTail) << c.label;
    CapturedReport html;
    WriteHtmlRankingRow(html.file(), player, false);
    const std::string row = html.Lines()[0];
    EXPECT_EQ(row.substr(row.size() - c.htmlTail.size()), c.htmlTail) << c.label;
  }
}

TEST(RankingTablesTest, EmptyGameWritesOnlyTheFrame) {
  Game game;
  InitGameState(game);
  const std::vector<std::string> text = TextRanking(game);
  // The size is asserted before the lines are indexed, so a missing line ends the test instead of
  // reading past the vector. Without players the text has its empty line and header, the HTML its
  // heading, table tag, header row and closing tag.
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0], "");
  EXPECT_EQ(text[1].substr(0, 10), "Rangliste:");
  const std::vector<std::string> html = HtmlRanking(game);
  ASSERT_EQ(html.size(), 4u);
  EXPECT_EQ(html[0], "<H2>Rangliste:</H2>");
  EXPECT_EQ(html[3], "</TABLE>");
}

}  // namespace
}  // namespace wibo::testing
