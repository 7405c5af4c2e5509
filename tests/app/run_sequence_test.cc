// Whole runs in memory from the banner: the game's name, missing files, the folder's games and
// the automatic run of the example game.
#include "app/run_sequence.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/cp437.h"
#include "base/number_format.h"
#include "engine/random_source.h"
#include "state/kept_dice.h"
#include "state/tournament_file.h"
#include "support/cp437_of.h"
#include "support/example_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

// Plays whole runs of the program against a scripted console and a file system in memory, then
// checks the screen rows, the exit code and the files left behind. All keys have to be queued
// before the run starts, because input that ends inside a dialogue is a fatal error with a nonzero
// exit code. Tests that loop over cases make their own console and files, so that nothing carries
// over from one case to the next.
class RunSequenceTest : public ::testing::Test {
 protected:
  // The generator starts from the same seed at each call, while screen and files are kept: a
  // second run in one test sees the files of the first.
  int Run() {
    auto random = MakeSeededRandom(42);
    return RunProgram(screen, files, *random);
  }

  ScreenConsole screen;
  MemoryFileSystem files;
};

TEST_F(RunSequenceTest, ShowsTheBannerAndAsksForTheGameName) {
  screen.TypeLine("Test");
  // Declines the offer to create the game, which ends the program with exit code 0.
  screen.Type("n");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(screen.Row(1), " " + std::string(78, '#'));
  EXPECT_EQ(screen.Row(2), Cp437(" # WIBO/PC  (WIBO bzw. Open WIBO, 6 Schläger, 10 Bahnen)") +
                               std::string(21, ' ') + " #");
  // One blank and a frame of 78 make 79. The row is CP437, where "ä" is one byte; in UTF-8 the
  // same row would have 80.
  EXPECT_EQ(screen.Row(2).size(), 79u);
  EXPECT_EQ(screen.Row(3), " # Version 4.04" + std::string(46, ' ') + "[98/10/10 15:42] #");
  EXPECT_EQ(screen.Row(4), " " + std::string(78, '#'));
  EXPECT_EQ(screen.Row(7), " Partiename: Test");
}

TEST_F(RunSequenceTest, RefusesWhenOneStateFileIsMissing) {
  // The message names the file by the whole name as typed, then the file looked for: the first
  // eight characters as the game's files spell them on disk.
  static const struct {
    // The one file that exists. Its spelling, and not the typed one, decides the case of the file
    // looked for: "sommerli.TUR" leads to "sommerli.SPI" although "Sommerliga2026" was typed.
    const char* present;
    const char* message;
    const char* lookedFor;
  } kCases[] = {
      {"Sommerli.SPI", " Datei \"Sommerliga2026.TUR\" nicht gefunden!",
       " Gesucht wurde die Datei \"Sommerli.TUR\"."},
      {"sommerli.TUR", " Datei \"Sommerliga2026.SPI\" nicht gefunden!",
       " Gesucht wurde die Datei \"sommerli.SPI\"."},
  };
  for (const auto& c : kCases) {
    ScreenConsole console;
    MemoryFileSystem fs;
    fs.files[c.present] = "x";
    console.TypeLine("Sommerliga2026");
    // The Return that the program waits for after its message; AllKeysUsed below proves that it
    // was read.
    console.TypeLine("");
    auto random = MakeSeededRandom(1);
    // A refused start is no error for the caller: the exit code is 0.
    EXPECT_EQ(RunProgram(console, fs, *random), 0) << c.present;
    EXPECT_EQ(console.Row(8), c.message) << c.present;
    EXPECT_EQ(console.Row(9), c.lookedFor) << c.present;
    EXPECT_EQ(console.Row(10), " Das Programm wird abgebrochen.") << c.present;
    EXPECT_TRUE(console.AllKeysUsed()) << c.present;
    // A refused start writes nothing, not even the lock file.
    EXPECT_EQ(fs.files.size(), 1u) << c.present;
  }
}

// A name longer than the files' names says which files are opened, before they are loaded.
TEST_F(RunSequenceTest, ALongGameNameNamesTheFilesItOpens) {
  // Twelve characters against exactly eight: only the first is cut to find the files, so only it
  // needs the notice.
  for (const std::string typed : {"Beispiel2024", "Beispiel"}) {
    SCOPED_TRACE(typed);
    ScreenConsole console;
    MemoryFileSystem fs;
    fs.files["Beispiel.TUR"] = ReadExample("Beispiel.TUR");
    fs.files["Beispiel.SPI"] = ReadExample("Beispiel.SPI");
    console.TypeLine(typed);
    auto random = MakeSeededRandom(1);
    EXPECT_NE(RunProgram(console, fs, *random), 0);  // the input ends at the deadline question
    const bool named = typed.size() > 8;
    EXPECT_EQ(
        console.Row(8),
        named ? Cp437(" Geöffnet werden die Dateien \"Beispiel.SPI\" und \"Beispiel.TUR\".") : "");
    // The notice moves this message down by one row, from 9 to 10.
    EXPECT_EQ(console.Row(named ? 10 : 9), " Die Turnierdaten werden gelesen...");
  }
}

TEST_F(RunSequenceTest, FileNamesUseTheFirstEightCharacters) {
  // Stored under the ten-character name on purpose: the program looks for "Sommerli.SPI" and
  // "Sommerli.TUR" and so must not find these.
  files.files["Sommerliga.SPI"] = "x";
  files.files["Sommerliga.TUR"] = "x";
  screen.TypeLine("Sommerliga");
  screen.Type("n");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(screen.Row(8), " Beide Partie-Dateien wurden nicht gefunden.");
}

