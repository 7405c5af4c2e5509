// Every run keeps its reports in the game's archive, NAME-Archiv: never replacing an archived
// report, taken back by an undo of that run, and refused where the folder is not the game's.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/run_sequence.h"
#include "base/cp437.h"
#include "engine/random_source.h"
#include "state/player_file.h"
#include "state/results_file.h"
#include "state/season_data.h"
#include "support/example_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

using Files = std::map<std::string, std::string>;

// The example game in automatic mode: a run takes the name, the deadline and one Return.
Files AutomaticGame() {
  // The last J/N line of the file switches automatic mode, so rfind passes over the earlier ones.
  // Changing its first character turns "N (J/N)" into "J (J/N)" and leaves the length of the file
  // as it was.
  std::string tournament = ReadExample("Beispiel.TUR");
  tournament[tournament.rfind("N (J/N)")] = 'J';
  return {{"Beispiel.TUR", tournament}, {"Beispiel.SPI", ReadExample("Beispiel.SPI")}};
}

// The files last for the whole test, so a second run goes on from what the first one saved, and an
// undo finds the generation before.
class ReportArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { files.files = AutomaticGame(); }

  // The name is in the request, so the keys begin with the deadline, or with the "j" that confirms
  // an undo. A new console each time keeps the text and unused keys of the last run out of the
  // checks.
  int Run(std::string_view keys, bool undo = false) {
    screen = ScreenConsole();
    screen.Type(keys);
    ProgramRequest request;
    request.undo = undo;
    request.gameName = "Beispiel";
    auto random = MakeSeededRandom(5);
    return RunProgram(screen, files, *random, request);
  }

  ScreenConsole screen;
  MemoryFileSystem files;
};

TEST_F(ReportArchiveTest, ARunArchivesItsReportsAndAnUndoTakesThemBack) {
  ASSERT_EQ(Run("1.1.2027\n\n"), 0) << screen.Text();
  EXPECT_TRUE(files.folders.count("Beispiel-Archiv"));
  EXPECT_EQ(files.Contents("Beispiel-Archiv/Beispiel-6.txt"), files.Contents("Beispiel.txt"));
  EXPECT_EQ(files.Contents("Beispiel-Archiv/Beispiel-6.HTM"), files.Contents("Beispiel.HTM"));
  ASSERT_EQ(Run("2.1.2027\n\n"), 0) << screen.Text();
  const std::string seventh = files.Contents("Beispiel-Archiv/Beispiel-7.txt");
  EXPECT_EQ(seventh, files.Contents("Beispiel.txt"));
  EXPECT_NE(files.Contents("Beispiel-Archiv/Beispiel-6.txt"), seventh) << "last month's stays";

  ASSERT_EQ(Run("j", /*undo=*/true), 0) << screen.Text();
  EXPECT_FALSE(files.Has("Beispiel-Archiv/Beispiel-7.txt"));
  EXPECT_FALSE(files.Has("Beispiel-Archiv/Beispiel-7.HTM"));
  EXPECT_FALSE(files.Has("Beispiel-Archiv/Beispiel-7.csv"));
  EXPECT_TRUE(files.Has("Beispiel-Archiv/Beispiel-6.txt")) << "only the run taken back";
  EXPECT_TRUE(files.Has("Beispiel-Archiv/Beispiel-6.csv")) << "only the run taken back";
}

