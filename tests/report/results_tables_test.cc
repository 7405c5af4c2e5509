// The results tables of both reports: the rows, the optional columns, the empty game, place 100.
#include "report/results_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "report/report_capture.h"
#include "report/sample_results.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

// Writes the results tables of sample tournaments as text and HTML and compares them with expected
// lines. TextResults and HtmlResults each write a whole game into a CapturedReport and return its
// lines; the test of place 100 calls the writers of a single row instead. The full tables are
// compared once with all optional columns on. The other tests change one thing, such as a switch,
// the tournament's name or the number of players, and look only at the part of the line that
// depends on it.
std::vector<std::string> TextResults(const Game& game) {
  CapturedReport report;
  WriteTextResults(game, report.file());
  return report.Lines();
}

std::vector<std::string> HtmlResults(const Game& game) {
  CapturedReport report;
  WriteHtmlResults(game, report.file());
  return report.Lines();
}

TEST(TextResultsTest, WritesHeaderRowsAndEmptyLineOfSmallGame) {
  // Komet has the same total as Falke, so his place is blank, and Orkan after them gets 3. The
  // player without a result has no row. A missing move is noted as NMR at the end of the row; rows
  // without a note keep their trailing blanks, which the comparison includes. The expected value
  // 54900 / 2160 = 25.41666 is shown as 25.417.
  const std::vector<std::string> expected = {
      Cp437("Sommerpokal:                            [152] [203] [264] [178] [352] [190] [233] "
            "[305] [226] [286]      Erw.-Wert  Schlägersatz    Wechsel"),
      " 1.( 1) [2540] Falke                      3+ 4+ 2+ 3+ 3+ 4+ 2+ 3+ 3+ 2 =  29   25.417"
      "   300 200 150 100  50  20     2   ",
      "   ( 2) [2540] Komet                      2+ 3+ 3+ 3+ 3+ 3+ 3+ 3+ 3+ 3 =  29   29.500"
      "   250 180 120  60  30  10     1   ",
      Cp437(" 3.( 3) [1818] Orkan & \"Ö\"                4+ 4+ 3+ 4+ 3+ 4+ 3+ 4+ 3+ 3 =  35"
            "   35.000   320 240  90  45  15   5     0    NMR"),
      "",
  };
  EXPECT_EQ(TextResults(SmallResultsGame()), expected);
}

TEST(HtmlResultsTest, WritesHeadingTableAndRowsOfSmallGame) {
  // Header and rows must agree on 24 columns: place and expected place under one heading, points,
  // name, ten holes, the sum, the expected value, six clubs under one heading, swaps and note. A
  // row without a note still has its last cell, filled with a non-breaking space.
  const std::vector<std::string> expected = {
      "<H2>Ergebnisse des Turniers \"Sommerpokal\":</H2>",
      "<TABLE WIDTH=100% BORDER=0 BGCOLOR=#FFFFFF>",
      " <TR><TH COLSPAN=2><SMALL>Platz</SMALL></TH><TH><SMALL>Punkte</SMALL></TH>"
      "<TH><SMALL>Spieler</SMALL></TH><TH><SMALL>152</SMALL></TH><TH><SMALL>203</SMALL></TH>"
      "<TH><SMALL>264</SMALL></TH><TH><SMALL>178</SMALL></TH><TH><SMALL>352</SMALL></TH>"
      "<TH><SMALL>190</SMALL></TH><TH><SMALL>233</SMALL></TH><TH><SMALL>305</SMALL></TH>"
      "<TH><SMALL>226</SMALL></TH><TH><SMALL>286</SMALL></TH><TH><SMALL>Summe</SMALL></TH>"
      "<TH><SMALL>Erw.-Wert</SMALL></TH><TH COLSPAN=6><SMALL>Schl&auml;gersatz</SMALL></TH>"
      "<TH><SMALL>Wechsel</SMALL></TH><TH><SMALL>Anm.</SMALL></TH></TR>",
      " <TR ALIGN=CENTER><TD ALIGN=RIGHT>1.</TD><TD ALIGN=RIGHT>(1)</TD>"
      "<TD ALIGN=RIGHT>2540&nbsp;</TD><TD ALIGN=LEFT>Falke</TD><TD>3</TD><TD>4</TD><TD>2</TD>"
      "<TD>3</TD><TD>3</TD><TD>4</TD><TD>2</TD><TD>3</TD><TD>3</TD><TD>2</TD><TD>29</TD>"
      "<TD>25.417</TD><TD>300</TD><TD>200</TD><TD>150</TD><TD>100</TD><TD>50</TD><TD>20</TD>"
      "<TD>2</TD><TD>&nbsp;</TD></TR>",
      " <TR ALIGN=CENTER><TD ALIGN=RIGHT>&nbsp;</TD><TD ALIGN=RIGHT>(2)</TD>"
      "<TD ALIGN=RIGHT>2540&nbsp;</TD><TD ALIGN=LEFT>Komet</TD><TD>2</TD><TD>3</TD><TD>3</TD>"
      "<TD>3</TD><TD>3</TD><TD>3</TD><TD>3</TD><TD>3</TD><TD>3</TD><TD>3</TD><TD>29</TD>"
      "<TD>29.500</TD><TD>250</TD><TD>180</TD><TD>120</TD><TD>60</TD><TD>30</TD><TD>10</TD>"
      "<TD>1</TD><TD>&nbsp;</TD></TR>",
      " <TR ALIGN=CENTER><TD ALIGN=RIGHT>3.</TD><TD ALIGN=RIGHT>(3)</TD>"
      "<TD ALIGN=RIGHT>1818&nbsp;</TD><TD ALIGN=LEFT>Orkan &amp; &quot;&Ouml;&quot;</TD>"
      "<TD>4</TD><TD>4</TD><TD>3</TD><TD>4</TD><TD>3</TD><TD>4</TD><TD>3</TD><TD>4</TD>"
      "<TD>3</TD><TD>3</TD><TD>35</TD><TD>35.000</TD><TD>320</TD><TD>240</TD><TD>90</TD>"
      "<TD>45</TD><TD>15</TD><TD>5</TD><TD>0</TD><TD>NMR</TD></TR>",
      "</TABLE>",
  };
  EXPECT_EQ(HtmlResults(SmallResultsGame()), expected);
}

