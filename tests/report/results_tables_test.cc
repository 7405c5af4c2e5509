#include "report/results_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "report/report_capture.h"
#include "report/results_screen.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

PlayerRecord Participant(const std::string& name, std::vector<int16_t> strokes,
                         int32_t expectedValue, int16_t expectedRank, int16_t points,
                         std::vector<int16_t> clubs, int16_t savedSwaps, bool movePresent) {
  PlayerRecord player;
  player.name = name;
  player.totalStrokes = 0;
  for (int h = 1; h <= kHoleCount; ++h) {
    player.holeStrokes[h] = strokes[h - 1];
    player.totalStrokes += strokes[h - 1];
  }
  player.expectedValue = expectedValue;
  player.expectedRank = expectedRank;
  player.tournamentPoints = points;
  for (int k = 1; k <= kClubCount; ++k) player.clubs[k] = clubs[k - 1];
  player.savedSwaps = savedSwaps;
  player.movePresent = movePresent;
  return player;
}

// Three participants in placing order: Falke and Komet share the first place, Orkan's move was
// missing; a fourth player took no part. All optional columns are on.
Game SmallGame() {
  Game game;
  InitGameState(game);
  GameState& state = game.state;
  state.tournamentName = "Sommerpokal";
  const int16_t lengths[kHoleCount] = {152, 203, 264, 178, 352, 190, 233, 305, 226, 286};
  for (int h = 1; h <= kHoleCount; ++h) state.holeLengths[h] = lengths[h - 1];
  state.showExpected = true;
  state.showClubValues = true;
  state.swapsPerMove = 1;
  PlayerTable& table = game.table;
  // 54900 / 2160 = 25.41666...; 63720 / 2160 = 29.5; 75600 / 2160 = 35 exactly.
  table.players[1] = Participant("Falke", {3, 4, 2, 3, 3, 4, 2, 3, 3, 2}, 54900, 1, 2540,
                                 {300, 200, 150, 100, 50, 20}, 2, true);
  table.players[2] = Participant("Komet", {2, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 63720, 2, 2540,
                                 {250, 180, 120, 60, 30, 10}, 1, true);
  table.players[3] = Participant(Cp437("Orkan & \"Ö\""), {4, 4, 3, 4, 3, 4, 3, 4, 3, 3}, 75600, 3,
                                 1818, {320, 240, 90, 45, 15, 5}, 0, false);
  table.players[4] = Participant("Absent", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 200000, 4, 0,
                                 {100, 90, 80, 70, 60, 50}, 0, false);
  table.players[4].totalStrokes = kNoResultStrokes;
  table.playerCount = 4;
  table.participantCount = 3;
  return game;
}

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
  EXPECT_EQ(TextResults(SmallGame()), expected);
}

TEST(HtmlResultsTest, WritesHeadingTableAndRowsOfSmallGame) {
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
  EXPECT_EQ(HtmlResults(SmallGame()), expected);
}

TEST(ResultsScreenTest, NumbersEveryRowAndSignsTheDeviation) {
  ScreenConsole screen;
  screen.TypeLine("");
  ShowResultsScreen(SmallGame(), screen);
  EXPECT_EQ(screen.Row(0), "");
  EXPECT_EQ(screen.Row(1), " Turnier-Ergebnisse:");
  EXPECT_EQ(screen.Row(2), " ===================");
  // 29 - 25.41666 above, 29 - 29.5 below, 35 - 35 exactly zero.
  EXPECT_EQ(screen.Row(3),
            "   1.( 1) Falke                      29 (+3.583)   300-200-150-100- 50- 20");
  EXPECT_EQ(screen.Row(4),
            "   2.( 2) Komet                      29 (-0.500)   250-180-120- 60- 30- 10");
  EXPECT_EQ(screen.Row(5),
            Cp437("   3.( 3) Orkan & \"Ö\"                35 (+0.000)   320-240- 90- 45- 15-  5"));
  EXPECT_EQ(screen.Row(6), "") << "the player without a result is not listed";
  EXPECT_EQ(screen.Row(kPromptRow), " ...weiter mit <Return>");
  EXPECT_TRUE(screen.AllKeysUsed());
}