// The data file goes with the run: written in its save, taken back by its undo even where its
// reports went meanwhile, and written again alike by the next run of the tournament on its dice.
TEST_F(ReportArchiveTest, TheDataFileOfARunGoesWithItsGeneration) {
  ASSERT_EQ(Run("1.1.2027\n\n"), 0) << screen.Text();
  const std::string data = files.Contents("Beispiel-Archiv/Beispiel-6.csv");
  const Season season = LoadSeason(files, "Beispiel", "Beispiel.SPI");
  ASSERT_EQ(season.tournaments.size(), 1u);
  EXPECT_EQ(season.tournaments[0].tournamentNo, 6);
  // One row per player, in the order of the player file the run saved.
  const PlayerTable saved = ParsePlayerFile(files.Contents("Beispiel.SPI"), "Beispiel.SPI");
  ASSERT_EQ(season.tournaments[0].rows.size(), static_cast<std::size_t>(saved.playerCount));
  for (int i = 1; i <= saved.playerCount; ++i) {
    EXPECT_EQ(season.tournaments[0].rows[i - 1].name, saved.players[i].name);
  }

  files.files.erase("Beispiel-Archiv/Beispiel-6.txt");
  files.files.erase("Beispiel-Archiv/Beispiel-6.HTM");
  ASSERT_EQ(Run("j", /*undo=*/true), 0) << screen.Text();
  EXPECT_FALSE(files.Has("Beispiel-Archiv/Beispiel-6.csv"));
  EXPECT_TRUE(LoadSeason(files, "Beispiel", "Beispiel.SPI").tournaments.empty());

  ASSERT_EQ(Run("1.1.2027\n\n"), 0) << screen.Text();
  EXPECT_EQ(files.Contents("Beispiel-Archiv/Beispiel-6.csv"), data);
}

// A data file of an older run that the undo cannot tell as the run's stays; the next run of the
// tournament takes the next name, and the season counts the newer.
TEST_F(ReportArchiveTest, AnOlderDataFileOfTheTournamentStaysAndTheNewerCounts) {
  files.folders.insert("Beispiel-Archiv");
  TournamentResults old;
  old.gameName = "Beispiel";
  old.tournamentNo = 6;
  old.tournamentName = "alt";
  files.files["Beispiel-Archiv/Beispiel-6.csv"] = FormatResultsFile(old, "Beispiel", 1);
  ASSERT_EQ(Run("1.1.2027\n\n"), 0) << screen.Text();
  EXPECT_TRUE(files.Has("Beispiel-Archiv/Beispiel-6-2.csv"));
  EXPECT_TRUE(files.Has("Beispiel-Archiv/Beispiel-6-2.txt")) << "the reports with it";
  const Season season = LoadSeason(files, "Beispiel", "Beispiel.SPI");
  ASSERT_EQ(season.tournaments.size(), 1u);
  EXPECT_NE(season.tournaments[0].tournamentName, "alt");

  ASSERT_EQ(Run("j", /*undo=*/true), 0) << screen.Text();
  EXPECT_FALSE(files.Has("Beispiel-Archiv/Beispiel-6-2.csv"));
  EXPECT_TRUE(files.Has("Beispiel-Archiv/Beispiel-6.csv"));
}

TEST_F(ReportArchiveTest, AnArchivedReportIsNeverReplaced) {
  // A game set up again under the same name finds the reports of the old one.
  files.folders.insert("Beispiel-Archiv");
  // Each of the two names is taken by one file only, 6 by a text and 6-2 by an HTM. One is enough
  // to rule the name out for both reports, so the pair stays together under 6-3.
  files.files["Beispiel-Archiv/Beispiel-6.txt"] = "alte Partie, Turnier 6\r\n";
  files.files["Beispiel-Archiv/Beispiel-6-2.HTM"] = "<HTML>noch eine</HTML>\r\n";
  ASSERT_EQ(Run("1.1.2027\n\n"), 0) << screen.Text();
  EXPECT_EQ(files.Contents("Beispiel-Archiv/Beispiel-6.txt"), "alte Partie, Turnier 6\r\n");
  EXPECT_EQ(files.Contents("Beispiel-Archiv/Beispiel-6-2.HTM"), "<HTML>noch eine</HTML>\r\n");
  EXPECT_EQ(files.Contents("Beispiel-Archiv/Beispiel-6-3.txt"), files.Contents("Beispiel.txt"));
  EXPECT_EQ(files.Contents("Beispiel-Archiv/Beispiel-6-3.HTM"), files.Contents("Beispiel.HTM"));

  ASSERT_EQ(Run("j", /*undo=*/true), 0) << screen.Text();
  // The undo removes the reports under the name this run gave them, not whatever is called
  // Beispiel-6.
  EXPECT_FALSE(files.Has("Beispiel-Archiv/Beispiel-6-3.txt"));
  EXPECT_EQ(files.Contents("Beispiel-Archiv/Beispiel-6.txt"), "alte Partie, Turnier 6\r\n");
}

