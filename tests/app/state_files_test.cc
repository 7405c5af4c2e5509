// Loading and saving the state files with their console lines, and the ends of a run that a
// broken or missing file causes.
#include "app/state_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/run_end.h"
#include "state/player_file.h"
#include "support/example_game.h"
#include "support/fatal_message.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

// The example game's state files as SPIEL.TUR and SPIEL.SPI.
class StateFilesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so a test may edit or erase these two entries
  // without affecting the next one. The base name SPIEL is what ties the game to the two files,
  // since the load functions are given no file name.
  StateFilesTest() {
    InitGameState(game);
    game.state.fileBaseName = "SPIEL";
    files.files["SPIEL.TUR"] = ReadExample("Beispiel.TUR");
    files.files["SPIEL.SPI"] = ReadExample("Beispiel.SPI");
  }

  Game game;
  ScreenConsole screen;
  // Starts with two entries. The checks on files.size() count from there: 2 means that nothing was
  // written, 4 that a save added a copy beside each file.
  MemoryFileSystem files;
};

// The row numbers build on one another, so an extra or missing line end in any step shifts the
// checks after it. The tournament lines take rows 1 and 2 and leave the cursor on row 3; the
// player lines follow on 4 and 5, the save lines on 6 and 7.
TEST_F(StateFilesTest, LoadsBothFilesWithTheirLinesAndSavesThemBack) {
  LoadTournamentFile(game.state, screen, files);
  EXPECT_EQ(screen.Row(1), " Die Turnierdaten werden gelesen...");
  EXPECT_EQ(screen.Row(2), " Die Turnierdaten wurden eingelesen. Aktuelle Runde: 6");
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(game.state.tournamentNo, 6);

  LoadPlayerFile(game, screen, files);
  EXPECT_EQ(screen.Row(4), " Die Spielerdaten werden eingelesen........") << "one dot a player";
  EXPECT_EQ(screen.Row(5), " Die Daten von 8 Spielern wurden gelesen.");
  EXPECT_EQ(game.table.playerCount, 8);

  // Taken before the save, which writes under the same names; the comparison below is byte for
  // byte.
  const std::string players = files.Contents("SPIEL.SPI");
  const std::string tournament = files.Contents("SPIEL.TUR");
  // The saved tournament file can equal the loaded one only if the bases for the next tournament
  // are those of this one, so they are made equal here.
  game.state.nextHoleBases = game.state.holeBases;
  SaveStateFiles(game, screen, files, {});
  EXPECT_EQ(screen.Row(6), " Die Daten der Spieler werden abgespeichert........");
  EXPECT_EQ(screen.Row(7), " Die Turnier-Daten werden abgespeichert");
  EXPECT_EQ(screen.CursorRow(), 8);
  EXPECT_EQ(screen.CursorColumn(), 0);
  EXPECT_EQ(files.Contents("SPIEL.SPI"), players);
  EXPECT_EQ(files.Contents("SPIEL.TUR"), tournament);
  EXPECT_EQ(files.Contents("SPIEL.SPI.alt"), players) << "the previous generation";
  // The two state files and the .alt copy of each make four.
  EXPECT_EQ(files.files.size(), 4u) << "no staged file left";
}

// Two loads from the same file system: the first with a player the game has, the second with one
// line more that names a player it lacks.
TEST_F(StateFilesTest, TheAddressFileIsLoadedWithTheStateFilesAndABrokenOneIsRefused) {
  files.files["SPIEL.ADR"] =
      "WIBO-Adressen 1\r\nSpielleiter:\r\nVersand:\r\nAnna Falk <a@b.org>\r\n";
  LoadStateFiles(game, screen, files);
  ASSERT_EQ(game.addresses.players.size(), 1u);
  EXPECT_EQ(game.addresses.players[0].address, "a@b.org");
  // The address file stands last in loadedFiles, so it was recorded after the files loaded before
  // it.
  EXPECT_EQ(game.loadedFiles.back().first, "SPIEL.ADR") << "the save requires it unchanged";

  files.files["SPIEL.ADR"] += "Niemand <n@b.org>\r\n";
  // A second game, initialised like the first, keeps the refused load apart from the players and
  // addresses already in the other one.
  Game other;
  InitGameState(other);
  other.state.fileBaseName = "SPIEL";
  EXPECT_EQ(FatalMessage([&] { LoadStateFiles(other, screen, files); }),
            "Fataler Fehler in Datei \"SPIEL.ADR\", Zeile 5: Einen Spieler \"Niemand\" hat die "
            "Partie nicht.");
}