TEST(ResultsScreenTest, WaitsAlsoInAutomaticMode) {
  Game game = SmallGame();
  game.state.autoSingleSwap = true;
  ScreenConsole screen;
  screen.TypeLine("");
  ShowResultsScreen(game, screen);
  EXPECT_TRUE(screen.AllKeysUsed());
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
  const std::string club = Cp437("  Schlägersatz");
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
  auto endsWith = [](const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  };
  for (const Case& c : cases) {
    Game game = SmallGame();
    game.state.showExpected = c.showExpected;
    game.state.showClubValues = c.showClubValues;
    game.state.swapsPerMove = c.swapsPerMove;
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
  const std::vector<Case> cases = {
      {"empty", "", std::string(40, ' ') + holes},
      {"38 characters", name38, name38 + ": " + holes},
      {"39 characters", name39, name39 + ": " + holes},
      {"45 characters", name45, name45 + ": " + holes},
  };
  for (const Case& c : cases) {
    Game game = SmallGame();
    game.state.tournamentName = c.name;
    const std::vector<std::string> text = TextResults(game);
    EXPECT_EQ(text[0].substr(0, c.start.size()), c.start) << c.label;
  }
  Game game = SmallGame();
  game.state.tournamentName = "";
  EXPECT_EQ(HtmlResults(game)[0], "<H2>Ergebnisse des Turniers \"\":</H2>");
  game.state.tournamentName = "A<B>&C";
  EXPECT_EQ(HtmlResults(game)[0], "<H2>Ergebnisse des Turniers \"A&lt;B&gt;&amp;C\":</H2>");
}

TEST(ResultsTablesTest, EmptyGameWritesOnlyTheFrame) {
  Game game;
  InitGameState(game);
  const std::vector<std::string> text = TextResults(game);
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0], std::string(40, ' ') +
                         "[  0] [  0] [  0] [  0] [  0] [  0] [  0] [  0] [  0] [  0]      ");
  EXPECT_EQ(text[1], "");
  const std::vector<std::string> html = HtmlResults(game);
  ASSERT_EQ(html.size(), 4u);
  EXPECT_EQ(html[3], "</TABLE>");

  ScreenConsole screen;
  screen.TypeLine("");
  ShowResultsScreen(game, screen);
  EXPECT_EQ(screen.Row(2), " ===================");
  EXPECT_EQ(screen.Row(3), "");
  EXPECT_TRUE(screen.AllKeysUsed()) << "the continue prompt waits also without participants";
}

TEST(ResultsTablesTest, ScreenShowsTwentyAndTablesAllOfTwentyFive) {
  Game game;
  InitGameState(game);
  game.state.tournamentName = "Lang";
  for (int i = 1; i <= 25; ++i) {
    // Totals 11 + i: all different, so every row carries its own place.
    const auto last = static_cast<int16_t>(2 + i);
    game.table.players[i] = Participant("P" + std::to_string(i), {1, 1, 1, 1, 1, 1, 1, 1, 1, last},
                                        0, static_cast<int16_t>(i), 0, {6, 5, 4, 3, 2, 1}, 0, true);
  }
  game.table.playerCount = 25;
  game.table.participantCount = 25;

  ScreenConsole screen;
  screen.TypeLine("");
  ShowResultsScreen(game, screen);
  EXPECT_EQ(screen.At(0, 22, 10), "  20.(20) ") << "row 20 is the last on the screen";
  EXPECT_EQ(screen.Row(kPromptRow), " ...weiter mit <Return>");

  const std::vector<std::string> text = TextResults(game);
  ASSERT_EQ(text.size(), 27u);
  EXPECT_EQ(text[25].substr(0, 8), "25.(25) ");
  EXPECT_EQ(HtmlResults(game).size(), 29u);
}

TEST(ResultsTablesTest, PlaceOneHundredPushesTheTextLine) {
  Game game = SmallGame();
  PlayerRecord player = game.table.players[1];
  player.expectedRank = 100;
  CapturedReport text;
  WriteTextResultLine(game.state, text.file(), 100, player, false);
  EXPECT_EQ(text.Lines()[0].substr(0, 22), "100.(100) [2540] Falke");
  CapturedReport html;
  WriteHtmlResultRow(game.state, html.file(), 100, player, false);
  EXPECT_EQ(html.Lines()[0].substr(0, 72),
            " <TR ALIGN=CENTER><TD ALIGN=RIGHT>100.</TD><TD ALIGN=RIGHT>(100)</TD><TD");
}

}  // namespace
}  // namespace wibo::testing
