// The reports' headers and endings, the escaping of names, and the reports of the run before.
#include "report/report_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "report/report_capture.h"
#include "support/cp437_of.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

// Opens the text and HTML reports from one game state and checks the header each begins with and
// the ending the close call adds. SetUp gives each test the same names, deadline and tournament
// number; a test changes state_ first and opens the report afterwards, since the header is written
// on opening. TextHeader does this for the text report and returns its lines, so a loop over cases
// can call it again after each change. Expected lines are mostly computed from lengths, because
// the layout depends on how much room the names leave.
class ReportFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.gameName = "Testspiel";
    // One letter shorter than the game name, so a test can tell whether a file name was made from
    // this field or from the title.
    state_.fileBaseName = "Testspie";
    state_.masterName = "Hans Meier";
    state_.deadline = "ZAT: 15.11.98";
    state_.tournamentNo = 7;
  }

  std::vector<std::string> TextHeader() {
    ReportFile text = OpenTextReport(state_);
    return ReportLines(text.bytes());
  }

  GameState state_;
  MemoryFileSystem files_;
};

TEST_F(ReportFrameTest, TextHeaderWholeFile) {
  ReportFile text = OpenTextReport(state_);
  CloseTextReport(text);
  EXPECT_EQ(text.bytes(), "Testspiel" + std::string(42, ' ') + "WIBO (6/10) 4.04\r\n" +
                              "Turnier Nr.   7" + std::string(13, ' ') + "Hans Meier" +
                              std::string(14, ' ') + "ZAT: 15.11.98\r\n" + "\r\n" + "\r\n");
}

TEST_F(ReportFrameTest, GameNameLine) {
  struct Case {
    int length;
    int blanks;
  };
  // The program's name starts at offset 51 as long as the game name allows it: 12 + 39, 49 + 2 and
  // 50 + 1 all give 51. From 51 characters on, one blank remains and the rest of the line moves to
  // the right.
  for (const Case c : std::vector<Case>{{12, 39}, {49, 2}, {50, 1}, {51, 1}, {70, 1}}) {
    state_.gameName = std::string(c.length, 'g');
    const std::string line = TextHeader()[0];
    EXPECT_EQ(line, state_.gameName + std::string(c.blanks, ' ') + "WIBO (6/10) 4.04")
        << "name of " << c.length;
  }
}

TEST_F(ReportFrameTest, MasterNameCentredBetweenNumberAndDeadline) {
  struct Case {
    const char* label;
    int masterLength;
    int deadlineLength;
    int left;
    int right;
  };
  // Here n is what remains of 50 characters after the master's name and the deadline. Half of it,
  // rounded down, goes to the left and the rest to the right, so n = 11 gives 5 and 6. Neither
  // side falls below one blank, so from n = 1 downwards the line grows longer instead of cutting a
  // name.
  const std::vector<Case> cases = {
      {"n = 10", 20, 20, 5, 5}, {"n = 11", 19, 20, 5, 6}, {"n = 3", 20, 27, 1, 2},
      {"n = 2", 20, 28, 1, 1},  {"n = 1", 20, 29, 1, 1},  {"n = 0", 20, 30, 1, 1},
      {"n = -1", 21, 30, 1, 1}, {"n = -5", 30, 25, 1, 1},
  };
  for (const Case& c : cases) {
    state_.masterName = std::string(c.masterLength, 'm');
    // The prefix has five characters, so the whole deadline comes out at deadlineLength.
    state_.deadline = "ZAT: " + std::string(c.deadlineLength - 5, 'd');
    EXPECT_EQ(TextHeader()[1], "Turnier Nr.   7" + std::string(c.left, ' ') + state_.masterName +
                                   std::string(c.right, ' ') + state_.deadline)
        << c.label;
  }
}

TEST_F(ReportFrameTest, TournamentNumberInFourCharactersOrInFull) {
  for (const auto& [number, text] :
       std::vector<std::pair<int, std::string>>{{7, "   7"}, {1234, "1234"}, {12345, "12345"}}) {
    state_.tournamentNo = static_cast<int16_t>(number);
    // The 11 characters of the label, the number and one blank are compared. The blank shows that
    // the number ends there and that a fifth digit is not cut off.
    EXPECT_EQ(TextHeader()[1].substr(0, 11 + text.size() + 1), "Turnier Nr." + text + " ")
        << number;
  }
}