TEST(ResultsTablesTest, OptionalColumnsFollowTheSwitches) {
  struct Case {
    const char* label;
    bool showExpected;
    bool showClubValues;
    int16_t swapsPerMove;
    std::string textHeaderTail;  // after the last hole length
    std::string textRowTail;     // after the total of Orkan's row
    std::string htmlHeaderTail;  // after "Summe"
    std::string htmlRowTail;     // after the total cell of Orkan's row
  };
  // Converted to CP437 because the report holds the umlaut as one byte of that code page; a UTF-8
  // literal would not match.
  const std::string club = Cp437("  Schlägersatz");
  // The swap column needs both the club values and a swap allowance above 0: the first case allots
  // a swap but shows no clubs, the third shows clubs but allots none, and neither has the column.
  // The HTML note column stays whatever the switches are.
  const std::vector<Case> cases = {
      {"all off, swaps allotted", false, false, 1, "[286]      ", "=  35 NMR",
       "Summe</SMALL></TH><TH><SMALL>Anm.</SMALL></TH></TR>", "<TD>35</TD><TD>NMR</TD></TR>"},
      {"expected only", true, false, 0, "[286]      Erw.-Wert", "=  35   35.000 NMR",
       "Summe</SMALL></TH><TH><SMALL>Erw.-Wert</SMALL></TH><TH><SMALL>Anm.</SMALL></TH></TR>",
       "<TD>35</TD><TD>35.000</TD><TD>NMR</TD></TR>"},
      {"clubs without swaps", false, true, 0, "[286]      " + club,
       "=  35   320 240  90  45  15   5 NMR",
       "Summe</SMALL></TH><TH COLSPAN=6><SMALL>Schl&auml;gersatz</SMALL></TH>"
       "<TH><SMALL>Anm.</SMALL></TH></TR>",
       "<TD>35</TD><TD>320</TD><TD>240</TD><TD>90</TD><TD>45</TD><TD>15</TD><TD>5</TD>"
       "<TD>NMR</TD></TR>"},
      {"clubs with swaps", false, true, 2, "[286]      " + club + "    Wechsel",
       "=  35   320 240  90  45  15   5     0    NMR",
       "Summe</SMALL></TH><TH COLSPAN=6><SMALL>Schl&auml;gersatz</SMALL></TH>"
       "<TH><SMALL>Wechsel</SMALL></TH><TH><SMALL>Anm.</SMALL></TH></TR>",
       "<TD>35</TD><TD>320</TD><TD>240</TD><TD>90</TD><TD>45</TD><TD>15</TD><TD>5</TD>"
       "<TD>0</TD><TD>NMR</TD></TR>"},
  };
  // The length is compared first, because the subtraction is unsigned and would wrap around for a
  // text shorter than its tail.
  auto endsWith = [](const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  };
  for (const Case& c : cases) {
    Game game = SmallResultsGame();
    game.state.settings.showExpected = c.showExpected;
    game.state.settings.showClubValues = c.showClubValues;
    game.state.settings.swapsPerMove = c.swapsPerMove;
    const std::vector<std::string> text = TextResults(game);
    const std::vector<std::string> html = HtmlResults(game);
    ASSERT_EQ(text.size(), 5u) << c.label;
    ASSERT_EQ(html.size(), 7u) << c.label;
    EXPECT_TRUE(endsWith(text[0], c.textHeaderTail)) << c.label << ": " << text[0];
    EXPECT_TRUE(endsWith(text[3], c.textRowTail)) << c.label << ": " << text[3];
    EXPECT_TRUE(endsWith(html[2], c.htmlHeaderTail)) << c.label << ": " << html[2];
    EXPECT_TRUE(endsWith(html[5], c.htmlRowTail)) << c.label << ": " << html[5];
  }
}

