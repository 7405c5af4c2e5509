// The game's lock, the completion of a broken-off change at the start, and --undo, each through
// the whole program on the in-memory screen and file system.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/command_line.h"
#include "app/run_sequence.h"
#include "base/cp437.h"
#include "base/run_end.h"
#include "engine/random_source.h"
#include "state/journal.h"
#include "support/cp437_of.h"
#include "support/example_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

using Files = std::map<std::string, std::string>;

// The example game switched to automatic mode: a whole run takes the name, the deadline and
// one Return.
Files AutomaticGame() {
  std::string tournament = ReadExample("Beispiel.TUR");
  // The last switch that is off gets its N replaced by J in place. The length of the text and its
  // line numbers stay the same.
  tournament[tournament.rfind("N (J/N)")] = 'J';
  // The two reports hold short known texts of tournament 5, so a test can tell whether a run has
  // replaced them or an undo has brought them back.
  return {{"Beispiel.TUR", tournament},
          {"Beispiel.SPI", ReadExample("Beispiel.SPI")},
          {"Beispiel.AUS", "Bericht von Turnier 5\r\n"},
          {"Beispiel.HTM", "<HTML>Turnier 5</HTML>\r\n"}};
}

class GameRunTest : public ::testing::Test {
 protected:
  // One start of the program, returning its exit code. The screen is new each time while the files
  // stay, so calls in a row act like successive starts on the same directory. The fixed seed gives
  // each run the same dice sequence, and an exception such as SimulatedCrash passes through to the
  // test.
  int Run(std::string_view keys, const ProgramRequest& request = {}) {
    screen = ScreenConsole();
    screen.Type(keys);
    auto random = MakeSeededRandom(3);
    return RunProgram(screen, files, *random, request);
  }
  // Every file of the game without the lock file, which stays after the first run.
  Files GameFiles() const {
    // Works on a copy; the lock file itself remains in the file system for the next run.
    Files game = files.files;
    game.erase("Beispiel.LCK");
    return game;
  }

  ScreenConsole screen;
  MemoryFileSystem files;
};

TEST_F(GameRunTest, UndoPutsTheFilesOfTheRunBeforeBack) {
  files.files = AutomaticGame();
  const Files before = files.files;
  ASSERT_EQ(Run("Beispiel\n1.1.2027\n\n"), 0) << screen.Text();
  // Makes sure that the run changed the players, as otherwise the comparison after the undo would
  // prove nothing.
  ASSERT_NE(files.Contents("Beispiel.SPI"), before.at("Beispiel.SPI"));

  ProgramRequest undo;
  undo.undo = true;
  undo.gameName = "Beispiel";
  // The name comes with the request, so the single key answers the question whether to restore.
  ASSERT_EQ(Run("j", undo), 0) << screen.Text();
  EXPECT_EQ(screen.Row(7), " Partiename: Beispiel");
  EXPECT_EQ(screen.Row(8),
            Cp437(" Der vorige Stand ist der vor der Auswertung von Turnier 6 \"Frühjahrspokal\"."))
      << screen.Text();
  EXPECT_EQ(screen.Row(9),
            Cp437(" Zurückgeholt werden: Beispiel.SPI, Beispiel.TUR, Beispiel.AUS, Beispiel.HTM."));
  EXPECT_EQ(screen.Row(12),
            Cp437(" Der vorige Stand ist zurückgeholt; Turnier 6 kann neu ausgewertet werden."));
  Files back = GameFiles();
  // Beside them the dice of the run taken back, for the run that evaluates tournament 6 again.
  EXPECT_EQ(back.erase("Beispiel.WRF"), 1u);
  // Compares names as well as contents, so a remaining .alt copy or journal would show up here.
  EXPECT_EQ(back, before) << "all four files back, no copy left";
  EXPECT_TRUE(screen.AllKeysUsed());
}

// Two ways to leave the game alone: a "n" to the question, which ends with code 0, and a game
// without copies, which ends with the fatal code.
TEST_F(GameRunTest, UndoAnsweredNoOrWithoutCopiesChangesNothing) {
  files.files = AutomaticGame();
  ASSERT_EQ(Run("Beispiel\n1.1.2027\n\n"), 0);
  // Taken after the run, so it includes the .alt copies, which must survive the refusal too.
  const Files saved = files.files;
  ProgramRequest undo;
  undo.undo = true;
  EXPECT_EQ(Run("Beispiel\nn", undo), 0);
  EXPECT_EQ(screen.Row(12), Cp437(" Es wurde nichts geändert.")) << screen.Text();
  EXPECT_EQ(files.files, saved);

  // Assigning the whole map drops the copies and the lock file left by the run above.
  files.files = AutomaticGame();
  EXPECT_EQ(Run("Beispiel\n", undo), kFatalExitCode);
  EXPECT_EQ(screen.Row(8), Cp437(" Es gibt keinen vorigen Stand der Partie zum Zurückholen:"))
      << screen.Text();
  EXPECT_EQ(screen.Row(9), " \"Beispiel.SPI.alt\" fehlt.");
  EXPECT_EQ(screen.Row(10), " \"Beispiel.TUR.alt\" fehlt.");
  files.files.erase("Beispiel.LCK");
  EXPECT_EQ(files.files, AutomaticGame());
}