TEST_F(StateFilesTest, AnEmptyGameShowsNoDots) {
  // The smallest player file: the count line and one separator, a star with 52 dashes, with no
  // player block between them.
  files.files["SPIEL.SPI"] = "0 Spieler sind gespeichert.\r\n*" + std::string(52, '-') + "\r\n";
  LoadPlayerFile(game, screen, files);
  EXPECT_EQ(game.table.playerCount, 0);
  EXPECT_EQ(screen.Row(1), " Die Spielerdaten werden eingelesen");
  EXPECT_EQ(screen.Row(2), " Die Daten von 0 Spielern wurden gelesen.");

  // The tournament file was not loaded in this test, so the save works from the state the fixture
  // set up. With no players its first line goes without dots as well.
  SaveStateFiles(game, screen, files, {});
  EXPECT_EQ(screen.Row(3), " Die Daten der Spieler werden abgespeichert");
  EXPECT_EQ(screen.Row(4), " Die Turnier-Daten werden abgespeichert");
}

TEST_F(StateFilesTest, ABrokenPlayerFileStopsAfterTheDotsOfTheRecordsBeforeIt) {
  // Line 13 is the NMR count of the second block; line 1 the player count.
  static const struct {
    // Counted from 1, as in the error message.
    int line;
    const char* text;
    // The whole of row 1 after the error, dots included.
    const char* shown;
  } kCases[] = {
      {1, "zwei Spieler", " Die Spielerdaten werden eingelesen"},
      {13, "10 NMRs in Folge", " Die Spielerdaten werden eingelesen."},
  };
  for (const auto& c : kCases) {
    ScreenConsole console;
    // Each case starts again from the example text, so the file has one broken line and not those
    // of the earlier cases too.
    files.files["SPIEL.SPI"] = WithLine(ReadExample("Beispiel.SPI"), c.line, c.text);
    try {
      LoadPlayerFile(game, console, files);
      // Reached only if the load did not throw; without it an accepted broken file would pass
      // unnoticed.
      ADD_FAILURE() << c.text << ": accepted";
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find("\"SPIEL.SPI\", Zeile " + std::to_string(c.line)),
                std::string::npos)
          << error.what();
    }
    EXPECT_EQ(console.Row(1), c.shown) << c.text;
    EXPECT_EQ(files.files.size(), 2u) << c.text << ": nothing written";
  }
}

// The swaps of the move are added to the saved ones only in swap mode played by hand; the other
// modes never form the sum and load what it would not hold.
TEST_F(StateFilesTest, SavedSwapsAtTheLimitAreRefusedOnlyWhereTheSwapsOfTheMoveAreAdded) {
  // Line 5 is the first player's saved swaps.
  files.files["SPIEL.SPI"] = WithLine(ReadExample("Beispiel.SPI"), 5, "32767 Wechsel gespart");
  static const struct {
    const char* mode;
    int16_t swapsPerMove;
    bool autoSingleSwap;
    bool refused;
  } kCases[] = {
      {"swap mode by hand", 1, false, true},
      {"automatic single swaps", 1, true, false},
      {"automatic single swaps, many per move", 32767, true, false},
      {"whole club sets", 0, false, false},
  };
  for (const auto& c : kCases) {
    ScreenConsole console;
    // Both settings must be in place before the load, because the same file is accepted or refused
    // depending on them.
    game.state.settings.swapsPerMove = c.swapsPerMove;
    game.state.settings.autoSingleSwap = c.autoSingleSwap;
    try {
      LoadPlayerFile(game, console, files);
      // Runs only when the load returned, so a case marked as refused fails here and an accepted
      // one goes on to the value check.
      EXPECT_FALSE(c.refused) << c.mode << ": accepted";
      EXPECT_EQ(game.table.players[1].savedSwaps, 32767) << c.mode;
    } catch (const PlayerFileError& error) {
      EXPECT_TRUE(c.refused) << c.mode << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find("\"SPIEL.SPI\", Zeile 5: 32767 gesparte Wechsel"),
                std::string::npos)
          << error.what();
    }
  }
}

