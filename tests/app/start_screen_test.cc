// The start screen: refused names, the notice on the prompt row, and the game's files found
// whatever the case of their names.
#include "app/start_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "app/run_sequence.h"
#include "base/run_end.h"
#include "engine/random_source.h"
#include "state/game_folder.h"
#include "support/example_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

// Checks how the game's name is asked for and how its files are found, partly through the name
// prompt alone and partly through whole runs. A refused name shows a notice that waits for a
// Return of its own, so the scripts put an empty line after each refused name before the next one.
// The last two tests set a game folder over the files in memory, which finds names whatever their
// case and keeps the spelling on disk.
TEST(StartScreenTest, ARefusedNameIsAskedAgainAndCreatesNothing) {
  ScreenConsole screen;
  MemoryFileSystem files;
  // A path out of the folder, an empty name and a device name reserved on Windows.
  for (const char* name : {"../x", "", "NUL"}) {
    screen.TypeLine(name);
    screen.TypeLine("");  // Return after the notice
  }
  screen.TypeLine("Neu");
  screen.Type("n");
  auto random = MakeSeededRandom(1);
  EXPECT_EQ(RunProgram(screen, files, *random), 0);
  EXPECT_TRUE(screen.AllKeysUsed());
  EXPECT_EQ(screen.Row(7), " Partiename: Neu");
  EXPECT_EQ(screen.Row(8), " Beide Partie-Dateien wurden nicht gefunden.");
  EXPECT_TRUE(files.files.empty());
  // Checked besides the map, since a file created and removed again would leave the map empty too.
  EXPECT_TRUE(files.operations.empty());
}

TEST(StartScreenTest, TheNoticeStandsOnThePromptRowUntilReturn) {
  ScreenConsole screen;
  GameState state;
  // The prompt is called here without the banner, so the cursor is put on the row where the banner
  // would leave it.
  screen.SetCursor(0, 7);
  screen.TypeLine("a/" + std::string(200, 'b'));                       // runs over three rows
  EXPECT_THROW(AskGameName(state, screen, std::nullopt), FatalError);  // no Return comes
  EXPECT_EQ(screen.Row(23), " Dieser Partiename ist nicht erlaubt!");

  // The first console has no input left and still shows the notice, so the full course needs a new
  // one.
  ScreenConsole again;
  again.SetCursor(0, 7);
  again.TypeLine("a/" + std::string(200, 'b'));
  again.TypeLine("");
  again.TypeLine("Sommerliga");
  AskGameName(state, again, std::nullopt);
  EXPECT_EQ(state.gameName, "Sommerliga");
  EXPECT_EQ(state.fileBaseName, "Sommerli");
  EXPECT_EQ(again.Row(7), " Partiename: Sommerliga");
  // Covers the rows that the long name ran over as well as the notice on row 23: all must be wiped
  // before the name is asked again.
  for (int row = 8; row <= 23; ++row) EXPECT_EQ(again.Row(row), "") << "row " << row;
}

TEST(StartScreenTest, ARefusedNameFromTheCommandLineIsAskedForAgain) {
  ScreenConsole screen;
  GameState state;
  screen.SetCursor(0, 7);
  // Answers the notice for the name passed in; only then is the next line read as a name.
  screen.TypeLine("");
  screen.TypeLine("Liga");
  AskGameName(state, screen, "../Liga");
  EXPECT_EQ(state.gameName, "Liga");
  EXPECT_EQ(screen.Row(7), " Partiename: Liga");
  EXPECT_TRUE(screen.AllKeysUsed());
}

TEST(StartScreenTest, AGameIsFoundWhateverTheCaseAndKeepsTheNamesOfItsFiles) {
  MemoryFileSystem memory;
  memory.files["beispiel.spi"] = ReadExample("Beispiel.SPI");
  std::string tournament = ReadExample("Beispiel.TUR");
  // Automatic mode, so that the run needs only the deadline and one Return.
  const std::size_t line20 = tournament.rfind("N (J/N)");
  tournament[line20] = 'J';
  memory.files["BEISPIEL.TUR"] = tournament;
  GameFolder folder(memory, TextEncoding::kUtf8);
  ScreenConsole screen;
  screen.TypeLine("Beispiel");
  screen.TypeLine("1.1.2027");
  screen.TypeLine("");
  auto random = MakeSeededRandom(3);
  EXPECT_EQ(RunProgram(screen, folder, *random), 0) << screen.Text();
  std::set<std::string> names;
  for (const auto& [name, contents] : memory.files) {
    // The length is tested first, because size() - 4 would wrap around for a shorter name.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".alt") names.insert(name);
  }
  // The archive follows the spelling of the game's files too.
  EXPECT_EQ(names,
            (std::set<std::string>{
                "beispiel.spi", "BEISPIEL.TUR", "beispiel.AUS", "beispiel.HTM", "beispiel.txt",
                "beispiel.WRF", "beispiel.LCK", "beispiel-Archiv/beispiel-6.txt",
                "beispiel-Archiv/beispiel-6.csv", "beispiel-Archiv/beispiel-6.HTM"}));
  // The next tournament, 7, is saved into the file with its upper-case name, not into a new one
  // beside it.
  EXPECT_NE(memory.Contents("BEISPIEL.TUR").find("\r\n7 -tes Turnier:\r\n"), std::string::npos);
}

TEST(StartScreenTest, TwoFilesOfTheGameThatDifferOnlyInCaseAreRefused) {
  MemoryFileSystem memory;
  // Both .SPI files match the typed "liga", so the program cannot tell which one belongs to the
  // game.
  memory.files = {{"Liga.SPI", "a"}, {"LIGA.SPI", "b"}, {"Liga.TUR", "c"}};
  GameFolder folder(memory, TextEncoding::kUtf8);
  ScreenConsole screen;
  screen.TypeLine("liga");
  screen.TypeLine("");
  auto random = MakeSeededRandom(1);
  EXPECT_EQ(RunProgram(screen, folder, *random), 0);
  EXPECT_EQ(screen.Row(8), " Die Datei \"LIGA.SPI\" gibt es auch als \"Liga.SPI\".");
  EXPECT_EQ(screen.Row(9), " Das Programm wird abgebrochen.");
  EXPECT_TRUE(screen.AllKeysUsed());
  // The refusal comes before the lock file is made.
  EXPECT_EQ(memory.files.size(), 3u);
}

}  // namespace
}  // namespace wibo::testing
