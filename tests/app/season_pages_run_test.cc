// The season's pages through the whole program: written by every run with its reports, again by
// --pages only where they changed, taken back by --undo, and refused behind a link or another
// user's page.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "app/run_sequence.h"
#include "base/cp437.h"
#include "engine/random_source.h"
#include "state/game_folder.h"
#include "state/season_page_names.h"
#include "support/cp437_of.h"
#include "support/example_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

using Files = std::map<std::string, std::string>;

// Strings together evaluations, --pages, --undo and a change of players on one file system in
// memory and compares the season's pages after each step. The files are the only state carried
// from call to call: the first evaluation handles tournament 6, the next one 7, and --undo goes
// back by one. Each call gets a new console, so the text shown belongs to the latest call. Most
// checks compare a copy of the pages or of all files with a later state, byte for byte.
constexpr char kArchive[] = "Beispiel-Archiv/";

class SeasonPagesRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tournament = ReadExample("Beispiel.TUR");
    tournament[tournament.rfind("N (J/N)")] = 'J';  // automatic: name, deadline and one Return
    files.files = {{"Beispiel.TUR", tournament}, {"Beispiel.SPI", ReadExample("Beispiel.SPI")}};
  }
  // The request is a copy, so the game name set here does not reach the caller's. With the name
  // given there, the keys begin at the first question after it. The generator starts from the same
  // seed in every call.
  int Run(std::string_view keys, ProgramRequest request = {}) {
    screen = ScreenConsole();
    screen.Type(keys);
    request.gameName = "Beispiel";
    auto random = MakeSeededRandom(3);
    return RunProgram(screen, files, *random, request);
  }
  // The deadline with its Return, then a Return for the results screen.
  int Evaluate() { return Run("1.1.2027\n\n"); }
  int Pages() {
    ProgramRequest request;
    request.pages = true;
    return Run("", request);
  }
  int Undo() {
    ProgramRequest request;
    request.undo = true;
    // Confirms the question whether the run is to be taken back.
    return Run("j", request);
  }
  // Returns copies, so a result kept by a test stays as it was while later runs rewrite the files.
  Files PagesOnDisk() const {
    Files pages;
    for (const auto& [name, bytes] : files.files) {
      if (IsSeasonPagePath(name, "Beispiel")) pages[name] = bytes;
    }
    return pages;
  }
  std::string Shown() const { return Cp437ToUtf8(screen.Text()).bytes(); }

  ScreenConsole screen;
  MemoryFileSystem files;
};

TEST_F(SeasonPagesRunTest, EveryRunWritesPagesWhoseLinksAllLeadToFilesOfTheArchive) {
  ASSERT_EQ(Evaluate(), 0) << screen.Text();
  ASSERT_EQ(Evaluate(), 0) << screen.Text();
  const Files pages = PagesOnDisk();
  ASSERT_EQ(pages.size(), 9u) << "the index and the eight players'";
  const std::string& index = pages.at(std::string(kArchive) + "index.html");
  EXPECT_NE(index.find("<td>7</td><td class=\"t\">"), std::string::npos) << "tournament 7";
  EXPECT_NE(index.find("<td>6</td><td class=\"t\">"), std::string::npos) << "tournament 6";
  // Captures what stands between the quotes, up to the next quote.
  const std::regex href("href=\"([^\"]*)\"");
  for (const auto& [name, bytes] : pages) {
    int links = 0;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), href);
         it != std::sregex_iterator(); ++it, ++links) {
      // Links are relative to the archive folder: "Beispiel-6.txt" is looked up as
      // "Beispiel-Archiv/Beispiel-6.txt". A link to anywhere outside the folder would fail here.
      EXPECT_TRUE(files.files.count(kArchive + (*it)[1].str())) << name << ": " << (*it)[1];
    }
    // Without this, a page whose links the pattern no longer matches would pass unchecked.
    EXPECT_GT(links, 0) << name;
  }
  // What the runs wrote is what --pages makes of the archive: it finds nothing to write.
  ASSERT_EQ(Pages(), 0) << screen.Text();
  EXPECT_NE(Shown().find(" Die 9 Seiten im Ordner \"Beispiel-Archiv\" sind schon aktuell;"),
            std::string::npos)
      << Shown();
  // Not only the message but the bytes too: --pages has touched nothing.
  EXPECT_EQ(PagesOnDisk(), pages);
}