TEST_F(GameRunTest, UndoWithABadSwitchLineInTheCopyFailsAndChangesNothing) {
  files.files = AutomaticGame();
  ASSERT_EQ(Run("Beispiel\n1.1.2027\n\n"), 0);
  std::string& copy = files.files.at("Beispiel.TUR.alt");
  // Breaks the first switch that is on, in the copy that the undo would restore; the current
  // tournament file remains readable.
  copy[copy.find("J (J/N)")] = 'X';
  // Taken after the damage, so the comparison also expects the broken copy to be left as it is.
  const Files saved = files.files;
  ProgramRequest undo;
  undo.undo = true;
  // Here the bad switch gives the fatal exit code, even though the question would be answered with
  // "j".
  EXPECT_EQ(Run("Beispiel\nj", undo), kFatalExitCode) << screen.Text();
  EXPECT_EQ(screen.Row(8), " Eingabefehler bei j/n-Wert") << screen.Text();
  EXPECT_EQ(files.files, saved);
}

TEST_F(GameRunTest, ASecondRunOnTheGameIsRefusedAtOnce) {
  files.files = AutomaticGame();
  // Makes the file system treat the lock file as held by another process.
  files.lockedElsewhere = {"Beispiel.LCK"};
  for (const bool undo : {false, true}) {
    ProgramRequest request;
    request.undo = undo;
    // The keys would be enough for a whole evaluation, so it is the lock and not a lack of input
    // that ends the run. An undo is refused in the same way as an evaluation.
    EXPECT_EQ(Run("Beispiel\n1.1.2027\n\n", request), kGameBusyExitCode) << undo;
    EXPECT_EQ(screen.Row(8),
              " Die Partie \"Beispiel\" wird gerade von einem anderen Lauf ausgewertet.")
        << screen.Text();
    EXPECT_EQ(screen.Row(9), " Das Programm wird abgebrochen.");
    EXPECT_EQ(GameFiles(), AutomaticGame()) << undo;
  }
}

TEST_F(GameRunTest, ABrokenOffSaveIsFinishedWithANoticeBeforeAnythingElse) {
  files.files = AutomaticGame();
  // The run stops dead right after its journal is in place.
  std::size_t stop = 0;
  {
    // A trial run on a copy of the files finds the place to stop. Same files, keys and seed give
    // the same operations in the same order, so an index found here also holds for the real run.
    MemoryFileSystem probe;
    probe.files = files.files;
    ScreenConsole console;
    console.Type("Beispiel\n1.1.2027\n\n");
    auto random = MakeSeededRandom(3);
    ASSERT_EQ(RunProgram(console, probe, *random), 0);
    // Counts up to the rename that moves the staged journal to its final name.
    while (!(probe.operations[stop].operation == "rename" &&
             probe.operations[stop].name == "Beispiel.JRN.neu")) {
      ++stop;
    }
  }
  // Operations count from 0 and the rename itself must still happen. If it has index 5, the run
  // stops at 6.
  files.stopAt = stop + 1;
  EXPECT_THROW(Run("Beispiel\n1.1.2027\n\n"), SimulatedCrash);
  // Lifts the stop, or the next run could break off as well.
  files.stopAt.reset();
  ASSERT_TRUE(files.Has("Beispiel.JRN"));
  // The old report is still there: the crash came after the journal was in place but before this
  // file was replaced.
  ASSERT_EQ(files.Contents("Beispiel.AUS"), "Bericht von Turnier 5\r\n");

  // The keys end after the name, so this run can't evaluate anything. The changes checked below
  // therefore come from finishing the interrupted save.
  EXPECT_EQ(Run("Beispiel\n"), kFatalExitCode) << "no more keys at the deadline question";
  EXPECT_EQ(screen.Row(8),
            Cp437(" Das unterbrochene Speichern des letzten Laufs wurde abgeschlossen."))
      << screen.Text();
  EXPECT_FALSE(files.Has("Beispiel.JRN"));
  EXPECT_NE(files.Contents("Beispiel.AUS"), "Bericht von Turnier 5\r\n");
  EXPECT_EQ(files.Contents("Beispiel.AUS.alt"), "Bericht von Turnier 5\r\n");
}

TEST_F(GameRunTest, ADamagedJournalIsRefusedAndTheGameLeftAsItIs) {
  files.files = AutomaticGame();
  files.files["Beispiel.JRN"] = "kaputt\r\n";
  const Files before = files.files;
  EXPECT_EQ(Run("Beispiel\n1.1.2027\n\n"), kFatalExitCode);
  EXPECT_NE(screen.Text().find("Das Journal \"Beispiel.JRN\" ist unbrauchbar"), std::string::npos)
      << screen.Text();
  // The earlier state includes the damaged journal, so this also checks that it was neither
  // deleted nor rewritten.
  EXPECT_EQ(GameFiles(), before);
}