// None of the four lines starts with J or N: a blank stands before the J, the letter is another
// one, the line is empty, or it is a digit. The run ends by OrderlyEnd with exit code 0, unlike
// the FatalError for a broken tournament number.
TEST_F(StateFilesTest, ABadSwitchLineEndsTheRunWithItsLine) {
  for (const char* line : {" J (J/N)", "Y (J/N)", "", "1"}) {
    ScreenConsole console;
    files.files["SPIEL.TUR"] = WithLine(ReadExample("Beispiel.TUR"), 20, line);
    try {
      LoadTournamentFile(game.state, console, files);
      ADD_FAILURE() << '"' << line << "\" was accepted";
    } catch (const OrderlyEnd& end) {
      EXPECT_EQ(end.exitCode(), 0) << line;
    }
    // The loading message has not ended its row when the switch is read, so the error text
    // continues on the same row. The line end comes after it, which puts the cursor at the start
    // of row 2.
    EXPECT_EQ(console.Row(1), " Die Turnierdaten werden gelesen... Eingabefehler bei j/n-Wert")
        << '"' << line << '"';
    EXPECT_EQ(console.CursorRow(), 2) << "line ended: \"" << line << '"';
    EXPECT_EQ(console.CursorColumn(), 0) << line;
    EXPECT_EQ(files.files.size(), 2u) << line << ": nothing written";
  }
}

TEST_F(StateFilesTest, ABrokenTournamentFileIsFatal) {
  files.files["SPIEL.TUR"] = WithLine(ReadExample("Beispiel.TUR"), 2, "abc -tes Turnier:");
  EXPECT_THROW(LoadTournamentFile(game.state, screen, files), FatalError);
  EXPECT_EQ(screen.Row(1), " Die Turnierdaten werden gelesen...");
  EXPECT_EQ(files.files.size(), 2u) << "nothing written";
}

TEST_F(StateFilesTest, AMissingTournamentFileEndsTheRunAfterReturn) {
  files.files.erase("SPIEL.TUR");
  // The key is queued before the load because the console has no one to wait for. If it were
  // missing, the prompt would run out of input; if it were left over, AllKeysUsed would tell that
  // no prompt came.
  screen.Type("\r");
  try {
    LoadTournamentFile(game.state, screen, files);
    ADD_FAILURE() << "no end";
  } catch (const OrderlyEnd& end) {
    EXPECT_EQ(end.exitCode(), 0);
  }
  EXPECT_EQ(screen.Row(1), " Die Turnierdaten werden gelesen...");
  EXPECT_EQ(screen.Row(2), " FILE SPIEL.TUR NOT FOUND!");
  EXPECT_EQ(screen.Row(3), " PROGRAM TERMINATED");
  // The prompt has its fixed row, however few lines were written above it.
  EXPECT_EQ(screen.Row(kPromptRow), " ...weiter mit <Return>");
  EXPECT_TRUE(screen.AllKeysUsed());
}

TEST(OpenForReadingTest, ReturnsTheContents) {
  MemoryFileSystem files;
  files.files["SPIEL.TUR"] = "Inhalt\r\n";
  ScreenConsole screen;
  EXPECT_EQ(OpenForReading(files, screen, "SPIEL.TUR"), "Inhalt\r\n");
  EXPECT_EQ(screen.Text(), "");
}

TEST(OpenForReadingTest, AMissingFileEndsTheRunAfterReturn) {
  MemoryFileSystem files;
  ScreenConsole screen;
  // Leaves the cursor in the middle of row 0, as a loader does that has just announced its file.
  // The message must then end that row first and appear on row 1.
  screen.Write(" Die Spielerdaten werden eingelesen");
  screen.TypeLine("");
  try {
    OpenForReading(files, screen, "SPIEL.SPI");
    ADD_FAILURE() << "no end";
  } catch (const OrderlyEnd& end) {
    EXPECT_EQ(end.exitCode(), 0);
  }
  EXPECT_EQ(screen.Row(0), " Die Spielerdaten werden eingelesen");
  EXPECT_EQ(screen.Row(1), " FILE SPIEL.SPI NOT FOUND!");
  EXPECT_EQ(screen.Row(2), " PROGRAM TERMINATED");
  EXPECT_EQ(screen.Row(kPromptRow), " ...weiter mit <Return>");
  EXPECT_TRUE(screen.AllKeysUsed()) << "waited for Return";
}

}  // namespace
}  // namespace wibo::testing