// A player renamed or removed between runs keeps his page, which no longer shows him in the
// ranking, and whose charts over the whole archive grow with each run like everyone's.
TEST_F(SeasonPagesRunTest, RunsKeepThePagesOfPlayersWhoLeftTheGameAsPagesWouldWriteThem) {
  ASSERT_EQ(Evaluate(), 0) << screen.Text();
  ProgramRequest players;
  players.players = true;
  // Renames one player and removes another in the players dialogue. Both old names keep their
  // pages, which are checked below.
  ASSERT_EQ(Run("2\nuAnna Berg\n8\nej\nj", players), 0) << screen.Text();
  ASSERT_EQ(Evaluate(), 0) << screen.Text();
  ASSERT_EQ(Evaluate(), 0) << screen.Text();
  const Files pages = PagesOnDisk();
  const std::string& left = pages.at(std::string(kArchive) + "spieler-heinz-berg.html");
  EXPECT_NE(left.find("Nicht mehr in der Rangliste."), std::string::npos);
  EXPECT_NE(pages.at(std::string(kArchive) + "spieler-anna-falk.html")
                .find("Nicht mehr in der Rangliste."),
            std::string::npos);
  ASSERT_EQ(Pages(), 0) << screen.Text();
  // Ten pages: the index, those of the eight original players and one for the new name.
  EXPECT_NE(Shown().find(" Die 10 Seiten im Ordner \"Beispiel-Archiv\" sind schon aktuell;"),
            std::string::npos)
      << Shown();
  EXPECT_EQ(PagesOnDisk(), pages);
}

TEST_F(SeasonPagesRunTest, PagesWritesOnlyWhatChangedAndNoOtherFile) {
  ASSERT_EQ(Evaluate(), 0) << screen.Text();
  // All files and not only the pages, so that a change to any other file would show at the end.
  const Files before = files.files;
  const std::string page = std::string(kArchive) + "spieler-anna-falk.html";
  // One page missing and one with other contents make the 2 of 9 that have to be written.
  files.files.erase(page);
  files.files[std::string(kArchive) + "index.html"] = "von Hand";
  ASSERT_EQ(Pages(), 0) << screen.Text();
  EXPECT_NE(Shown().find(" Im Ordner \"Beispiel-Archiv\" sind 2 von 9 Seiten neu geschrieben;"),
            std::string::npos)
      << Shown();
  Files after = files.files;
  // Only the index rewritten keeps its old contents as a copy beside it.
  EXPECT_EQ(after.at(std::string(kArchive) + "index.html.alt"), "von Hand");
  // With the one expected copy taken out, everything must be as before the damage. The erased page
  // had no old contents, so it leaves no copy.
  after.erase(std::string(kArchive) + "index.html.alt");
  EXPECT_EQ(after, before);
}

TEST_F(SeasonPagesRunTest, UndoWritesThePagesAgainWithoutTheRunItTakesBack) {
  ASSERT_EQ(Evaluate(), 0) << screen.Text();
  const Files afterFirst = PagesOnDisk();
  ASSERT_EQ(Evaluate(), 0) << screen.Text();
  // Guards the last check: if the second run had changed no page, taking it back would prove
  // nothing.
  ASSERT_NE(PagesOnDisk(), afterFirst);
  ASSERT_EQ(Undo(), 0) << screen.Text();
  EXPECT_EQ(PagesOnDisk(), afterFirst);
}

// Taking back the only run leaves no page, as there was none before it.
TEST_F(SeasonPagesRunTest, UndoOfTheOnlyRunLeavesNoPage) {
  ASSERT_EQ(Evaluate(), 0) << screen.Text();
  // Makes sure that there were pages to remove.
  ASSERT_FALSE(PagesOnDisk().empty());
  ASSERT_EQ(Undo(), 0) << screen.Text();
  EXPECT_TRUE(PagesOnDisk().empty());
}