// Entries of the archive that are no report of the game's: a run stages beside them under the
// next free name and leaves them; its undo names those it cannot read and takes back the rest.
TEST_F(ReportArchiveTest, EntriesThatAreNoReportStayAndTheUndoStillTakesTheRunBack) {
  files.folders.insert("Beispiel-Archiv");
  files.files["Beispiel-Archiv/Beispiel-6.txt"] = "nicht lesbar";
  files.unreadable.insert("Beispiel-Archiv/Beispiel-6.txt");
  files.files["privat"] = "geheim";
  files.links["Beispiel-Archiv/Beispiel-6-2.txt"] = "privat";
  // Another user's copy or staged file takes a name too: it is not the run's to replace.
  files.files["Beispiel-Archiv/Beispiel-6-3.HTM.alt"] = "fremd";
  files.owners["Beispiel-Archiv/Beispiel-6-3.HTM.alt"] = "mallory";
  const auto archive = [this] {
    Files entries;
    for (const auto& [name, bytes] : files.files) {
      if (name.rfind("Beispiel-Archiv/", 0) == 0) entries[name] = bytes;
    }
    return entries;
  };
  const Files planted = archive();
  ASSERT_EQ(Run("1.1.2027\n\n"), 0) << screen.Text();
  EXPECT_EQ(files.Contents("Beispiel-Archiv/Beispiel-6-4.txt"), files.Contents("Beispiel.txt"));

  ASSERT_EQ(Run("j", /*undo=*/true), 0) << screen.Text();
  const std::string shown = Cp437ToUtf8(screen.Text()).bytes();
  EXPECT_NE(shown.find("Im Archiv bleibt unverändert:"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" \"Beispiel-Archiv/Beispiel-6.txt\": kann nicht gelesen werden\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find(" \"Beispiel-Archiv/Beispiel-6-2.txt\": eine Verknüpfung, der nicht "
                       "gefolgt wird"),
            std::string::npos)
      << shown;
  EXPECT_EQ(archive(), planted) << "the run's reports gone, nothing else";
  EXPECT_EQ(files.links.at("Beispiel-Archiv/Beispiel-6-2.txt"), "privat");
}

// What became of the text report or its UTF-8 copy after the run (mailed and deleted,
// re-encoded) does not decide whether the undo takes back a run, nor which reports of the
// archive are the run's: they go all the same.
TEST_F(ReportArchiveTest, AnUndoTakesTheRunsArchivedReportsBackWhateverBecameOfTheTextReport) {
  const struct {
    const char* name;
    void (*change)(MemoryFileSystem&);
  } cases[] = {
      {"deleted", [](MemoryFileSystem& f) { f.files.erase("Beispiel.AUS"); }},
      {"its UTF-8 copy deleted", [](MemoryFileSystem& f) { f.files.erase("Beispiel.txt"); }},
      {"re-encoded",
       [](MemoryFileSystem& f) {
         f.files["Beispiel.AUS"] = Cp437ToUtf8(f.Contents("Beispiel.AUS")).bytes();
       }},
  };
  for (const auto& c : cases) {
    files = MemoryFileSystem();
    files.files = AutomaticGame();
    ASSERT_EQ(Run("1.1.2027\n\n"), 0) << c.name << screen.Text();
    c.change(files);
    ASSERT_EQ(Run("j", /*undo=*/true), 0) << c.name << screen.Text();
    EXPECT_EQ(files.Contents("Beispiel.TUR"), AutomaticGame().at("Beispiel.TUR")) << c.name;
    EXPECT_FALSE(files.Has("Beispiel-Archiv/Beispiel-6.txt")) << c.name;
    EXPECT_FALSE(files.Has("Beispiel-Archiv/Beispiel-6.HTM")) << c.name;
  }
}