// Unlike the text header, the HTML one writes the tournament number without padding.
TEST_F(ReportFrameTest, HtmlHeadAndClosing) {
  ReportFile html = OpenHtmlReport(state_);
  CloseHtmlReport(html);
  const std::string expected =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n"
      "<HTML>\r\n"
      "\r\n"
      "<HEAD>\r\n"
      "<TITLE>Auswertung der Partie \"Testspiel\"</TITLE>\r\n"
      "<META NAME=\"Generator\" CONTENT=\"Wibo 6/10 4.04 (Ubrelt, 98/10/10 15:42)\">\r\n"
      "<META NAME=\"Keywords\" CONTENT=\"Wibo, pbm, Auswertung\">\r\n"
      "</HEAD>\r\n"
      "\r\n"
      "<BODY TEXT=#000000 BGCOLOR=#E0E0E0>\r\n"
      "<DIV ALIGN=CENTER>\r\n"
      "<TABLE BORDER=1 CELLPADDING=5 CELLSPACING=5 WIDTH=100% BGCOLOR=\"#FFFFFF\">\r\n"
      " <TR>\r\n"
      "  <TH ALIGN=LEFT><FONT SIZE=+2>Testspiel (Wibo 6/10)</FONT></TH>\r\n"
      "  <TH ALIGN=RIGHT><FONT SIZE=+2>Turnier Nr. 7</FONT></TH>\r\n"
      " </TR>\r\n"
      " <TR>\r\n"
      "  <TH ALIGN=LEFT><FONT SIZE=+2>Hans Meier</FONT></TH>\r\n"
      "  <TH ALIGN=RIGHT><FONT SIZE=+2>ZAT: 15.11.98</FONT></TH>\r\n"
      " </TR>\r\n"
      "</TABLE>\r\n"
      "</DIV>\r\n"
      "</BODY>\r\n"
      "</HTML>\r\n";
  EXPECT_EQ(html.bytes(), expected);
}

TEST_F(ReportFrameTest, NamesAreEscapedInTheHtmlReportAndCopiedIntoTheTextReport) {
  state_.gameName = Cp437("Spaß & <Ärger>");
  state_.fileBaseName = Cp437("Spaß & ");
  state_.masterName = Cp437("Jürgen \"Jo\" Café");
  state_.deadline = Cp437("ZAT: <bald> & später");
  ReportFile text = OpenTextReport(state_);
  ReportFile html = OpenHtmlReport(state_);
  const std::vector<std::string> htmlLines = ReportLines(html.bytes());
  // Opening writes 21 lines, up to the end of the header table. The DIV, BODY and HTML elements
  // are still open, and CloseHtmlReport ends them with three more lines.
  ASSERT_EQ(htmlLines.size(), 21u);
  EXPECT_EQ(htmlLines[4],
            "<TITLE>Auswertung der Partie \"Spa&szlig; &amp; &lt;&Auml;rger&gt;\"</TITLE>");
  EXPECT_EQ(
      htmlLines[13],
      "  <TH ALIGN=LEFT><FONT SIZE=+2>Spa&szlig; &amp; &lt;&Auml;rger&gt; (Wibo 6/10)</FONT></TH>");
  // Umlauts become named entities, but the accented e becomes a numeric one.
  EXPECT_EQ(htmlLines[17],
            "  <TH ALIGN=LEFT><FONT SIZE=+2>J&uuml;rgen &quot;Jo&quot; Caf&#233;</FONT></TH>");
  EXPECT_EQ(htmlLines[18],
            "  <TH ALIGN=RIGHT><FONT SIZE=+2>ZAT: &lt;bald&gt; &amp; sp&auml;ter</FONT></TH>");
  const std::vector<std::string> textLines = ReportLines(text.bytes());
  // The text report keeps the CP437 bytes, so the state's own strings can be searched for
  // directly.
  EXPECT_EQ(textLines[0].substr(0, state_.gameName.size()), state_.gameName);
  EXPECT_NE(textLines[1].find(state_.masterName), std::string::npos);
  EXPECT_NE(textLines[1].find(state_.deadline), std::string::npos);
}

TEST_F(ReportFrameTest, OpeningTheReportsLeavesTheReportsOfTheRunBeforeAsTheyAre) {
  files_.files["Testspie.AUS"] = "alter Bericht\r\n";
  files_.files["Testspie.HTM"] = "<HTML>alt</HTML>\r\n";
  // The copy is taken after the old reports are put in, so the later comparison covers their
  // contents as well as their names.
  const auto before = files_.files;
  ReportFile text = OpenTextReport(state_);
  ReportFile html = OpenHtmlReport(state_);
  CloseTextReport(text);
  CloseHtmlReport(html);
  EXPECT_EQ(text.name(), "Testspie.AUS");
  EXPECT_EQ(html.name(), "Testspie.HTM");
  // Searching backwards from position 0 can only match at the start, so this tests a prefix.
  EXPECT_EQ(text.bytes().rfind("Testspiel", 0), 0u);
  EXPECT_EQ(html.bytes().rfind("<!DOCTYPE", 0), 0u);
  EXPECT_EQ(files_.files, before) << "the reports are saved with the state files at the end";
  EXPECT_TRUE(files_.operations.empty());
}

}  // namespace
}  // namespace wibo::testing