TEST_F(RunSequenceTest, AnUnknownNameNamesTheGamesOfTheFolder) {
  for (const std::string base : {"Beispiel", "Liga2026", "Herbst"}) {
    files.files[base + ".SPI"] = "x";
    files.files[base + ".TUR"] = "x";
  }
  // Half a game, without its .TUR file, must not appear in the list.
  files.files["Halb.SPI"] = "x";
  screen.TypeLine("Beispeil");
  screen.Type("n");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(screen.Row(8), " Beide Partie-Dateien wurden nicht gefunden.");
  // The list is in alphabetical order, not in the order in which the games were added above.
  EXPECT_EQ(screen.Row(9), " Partien in diesem Ordner: Beispiel, Herbst, Liga2026");
  files.files.clear();
  // A new console, so that the rows checked below cannot come from the first run.
  screen = ScreenConsole();
  screen.TypeLine("Neu");
  screen.Type("n");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(screen.Row(9), " In diesem Ordner gibt es noch keine Partie.");
}

TEST_F(RunSequenceTest, BothFilesMissingAndNoCreatesNothing) {
  screen.TypeLine("Neu");
  // The "x" is no valid answer: it beeps once and the question stays open until the "n".
  screen.Type("xn");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(screen.Row(8), " Beide Partie-Dateien wurden nicht gefunden.");
  EXPECT_EQ(screen.beeps(), 1);
  EXPECT_TRUE(files.files.empty());
}

TEST_F(RunSequenceTest, InputEndingInADialogueIsAFatalError) {
  // Only the name is queued, so the question whether to create the game finds no key.
  screen.TypeLine("Neu");
  EXPECT_NE(Run(), 0);
  EXPECT_NE(screen.Text().find("Eingabe ist zu Ende"), std::string::npos);
  EXPECT_TRUE(files.files.empty());
}

TEST_F(RunSequenceTest, AutomaticRunOfTheExampleGameSavesTheNextTournament) {
  std::string tournament = ReadExample("Beispiel.TUR");
  // The last such switch in the file is the one for the automatic run. Replacing its one letter
  // keeps the length and the layout of the file.
  const std::size_t autoLine = tournament.rfind("N (J/N)");
  ASSERT_NE(autoLine, std::string::npos);
  tournament[autoLine] = 'J';
  files.files["Beispiel.TUR"] = tournament;
  files.files["Beispiel.SPI"] = ReadExample("Beispiel.SPI");
  screen.TypeLine("Beispiel");
  screen.TypeLine("1.1.2027");  // deadline
  screen.TypeLine("");          // results screen
  ASSERT_EQ(Run(), 0) << screen.Text();
  EXPECT_TRUE(screen.AllKeysUsed());
  // The cursor stands on the row below the last message when the program ends.
  EXPECT_EQ(screen.Row(screen.CursorRow() - 1), " Programm beendet.");
  EXPECT_TRUE(files.Has("Beispiel.AUS"));
  EXPECT_TRUE(files.Has("Beispiel.HTM"));
  // The first line of the tournament file must come through the run unchanged, though the file now
  // holds the next tournament.
  EXPECT_EQ(
      files.Contents("Beispiel.TUR").substr(0, files.Contents("Beispiel.TUR").find("\r\n", 0)),
      tournament.substr(0, tournament.find("\r\n")));
  EXPECT_NE(files.Contents("Beispiel.SPI"), ReadExample("Beispiel.SPI"));
  // The .alt copies hold the bytes from before the run; for the .TUR file that is the version with
  // the switch changed above, not the example as read.
  EXPECT_EQ(files.Contents("Beispiel.SPI.alt"), ReadExample("Beispiel.SPI"));
  EXPECT_EQ(files.Contents("Beispiel.TUR.alt"), tournament);
  EXPECT_EQ(files.Contents("Beispiel.txt"), Cp437ToUtf8(files.Contents("Beispiel.AUS")).bytes());
  EXPECT_NE(files.Contents("Beispiel.txt").find("\r\n"), std::string::npos) << "CR LF kept";
  EXPECT_EQ(files.files.size(), 12u) << "five files, the dice, the two .alt copies, the lock, "
                                        "the two archived reports and the data file; no staged "
                                        "file";
  // The dice belong to the tournament evaluated and are those its report and the next one show.
  const TournamentValues evaluated = ParseTournamentFile(tournament, "Beispiel.TUR");
  // The dice are matched against the tournament file as it was before the run, since the run has
  // already replaced the one on disk.
  const ParsedDice dice =
      ParseKeptDice(files.Contents("Beispiel.WRF"), "Beispiel", tournament, evaluated.holeBases);
  ASSERT_EQ(dice.fit, DiceFileFit::kThisTournament) << files.Contents("Beispiel.WRF");
  // The hole bases kept with the dice for the next tournament must be the ones that the saved file
  // really has.
  EXPECT_EQ(dice.dice.nextHoleBases,
            ParseTournamentFile(files.Contents("Beispiel.TUR"), "Beispiel.TUR").holeBases);
  EXPECT_NE(
      files.Contents("Beispiel.AUS").find("[" + FormatInt(dice.dice.holeLengths[10], 3) + "]"),
      std::string::npos);
  // The archive uses the number of the tournament evaluated, 6, and its copies equal the reports
  // beside the game byte for byte.
  EXPECT_EQ(files.Contents("Beispiel-Archiv/Beispiel-6.txt"), files.Contents("Beispiel.txt"));
  EXPECT_EQ(files.Contents("Beispiel-Archiv/Beispiel-6.HTM"), files.Contents("Beispiel.HTM"));
}

}  // namespace
}  // namespace wibo::testing
