// The results mail of a player: what its text tells, by the game's rules, in lines of 78 columns.
#include "app/results_mail.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/cp437_text.h"

namespace wibo {
namespace {

// Builds the results mail of one player from hand-filled values and checks its text, envelope,
// attachments and delivery key. SetUp puts the game at tournament 4 while the results belong to
// tournament 3, so text that mixes up the two fails the tests. Each test changes the game or the
// row and then composes the text anew, so changes must come before the call. The two helpers
// measure the wrapped text, by line and by column, where a column is one UTF-8 character and not
// one byte.
std::size_t Columns(std::string_view utf8) {
  std::size_t columns = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted: "Bär" is the bytes B, C3,
  // A4, r, and A4 & C0 is 80, so it makes three columns.
  for (const char c : utf8) columns += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return columns;
}

// getline drops the line feed, so it never counts as a column, and a final line feed adds no empty
// line at the end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ResultsMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGameState(game_);
    GameState& state = game_.state;
    state.gameName = "Sommer";
    state.fileBaseName = "Sommer";
    state.masterName = "Jörg Spielleiter"_cp437;
    // The run has taken the next tournament as the current one.
    state.tournamentNo = 4;
    state.tournamentName = "Herbstpokal";
    state.deadline = "ZAT: 20.09.2027";
    // The array is used from index 1: hole 1 gets 201 and hole 2 gets 202, the numbers expected at
    // the start of the move template.
    for (int hole = 1; hole <= kHoleCount; ++hole) state.holeBases[hole] = 200 + hole;
    state.settings.swapsPerMove = 1;
    state.settings.maxSavedSwaps = 3;
    state.settings.nmrSavingMoves = 2;
    game_.table.playerCount = 2;
    game_.table.players[1].name = "Anna Bär"_cp437;
    game_.table.players[2].name = "Bert";
    // Gives 260, 220, 180, 140, 100, 60 for clubs 1 to 6, the same lengths as in the row below, so
    // game and result agree.
    for (int k = 1; k <= kClubCount; ++k) game_.table.players[1].clubs[k] = 300 - 40 * k;

    results_.tournamentNo = 3;
    results_.tournamentName = "Sommerpokal";
    row_.name = "Anna Bär"_cp437;
    row_.place = 2;
    // An end equal to the place means that the place is not shared; a larger one adds "geteilt bis
    // Platz".
    row_.placeTo = 2;
    row_.holeStrokes = {3, 4, 5, 3, 4, 5, 3, 4, 5, 3};
    // Must stay the sum of the strokes above: three times 3 + 4 + 5, plus 3, is 39.
    row_.totalStrokes = 39;
    row_.clubs = {260, 220, 180, 140, 100, 60};
    row_.savedSwaps = 2;
    row_.rankingPoints = 123456;
    // Differs from the place in the tournament, so that swapping the two places in the text would
    // be noticed.
    row_.rankingPlace = 1;
  }

  std::string Text() { return ResultsText(game_, results_, row_); }

  Game game_;
  TournamentResults results_;
  TournamentResultRow row_;
};

