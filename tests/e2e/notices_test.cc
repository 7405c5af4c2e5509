// The notices of a run as the real program shows them, its output going to a file (written as a
// log): on the example game, started by its full name or a longer one.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "e2e/wibo_process.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

class NoticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    game_ = temp_.path() / "game";
    fs::create_directory(game_);
  }
  void CopyExample(const char* file) {
    fs::copy_file(fs::path(WIBO_SOURCE_DIR) / "examples" / file, game_ / file);
  }
  ProcessResult Run(const Keys& keys) { return RunWibo(game_, temp_.path(), keys); }

  /// The README's run of the example game up to the question for new players.
  static Keys& EvaluateEveryPlayer(Keys& keys) {
    keys.Line("Beispiel").Line("15.06.2025");
    keys.Yes().Number(0).Yes();                              // Bernd Kühn
    keys.Yes().Number(1).Number(63).Number(70).Yes();        // Anna Falk
    for (int i = 0; i < 3; ++i) keys.Yes().Number(0).Yes();  // Carla, Dieter, Gabi
    keys.No().Yes();                                         // Eva Brandt: saving move
    keys.No().Yes();                                         // Frank Adler: excluded
    return keys.Yes().Number(0).Yes();                       // Heinz Berg
  }

  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++count;
    return count;
  }

  TempFolder temp_{"wibo_notices"};
  fs::path game_;
};

// Written as a log, each swap suggestion is its heading line and its result line: no line of
// marks. The exclusion says what it means.
TEST_F(NoticesTest, ALogShowsTheSwapSearchInOneLineAndTheExclusionsMeaning) {
  CopyExample("Beispiel.SPI");
  CopyExample("Beispiel.TUR");
  Keys keys;
  EvaluateEveryPlayer(keys).No().Return().Return().Line("Sommercup").Return();
  const ProcessResult result = Run(keys);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  std::istringstream lines(result.output);
  std::string line;
  int markLines = 0;
  int lineCount = 0;
  while (std::getline(lines, line)) {
    ++lineCount;
    if (!line.empty() && line.find_first_not_of(".*\r") == std::string::npos) ++markLines;
    if (line.rfind(" Nr. ", 0) == 0) ++markLines;
  }
  EXPECT_EQ(markLines, 0);
  // Seven players with a move, each with one suggestion.
  EXPECT_EQ(Count(result.output, " Suche nach einem guten Schlägerwechsel:   bisher: "), 7);
  EXPECT_EQ(Count(result.output, " Wechsel-Vorschlag: ") +
                Count(result.output, " Der Schlägersatz kann mit einem Wechsel nicht verbessert"),
            7);
  EXPECT_LT(lineCount, 300) << result.output;
  EXPECT_NE(result.output.find(" 3. NMR in Folge!\n Er nimmt an diesem Turnier nicht teil.\n"),
            std::string::npos)
      << result.output;
}

// A newcomer whose name is taken is asked for; his set is shown with the holes it cannot always
// finish, and taken all the same.
TEST_F(NoticesTest, TheNewcomerEntryWarnsAndTakes) {
  CopyExample("Beispiel.SPI");
  CopyExample("Beispiel.TUR");
  Keys keys;
  EvaluateEveryPlayer(keys).Yes();
  keys.Line("Anna Falk").No();   // taken: typed anew
  keys.Line("   ");              // blanks only: refused
  keys.Return();                 // after the notice
  keys.Line("Anna Falk").Yes();  // taken all the same
  for (int club : {1, 2, 2, 2, 2, 2}) keys.Number(club);
  keys.Yes().Return().No();  // confirmed, his result, nobody else
  keys.Return().Return().Line("Sommercup").Return();
  const ProcessResult result = Run(keys);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(Count(result.output,
                  " Einen Spieler dieses Namens gibt es schon. Trotzdem aufnehmen (J/N) ? "),
            2);
  EXPECT_EQ(Count(result.output, " Ein leerer Name ist nicht erlaubt!"), 1);
  EXPECT_NE(result.output.find(" Neue Schläger:   2 /   2 /   2 /   2 /   2 /   1 =66.0\n"
                               " Achtung: nicht jede Länge zu beenden auf Bahn "),
            std::string::npos)
      << result.output;
  EXPECT_EQ(Count(ReadBytes(game_ / "Beispiel.SPI"), "Anna Falk"), 2);
}

TEST_F(NoticesTest, ALongGameNameNamesTheFilesLookedForAndOpened) {
  CopyExample("Beispiel.SPI");
  Keys missing;
  missing.Line("Beispiel2024").Return();
  ProcessResult result = Run(missing);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find(" Datei \"Beispiel2024.TUR\" nicht gefunden!\n"
                               " Gesucht wurde die Datei \"Beispiel.TUR\".\n"
                               " Das Programm wird abgebrochen."),
            std::string::npos)
      << result.output;

  CopyExample("Beispiel.TUR");
  Keys opened;
  opened.Line("Beispiel2024");  // the input ends at the deadline question
  result = Run(opened);
  EXPECT_NE(result.output.find(" Geöffnet werden die Dateien \"Beispiel.SPI\" und "
                               "\"Beispiel.TUR\".\n"),
            std::string::npos)
      << result.output;
  EXPECT_LT(result.output.find(" Geöffnet werden"), result.output.find(" Die Turnierdaten"));
}

}  // namespace
}  // namespace wibo::testing