TEST_F(SeasonPagesRunTest, APageBehindALinkOrOfAnotherUserStopsTheRunBeforeAnythingIsSaved) {
  const std::string index = std::string(kArchive) + "index.html";
  struct Case {
    const char* name;
    // Puts the obstacle in the place of the index page before the run.
    void (*plant)(MemoryFileSystem&, const std::string&);
    // The end of the message expected, after the name of the page.
    const char* why;
  };
  const Case cases[] = {
      {"own link to a file",
       [](MemoryFileSystem& f, const std::string& page) {
         f.files["privat"] = "meins";
         f.links[page] = "privat";
       },
       "ist eine Verknüpfung."},
      {"own link to nothing yet",
       [](MemoryFileSystem& f, const std::string& page) { f.links[page] = "Beispiel-Archiv/neu"; },
       "ist eine Verknüpfung."},
      {"another user's page in a sticky folder",
       [](MemoryFileSystem& f, const std::string& page) {
         f.files[page] = "fremd";
         f.owners[page] = "mallory";
         f.stickyFolder = true;
       },
       "gehört dem Benutzer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp refills only the file map; a new file system also drops the links, owners and the
    // sticky flag of the case before.
    files = MemoryFileSystem();
    SetUp();
    files.MakeFolder("Beispiel-Archiv");
    c.plant(files, index);
    // Taken after planting, so the planted files belong to the state that must survive, among them
    // the target of the first link.
    const Files before = files.files;
    EXPECT_EQ(Evaluate(), 1) << screen.Text();
    EXPECT_NE(Shown().find("Die Seite \"Beispiel-Archiv/index.html\" " + std::string(c.why)),
              std::string::npos)
        << Shown();
    Files after = files.files;
    // The lock and the open dice file may remain after a stopped run. Erasing a name that is not
    // there does nothing, so neither is required.
    after.erase("Beispiel.LCK");
    after.erase("Beispiel.WRF.offen");
    EXPECT_EQ(after, before);
  }
}

TEST_F(SeasonPagesRunTest, ADataFileEditedByHandIsNamedAndLeftOut) {
  ASSERT_EQ(Evaluate(), 0) << screen.Text();
  ASSERT_EQ(Evaluate(), 0) << screen.Text();
  files.files[std::string(kArchive) + "Beispiel-6.csv"] += "von Hand;angehängt\r\n";
  // The run succeeds despite the spoiled file, because tournament 7 still has its data.
  ASSERT_EQ(Pages(), 0) << screen.Text();
  EXPECT_NE(Shown().find(" Diese Dateien des Archivs fehlen in den Seiten:\n "
                         "\"Beispiel-Archiv/Beispiel-6.csv\""),
            std::string::npos)
      << Shown();
  const std::string index = files.files.at(std::string(kArchive) + "index.html");
  // The page lists the file left out as well, with its quotes escaped for HTML.
  EXPECT_NE(index.find("<li>&quot;Beispiel-Archiv/Beispiel-6.csv&quot;"), std::string::npos);
  EXPECT_EQ(index.find("<td>6</td><td class=\"t\">"), std::string::npos) << "tournament 6 out";
  EXPECT_NE(index.find("<td>7</td><td class=\"t\">"), std::string::npos);
}

// A game whose files are named in the locale's Latin-1: the index links its reports by the
// bytes of their names on disk, as a browser looks them up.
TEST(SeasonPagesSpellingTest, LinksToReportsNameTheirFilesAsTheSystemSpellsThem) {
  MemoryFileSystem memory;
  std::string tournament = ReadExample("Beispiel.TUR");
  tournament[tournament.rfind("N (J/N)")] = 'J';
  // The byte FC is "ü" in Latin-1. The escape ends before the "l", as that is no hexadecimal
  // digit.
  memory.files = {{"M\xFCller.TUR", tournament}, {"M\xFCller.SPI", ReadExample("Beispiel.SPI")}};
  // The folder stands between program and files and translates the names, so the test can look at
  // the raw bytes in the memory behind it.
  GameFolder folder(memory, TextEncoding::kLatin1);
  ScreenConsole screen;
  screen.Type("1.1.2027\n\n");
  ProgramRequest request;
  // The program takes the name in CP437, where "ü" is another byte than on disk, so the name has
  // to be converted on the way.
  request.gameName = Cp437("Müller");
  auto random = MakeSeededRandom(3);
  ASSERT_EQ(RunProgram(screen, folder, *random, request), 0) << screen.Text();
  ASSERT_TRUE(memory.files.count("M\xFCller-Archiv/M\xFCller-6.txt"));
  const std::string& index = memory.files.at("M\xFCller-Archiv/index.html");
  // The one Latin-1 byte gives %FC; a link built from the UTF-8 name would have %C3%BC and miss
  // the file.
  EXPECT_NE(index.find("<a href=\"M%FCller-6.txt\">Text</a> <a href=\"M%FCller-6.HTM\">"),
            std::string::npos)
      << index;
}

}  // namespace
}  // namespace wibo::testing
