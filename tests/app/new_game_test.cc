// The set-up of a new game: its three files, its dialogue's rows, and an input that ends late.
#include "app/new_game.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/run_sequence.h"
#include "base/cp437.h"
#include "engine/random_source.h"
#include "support/cp437_of.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

// Splits text at each CR LF and drops the terminators, so "a\r\n\r\n" gives "a" and "", and empty
// contents give an empty list. Text after the last CR LF fails the test and is left out of the
// result. The check is an EXPECT because an ASSERT cannot stand in a function that returns a
// value.
std::vector<std::string> CrLfLines(const std::string& contents) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < contents.size()) {
    const std::size_t end = contents.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
    // Without this break, npos + 2 would wrap round to 1 and the loop would start again from
    // there.
    if (end == std::string::npos) break;
    lines.push_back(contents.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class NewGameTest : public ::testing::Test {
 protected:
  // All keys are queued before the program starts, in the order in which it asks: the game's name,
  // the "j" that confirms a new game, the game master, the tournament and a Return for the last
  // prompt. The fixed seed makes the drawn hole bases the same in every run.
  int CreateGame(const std::string& master, const std::string& tournament) {
    screen.TypeLine("Herbst");
    screen.Type("j");
    screen.TypeLine(master);
    screen.TypeLine(tournament);
    screen.TypeLine("");
    auto random = MakeSeededRandom(7);
    return RunProgram(screen, files, *random);
  }

  ScreenConsole screen;
  MemoryFileSystem files;
};

TEST_F(NewGameTest, WritesTheThreeFilesOfANewGame) {
  ASSERT_EQ(CreateGame(Cp437("Jürgen"), Cp437("Frühjahrspokal")), 0);
  EXPECT_TRUE(screen.AllKeysUsed());
  EXPECT_FALSE(files.Has("Herbst.HTM"));

  EXPECT_EQ(files.Contents("Herbst.SPI"),
            "0 Spieler sind gespeichert.\r\n*" + std::string(52, '-') + "\r\n");

  const std::vector<std::string> tur = CrLfLines(files.Contents("Herbst.TUR"));
  // An ASSERT, since the lines up to tur[19] are read below. The order is game master, number,
  // name, ten hole bases (3 to 12), three numbers about swaps and NMRs (13 to 15) and four J/N
  // switches (16 to 19).
  ASSERT_EQ(tur.size(), 20u);
  EXPECT_EQ(tur[0], Cp437("Jürgen"));
  EXPECT_EQ(tur[1], "1 -tes Turnier:");
  EXPECT_EQ(tur[2], Cp437("Frühjahrspokal"));
  EXPECT_EQ(tur[13], Cp437("0 NMRs werden in Sparzüge umgewandelt"));
  EXPECT_EQ(tur[14], Cp437("4 Wechsel können maximal angespart werden"));
  EXPECT_EQ(tur[15], "1 Wechsel werden jedem Spieler pro Zug automatisch zugeteilt");
  // Only the value and its "(J/N)" mark are compared; the wording behind them may change without
  // breaking this test.
  for (int line = 16; line < 20; ++line) EXPECT_EQ(tur[line].substr(0, 7), "N (J/N)") << line;

  // The report holds only the announcement, with the bases of the tournament file.
  const std::vector<std::string> aus = CrLfLines(files.Contents("Herbst.AUS"));
  ASSERT_EQ(aus.size(), 5u);
  EXPECT_EQ(aus[0], "");
  EXPECT_EQ(aus[1], "");
  const std::string title = Cp437("Anmeldung zum 1. Turnier (\"Frühjahrspokal\"):");
  EXPECT_EQ(aus[2], title);
  // The underline is as long as the title in bytes. In CP437 each character is one byte, so that
  // is also its width on the screen; in UTF-8 the umlaut would count twice.
  EXPECT_EQ(aus[3], std::string(title.size(), '-'));
  std::string holes;
  static const char* kDice[] = {"1W2", "1W3", "1W4", "1W5", "1W6",
                                "2W2", "2W3", "2W4", "3W2", "3W3"};
  for (int h = 0; h < 10; ++h) {
    const std::string base = tur[3 + h].substr(0, 3);
    const int value = std::stoi(base);
    EXPECT_GE(value, 150) << h;
    EXPECT_LE(value, 350) << h;
    holes += base + "+" + kDice[h] + (h < 9 ? ", " : "");
  }
  EXPECT_EQ(aus[4], holes);
  // Ten holes of 7 characters, such as "150+1W2", and nine separators of 2 make 70 + 18 = 88.
  EXPECT_EQ(aus[4].size(), 88u);
}

// Row 10 is the start because the folder is empty: the list of games then takes row 9 alone.
TEST_F(NewGameTest, ShowsTheSetUpDialogueFromRowTen) {
  ASSERT_EQ(CreateGame("GM", ""), 0);
  EXPECT_EQ(screen.Row(10), " Wie ist der Name des Spielleiters ?");
  EXPECT_EQ(screen.Row(11), " Name: GM");
  EXPECT_EQ(screen.Row(12), "");
  EXPECT_EQ(screen.Row(13), Cp437(" Wie soll das nächste Turnier heißen ?"));
  EXPECT_EQ(screen.Row(14), " Name:");
  EXPECT_EQ(screen.Row(15), "");
  EXPECT_EQ(screen.Row(16), " Die Daten der Spieler werden abgespeichert");
  EXPECT_EQ(screen.Row(17), " Die Turnier-Daten werden abgespeichert");
  EXPECT_EQ(screen.Row(18), "");
  EXPECT_EQ(screen.Row(19), " Die Partie-Dateien wurden angelegt - das Programm wird beendet.");
  EXPECT_EQ(screen.Row(23), " ...weiter mit <Return>");
  // An empty tournament name gives an empty line 3 and empty quotes in the title.
  EXPECT_EQ(CrLfLines(files.Contents("Herbst.TUR"))[2], "");
  EXPECT_EQ(CrLfLines(files.Contents("Herbst.AUS"))[2], "Anmeldung zum 1. Turnier (\"\"):");
}

// The files are saved before the last prompt: input that ends there leaves a complete game.
TEST_F(NewGameTest, InputThatEndsAtTheLastPromptStillEndsTheSetUpAsASuccess) {
  // The keys are typed here and not by CreateGame, which would also queue the Return for the last
  // prompt. Here the input is used up when that prompt comes.
  screen.TypeLine("Herbst");
  screen.Type("j");
  screen.TypeLine("GM");
  screen.TypeLine("Pokal");
  auto random = MakeSeededRandom(7);
  EXPECT_EQ(RunProgram(screen, files, *random), 0);
  EXPECT_EQ(screen.Row(19), " Die Partie-Dateien wurden angelegt - das Programm wird beendet.");
  EXPECT_EQ(screen.Text().find("Fataler Fehler"), std::string::npos) << screen.Text();
  EXPECT_TRUE(files.Has("Herbst.SPI"));
  EXPECT_EQ(CrLfLines(files.Contents("Herbst.TUR"))[2], "Pokal");
  EXPECT_TRUE(files.Has("Herbst.AUS"));
}

// The list of the folder's games takes at most three rows from row 9; the set-up follows on the
// row after it, on rows of its own, and still ends above the prompt row.
TEST_F(NewGameTest, TheSetUpFollowsTheListOfGames) {
  struct Case {
    int games;
    std::vector<std::string> list;  // rows from row 9 on; empty: checked by their sizes only
  };
  // The long lists show 16 names (4 + 7 + 5) and count the rest: 20 games leave 4, 40 leave 24.
  // The third row is therefore the last, however many games these cases add.
  const Case cases[] = {
      {0, {" In diesem Ordner gibt es noch keine Partie."}},
      {1, {" Partien in diesem Ordner: Partie01"}},
      {10,
       {" Partien in diesem Ordner: Partie01, Partie02, Partie03, Partie04,",
        "  Partie05, Partie06, Partie07, Partie08, Partie09, Partie10"}},
      {20,
       {" Partien in diesem Ordner: Partie01, Partie02, Partie03, Partie04,",
        "  Partie05, Partie06, Partie07, Partie08, Partie09, Partie10, Partie11,",
        "  Partie12, Partie13, Partie14, Partie15, Partie16, ... und 4 weitere"}},
      {40,
       {" Partien in diesem Ordner: Partie01, Partie02, Partie03, Partie04,",
        "  Partie05, Partie06, Partie07, Partie08, Partie09, Partie10, Partie11,",
        "  Partie12, Partie13, Partie14, Partie15, Partie16, ... und 24 weitere"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.games);
    // Both are made new for each case: "Herbst" from the case before would otherwise exist already
    // and be one more game in the folder.
    screen = ScreenConsole();
    files = MemoryFileSystem();
    for (int i = 1; i <= c.games; ++i) {
      // Two digits keep the order by name equal to the order by number; "Partie10" would sort
      // before "Partie2".
      const std::string name = std::string("Partie") + (i < 10 ? "0" : "") + std::to_string(i);
      files.files[name + ".SPI"] = "x";
      files.files[name + ".TUR"] = "x";
    }
    ASSERT_EQ(CreateGame("GM", "Pokal"), 0);
    // The first row below the list: 10 after a list of one row, 12 after one of three.
    const int first = 9 + static_cast<int>(c.list.size());
    for (std::size_t i = 0; i < c.list.size(); ++i) {
      EXPECT_EQ(screen.Row(9 + static_cast<int>(i)), c.list[i]);
      EXPECT_LE(c.list[i].size(), 75u);
    }
    EXPECT_EQ(screen.Row(first), " Wie ist der Name des Spielleiters ?");
    EXPECT_EQ(screen.Row(first + 1), " Name: GM");
    EXPECT_EQ(screen.Row(first + 3), Cp437(" Wie soll das nächste Turnier heißen ?"));
    EXPECT_EQ(screen.Row(first + 4), " Name: Pokal");
    EXPECT_EQ(screen.Row(first + 9),
              " Die Partie-Dateien wurden angelegt - das Programm wird beendet.");
    // After a list of three rows the closing message stands on row 21 and this loop has nothing to
    // check; after one row it covers rows 20 and 21.
    for (int row = first + 10; row < 22; ++row) EXPECT_EQ(screen.Row(row), "") << row;
    EXPECT_EQ(screen.Row(22), Cp437(" Einstellungen der Partie ändern: wibo --settings Herbst"));
    EXPECT_EQ(screen.Row(23), " ...weiter mit <Return>");
  }
}

}  // namespace
}  // namespace wibo::testing