TEST_F(GameRunTest, TheEndOfTheInputAtTheLastPromptIsASuccess) {
  // Automatic mode stays off here, unlike in AutomaticGame, so the run asks about each player.
  std::string tournament = ReadExample("Beispiel.TUR");
  tournament[tournament.rfind("J (J/N)")] = 'N';  // the suggestion off
  files.files = {{"Beispiel.TUR", tournament}, {"Beispiel.SPI", ReadExample("Beispiel.SPI")}};
  // Eight players without a move: NMR saving moves or exclusions; no newcomers; Return after
  // the results and the ranking; the next tournament's name; then the input ends.
  std::string keys = "Beispiel\n1.1.2027\n";
  for (int player = 0; player < 8; ++player) keys += "nj";
  keys += "n\n\nSommercup\n";
  // The input ends here without an error code, whereas an end at the deadline question gives the
  // fatal one: by the last prompt the game is already saved.
  EXPECT_EQ(Run(keys), 0) << screen.Text();
  EXPECT_TRUE(files.Has("Beispiel.SPI.alt")) << "saved";
  // The row is taken from the cursor, because the number of lines before it depends on the output
  // of the run.
  EXPECT_EQ(screen.Row(screen.CursorRow() - 1), " Programm beendet.") << screen.Text();
}

TEST_F(GameRunTest, AGameNameFromTheCommandLineStandsAsIfTyped) {
  ProgramRequest request;
  request.gameName = "Neu";
  // The name is not among the keys. Were it still asked for, the "n" would be read as part of the
  // name instead of answering the question after the two missing files.
  EXPECT_EQ(Run("n", request), 0);
  EXPECT_EQ(screen.Row(7), " Partiename: Neu");
  EXPECT_EQ(screen.Row(8), " Beide Partie-Dateien wurden nicht gefunden.");
  // Declining leaves nothing behind, not even a lock file.
  EXPECT_TRUE(files.files.empty());
}

}  // namespace
}  // namespace wibo::testing

namespace wibo::testing {
namespace {

TEST_F(GameRunTest, TheUndoNamesTheFilesItRemovesBecauseTheRunBeforeHadNone) {
  files.files = AutomaticGame();
  ASSERT_EQ(Run("Beispiel\n1.1.2027\n\n"), 0) << screen.Text();
  // Addresses written by hand after the run: the generation before had none.
  files.files["Beispiel.ADR"] = "WIBO-Adressen 1\r\nSpielleiter: jo@example.org\r\nVersand:\r\n";
  ProgramRequest undo;
  undo.undo = true;
  undo.gameName = "Beispiel";
  // Answered with "n" first, to read the list on the screen without changing files. The second
  // undo then finds the same state and carries it out.
  ASSERT_EQ(Run("n", undo), 0) << screen.Text();
  EXPECT_EQ(screen.Row(10), " Entfernt werden: Beispiel.txt, Beispiel.ADR.") << screen.Text();
  ASSERT_EQ(Run("j", undo), 0) << screen.Text();
  EXPECT_FALSE(files.files.count("Beispiel.ADR"));
}

TEST_F(GameRunTest, TheUndosListOfFilesBreaksBetweenNames) {
  files.files = AutomaticGame();
  // A fifth file that existed before the run, so the undo restores it instead of removing it, and
  // the list becomes too long for one row.
  files.files["Beispiel.txt"] = "Bericht von Turnier 5\r\n";
  ASSERT_EQ(Run("Beispiel\n1.1.2027\n\n"), 0) << screen.Text();
  ProgramRequest undo;
  undo.undo = true;
  undo.gameName = "Beispiel";
  ASSERT_EQ(Run("n", undo), 0) << screen.Text();
  ASSERT_EQ(screen.Row(9).find(Cp437(" Zurückgeholt werden: Beispiel.SPI, ")), 0u) << screen.Text();
  // Every row of the list ends with a whole name; the last row ends the list.
  int row = 9;
  // A comma at the end of a row means that the list goes on. With four names the text takes 21 + 4
  // * 14 = 77 columns; the fifth would bring it to 91, so it has to move to the next row, which
  // then begins with a name.
  for (; screen.Row(row).back() == ','; ++row) {
    EXPECT_LT(screen.Row(row).size(), 80u) << screen.Text();
    EXPECT_EQ(screen.Row(row + 1).find(" Beispiel."), 0u) << screen.Text();
  }
  // Fails if the loop body did not run, in which case nothing about the break would have been
  // checked.
  EXPECT_GT(row, 9) << "a list of five names takes two rows";
  EXPECT_EQ(screen.Row(row).back(), '.') << screen.Text();
}

}  // namespace
}  // namespace wibo::testing