TEST(ResultsTablesTest, TournamentNameStartsTheTextHeader) {
  const std::string holes = "[152] [203]";
  struct Case {
    const char* label;
    std::string name;
    std::string start;
  };
  const std::string name38(38, 'a');
  const std::string name39(39, 'b');
  const std::string name45(45, 'c');
  // The name with its colon and blank is padded to 40 characters: 38 + 2 just fits, while 39 + 2 =
  // 41 moves the hole lengths to the right. An empty name drops the colon too and leaves 40
  // blanks.
  const std::vector<Case> cases = {
      {"empty", "", std::string(40, ' ') + holes},
      {"38 characters", name38, name38 + ": " + holes},
      {"39 characters", name39, name39 + ": " + holes},
      {"45 characters", name45, name45 + ": " + holes},
  };
  for (const Case& c : cases) {
    Game game = SmallResultsGame();
    game.state.tournamentName = c.name;
    const std::vector<std::string> text = TextResults(game);
    EXPECT_EQ(text[0].substr(0, c.start.size()), c.start) << c.label;
  }
  Game game = SmallResultsGame();
  game.state.tournamentName = "";
  // The HTML heading keeps its quotation marks around an empty name, where the text header shows
  // nothing at all.
  EXPECT_EQ(HtmlResults(game)[0], "<H2>Ergebnisse des Turniers \"\":</H2>");
  game.state.tournamentName = "A<B>&C";
  EXPECT_EQ(HtmlResults(game)[0], "<H2>Ergebnisse des Turniers \"A&lt;B&gt;&amp;C\":</H2>");
}

TEST(ResultsTablesTest, EmptyGameWritesOnlyTheFrame) {
  Game game;
  InitGameState(game);
  const std::vector<std::string> text = TextResults(game);
  ASSERT_EQ(text.size(), 2u);
  // Hole lengths that were not set appear as 0 in a field of three characters. The line ends after
  // the holes, so the optional columns are off in a freshly initialised game.
  EXPECT_EQ(text[0], std::string(40, ' ') +
                         "[  0] [  0] [  0] [  0] [  0] [  0] [  0] [  0] [  0] [  0]      ");
  EXPECT_EQ(text[1], "");
  const std::vector<std::string> html = HtmlResults(game);
  ASSERT_EQ(html.size(), 4u);
  EXPECT_EQ(html[3], "</TABLE>");
}

TEST(ResultsTablesTest, TablesListAllOfTwentyFive) {
  const Game game = TwentyFiveParticipants();
  const std::vector<std::string> text = TextResults(game);
  // The header, 25 rows and the closing empty line make 27. The HTML has four lines around its
  // rows, so 29. The results screen stops at 20 players; the tables do not.
  ASSERT_EQ(text.size(), 27u);
  EXPECT_EQ(text[25].substr(0, 8), "25.(25) ");
  EXPECT_EQ(HtmlResults(game).size(), 29u);
}

TEST(ResultsTablesTest, PlaceOneHundredPushesTheTextLine) {
  Game game = SmallResultsGame();
  // The place is passed as an argument and the expected place is read from the record, so both
  // have to be set to 100 to widen both numbers.
  PlayerRecord player = game.table.players[1];
  player.expectedRank = 100;
  CapturedReport text;
  WriteTextResultLine(game.state, text.file(), 100, player, false);
  // Places normally take two characters. With three digits each, the start grows from 8 to 10
  // characters, and the points and the name follow without being cut: 10 + 7 + 5 = 22.
  EXPECT_EQ(text.Lines()[0].substr(0, 22), "100.(100) [2540] Falke");
  CapturedReport html;
  WriteHtmlResultRow(game.state, html.file(), 100, player, false);
  EXPECT_EQ(html.Lines()[0].substr(0, 72),
            " <TR ALIGN=CENTER><TD ALIGN=RIGHT>100.</TD><TD ALIGN=RIGHT>(100)</TD><TD");
}

}  // namespace
}  // namespace wibo::testing