TEST_F(ResultsMailTest, TheTextTellsThePlayerWhereHeStandsAndWhatComesNext) {
  const std::string text = Text();
  for (const char* part : {
           "Hallo Anna Bär,",
           "Turnier 3 (\"Sommerpokal\") der Partie \"Sommer\"",
           "Im Turnier: Platz 2.\nSchläge je Bahn: 3 4 5 3 4 5 3 4 5 3 = 39\n",
           "In der Rangliste: Platz 1 mit 123456 Punkten.",
           "Schläger nach dem Lauf: 260 220 180 140 100 60, angesparte Wechsel: 2.",
           "NMR in Folge: 0.",
           "Das nächste Turnier: 4 (\"Herbstpokal\"), ZAT: 20.09.2027.",
           "201+1W2, 202+",
           "\nAnna Bär: ?\n",
           "\nJörg Spielleiter\n",
       }) {
    // Each part is searched in the whole text, so the order of the parts is not checked. Line
    // feeds inside a part do fix where lines begin and end.
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
}

TEST_F(ResultsMailTest, NoLineIsWiderThanAMailProgramShows) {
  // Long names and a long ZAT make every paragraph break.
  game_.state.tournamentName = std::string(60, 'T');
  // Makes 75 columns with its label, which still fits a line of 78, but only with hardly anything
  // beside it.
  game_.state.deadline = "ZAT: " + std::string(70, 'Z');
  game_.table.players[1].name = "Annabella Bärbel Müller"_cp437;
  row_.name = game_.table.players[1].name;
  row_.placeTo = 5;
  row_.nmrCount = 9;
  for (int k = 1; k <= kClubCount; ++k) game_.table.players[1].clubs[k] = 350;
  const std::string text = Text();
  for (const std::string& line : Lines(text)) {
    EXPECT_LE(Columns(line), kMailColumns) << line;
  }
  // Searched with its blanks as they are, so this also fails if the wrapping breaks the line
  // inside the phrase.
  EXPECT_NE(text.find("Platz 2 (geteilt bis Platz 5)"), std::string::npos) << text;
  // The template's comment broken goes on as a comment.
  EXPECT_NE(text.find("\n#   "), std::string::npos) << text;

  // A word longer than a line: a link in the ZAT, a tournament's name without blanks.
  game_.state.deadline = "ZAT: 20.09.2027, https://example.org/" + std::string(90, 'z');
  game_.state.tournamentName = std::string(200, 'T');
  // The 200 letters have no blank to break at and need at least three lines of 78, so the wrapping
  // has to cut inside the word.
  for (const std::string& line : Lines(Text())) EXPECT_LE(Columns(line), kMailColumns) << line;
}

TEST_F(ResultsMailTest, TheNextNmrIsToldByTheGamesRules) {
  // The count is that of the NMRs so far; the text speaks of the next one, so a count of 9 is told
  // as 10.
  struct Case {
    int savingMoves, swapsPerMove, nmrCount;
    const char* told;
  };
  // The cases sit on both sides of each limit. With 2 saving moves the second NMR is still a
  // saving move, the tenth is not. With 10 saving moves the tenth is one too, and yet the player
  // is out. Without swaps per move, an NMR within the saving moves tells no new count.
  for (const Case& c : std::vector<Case>{
           {0, 0, 0, "bringt dort kein Ergebnis; danach 1 NMR in Folge (bei 10 in Folge"},
           {2, 1, 1, "als automatischer Sparzug mit den jetzigen Schlägern gewertet; danach 2 NMR"},
           {2, 0, 1, "als automatischer Sparzug mit den jetzigen Schlägern gewertet."},
           {2, 1, 9, "kein Ergebnis; danach 10 NMR in Folge - damit scheidet der Spieler aus"},
           {10, 1, 9,
            "Sparzug mit den jetzigen Schlägern gewertet; danach 10 NMR in Folge - damit"},
       }) {
    game_.state.settings.nmrSavingMoves = static_cast<int16_t>(c.savingMoves);
    game_.state.settings.swapsPerMove = static_cast<int16_t>(c.swapsPerMove);
    row_.nmrCount = c.nmrCount;
    std::string text = Text();
    // Compared as one line: where it breaks is the wrapping's business.
    for (char& ch : text) ch = ch == '\n' ? ' ' : ch;
    // The breaks were replaced one for one by blanks, so a phrase wrapped in the middle still
    // matches.
    EXPECT_NE(text.find(c.told), std::string::npos) << c.told << "\n" << text;
  }
}

TEST_F(ResultsMailTest, ADeadlineNotGivenIsLeftOut) {
  // An empty deadline, the bare label and the label with blanks behind it all count as not given.
  for (const char* deadline : {"", "ZAT: ", "ZAT:   "}) {
    game_.state.deadline = deadline;
    // The full stop directly after the name and the line feed behind it prove that neither a comma
    // nor the label is left over.
    EXPECT_NE(Text().find("Das nächste Turnier: 4 (\"Herbstpokal\").\n"), std::string::npos)
        << Text();
  }
}

TEST_F(ResultsMailTest, APlayerWithoutAResultIsToldSo) {
  // Place 0 stands for no result. The row keeps its strokes from SetUp, so the text must go by the
  // place and not by whether strokes are there.
  row_.place = 0;
  row_.nmrCount = 1;
  const std::string text = Text();
  EXPECT_NE(text.find("Im Turnier: kein Ergebnis (NMR, kein Zug eingegangen)."), std::string::npos);
  EXPECT_EQ(text.find("Schläge je Bahn"), std::string::npos);
}

TEST_F(ResultsMailTest, TheMailCarriesTheReportsAndAKeyOfItsOwn) {
  const RunReports reports{"Rangliste\n", "<html></html>\n", "Sommer"};
  const OutgoingMail mail =
      ResultsMail(game_, results_, row_, "jo@example.org", "anna@example.org", reports);
  EXPECT_EQ(mail.from, "\"Jörg Spielleiter\" <jo@example.org>");
  EXPECT_EQ(mail.to, "anna@example.org");
  EXPECT_EQ(mail.subject, "Sommer: Turnier 3 – Ergebnisse");
  // Stops the test here if the count is wrong, since the checks below index into the attachments.
  ASSERT_EQ(mail.attachments.size(), 2u);
  EXPECT_EQ(mail.attachments[0].fileName, "Sommer-3.txt");
  EXPECT_EQ(mail.attachments[0].mimeType, "text/plain; charset=utf-8");
  EXPECT_EQ(mail.attachments[0].bytes, reports.text);
  EXPECT_EQ(mail.attachments[1].fileName, "Sommer-3.htm");
  EXPECT_EQ(mail.attachments[1].mimeType, "text/html; charset=utf-8");
  // Another tournament, another recipient: another mail.
  const OutgoingMail bert =
      ResultsMail(game_, results_, row_, "jo@example.org", "bert@example.org", reports);
  results_.tournamentNo = 4;
  const OutgoingMail later =
      ResultsMail(game_, results_, row_, "jo@example.org", "anna@example.org", reports);
  EXPECT_NE(mail.deliveryKey, bert.deliveryKey);
  EXPECT_NE(mail.deliveryKey, later.deliveryKey);
  // The same tournament evaluated anew after --undo, with other results: another mail.
  results_.tournamentNo = 3;
  // With the tournament number back at 3, the report text is the only input that differs from the
  // first mail, so the key must depend on it.
  const RunReports rerun{"Rangliste, neu\n", "<html></html>\n", "Sommer"};
  EXPECT_NE(
      mail.deliveryKey,
      ResultsMail(game_, results_, row_, "jo@example.org", "anna@example.org", rerun).deliveryKey);
  // The same input gives the same key again, so the key may not contain a time or a random part.
  EXPECT_EQ(mail.deliveryKey,
            ResultsMail(game_, results_, row_, "jo@example.org", "anna@example.org", reports)
                .deliveryKey);
}

}  // namespace
}  // namespace wibo