// The run's archived text made unreadable or replaced after the run: the undo names it and leaves
// it, but the run's page beside it is still the run's and goes, as it would with the text.
TEST_F(ReportArchiveTest, TheRunsPageGoesWithTheUndoWhenItsTextCannotBeRead) {
  const struct {
    const char* name;
    void (*change)(MemoryFileSystem&, const std::string& text);
    const char* why;
  } cases[] = {
      {"unreadable",
       [](MemoryFileSystem& f, const std::string& text) { f.unreadable.insert(text); },
       "kann nicht gelesen werden"},
      {"a link",
       [](MemoryFileSystem& f, const std::string& text) {
         f.files["anderswo"] = f.Contents(text);
         f.files.erase(text);
         f.links[text] = "anderswo";
       },
       "eine Verknüpfung, der nicht gefolgt wird"},
      {"a folder",
       [](MemoryFileSystem& f, const std::string& text) {
         f.files.erase(text);
         f.folders.insert(text);
       },
       "keine gewöhnliche Datei"},
      {"too large: the reason is kept",
       [](MemoryFileSystem& f, const std::string& text) {
         f.files[text] = std::string(kMaxFileSize + 1, 'x');
       },
       "ist größer als 1 MiB; so groß wird keine"},
  };
  const std::string text = "Beispiel-Archiv/Beispiel-6.txt";
  for (const auto& c : cases) {
    files = MemoryFileSystem();
    files.files = AutomaticGame();
    ASSERT_EQ(Run("1.1.2027\n\n"), 0) << c.name << screen.Text();
    ASSERT_TRUE(files.Has("Beispiel-Archiv/Beispiel-6.HTM")) << c.name;
    c.change(files, text);

    ASSERT_EQ(Run("j", /*undo=*/true), 0) << c.name << screen.Text();
    const std::string shown = Cp437ToUtf8(screen.Text()).bytes();
    EXPECT_NE(shown.find(" \"" + text + "\": " + c.why), std::string::npos) << c.name << "\n"
                                                                            << shown;
    EXPECT_FALSE(files.Has("Beispiel-Archiv/Beispiel-6.HTM")) << c.name;
    EXPECT_TRUE(files.Has(text) || files.links.count(text) || files.folders.count(text)) << c.name;
  }
}

TEST_F(ReportArchiveTest, AnArchiveThatIsNotTheGamesIsRefusedBeforeTheEvaluation) {
  struct Case {
    const char* name;
    void (*prepare)(MemoryFileSystem&);
    // A piece of the message expected on the screen. The pieces are plain ASCII, so they match the
    // CP437 text without conversion.
    const char* message;
  } cases[] = {
      {"a link", [](MemoryFileSystem& f) { f.links["Beispiel-Archiv"] = "../anderswo"; },
       "ist eine Verkn"},
      {"another user's, in a folder where anybody may put it",
       [](MemoryFileSystem& f) {
         f.folders.insert("Beispiel-Archiv");
         f.owners["Beispiel-Archiv"] = "mallory";
         f.stickyFolder = true;
       },
       "mallory"},
      {"not to be written",
       [](MemoryFileSystem& f) {
         f.folders.insert("Beispiel-Archiv");
         f.obstacles["Beispiel-Archiv/Beispiel.neu"] = "kein Schreibrecht";
       },
       "kein Schreibrecht"},
  };
  for (const Case& c : cases) {
    files = MemoryFileSystem();
    files.files = AutomaticGame();
    c.prepare(files);
    // Taken after the case is prepared, so the comparison covers what the run itself did.
    const Files before = files.files;
    EXPECT_EQ(Run("1.1.2027\n\n"), 1) << c.name;
    EXPECT_NE(screen.Text().find(c.message), std::string::npos) << c.name << screen.Text();
    // The deadline question would show "ZAT"; without it the refusal came first, and the queued
    // date was not asked for.
    EXPECT_EQ(screen.Text().find("ZAT"), std::string::npos) << c.name << ": before the question";
    // The lock file stays behind even after a refused run, so it has to go before the comparison.
    files.files.erase("Beispiel.LCK");
    EXPECT_EQ(files.files, before) << c.name;
  }
}

}  // namespace
}  // namespace wibo::testing
