// wibo --export on the in-memory file system: what it refuses, and that it changes no file of
// the game.
#include "app/season_export.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/run_sequence.h"
#include "base/cp437.h"
#include "engine/random_source.h"
#include "support/example_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

// Evaluates the example game once to fill its archive, then exports the tables and checks exit
// code, screen and files. The evaluation has to come first, because an export without data in the
// archive is refused. Both steps work on the same files in memory, and each export starts with a
// new screen, so the text shown is that of the latest export only.
class ExportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tournament = ReadExample("Beispiel.TUR");
    // Switches the game to the automatic run, which needs just the deadline and one Return as
    // input.
    tournament[tournament.rfind("N (J/N)")] = 'J';
    files.files = {{"Beispiel.TUR", tournament}, {"Beispiel.SPI", ReadExample("Beispiel.SPI")}};
  }

  // An ASSERT leaves only this helper and not the test, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE.
  void EvaluateOnce() {
    ScreenConsole screen;
    screen.Type("1.1.2027\n\n");
    ProgramRequest request;
    request.gameName = "Beispiel";
    auto random = MakeSeededRandom(5);
    ASSERT_EQ(RunProgram(screen, files, *random, request), 0) << screen.Text();
  }

  int Export(const std::optional<SystemText>& folder = std::nullopt) {
    screen = ScreenConsole();
    // The same file system is passed twice, so the tables land beside the game's files, where the
    // tests can compare everything in one map.
    return RunExport(screen, files, files, "Beispiel", folder, TextEncoding::kUtf8);
  }

  // The screen holds CP437, the texts expected in the tests are UTF-8.
  std::string Shown() const { return Cp437ToUtf8(screen.Text()).bytes(); }

  ScreenConsole screen;
  MemoryFileSystem files;
};

TEST_F(ExportCommandTest, WritesTheTablesAndChangesNoFileOfTheGame) {
  ASSERT_NO_FATAL_FAILURE(EvaluateOnce());
  // A copy made before the leftover is planted, so the leftover counts neither as a file of the
  // game nor in the size checked below.
  const std::map<std::string, std::string> game = files.files;
  // An export broken off left its staged file.
  files.files["Beispiel-Spieler.csv.neu"] = "halb";
  ASSERT_EQ(Export(), 0) << Shown();
  for (const auto& [name, bytes] : game) EXPECT_EQ(files.Contents(name), bytes) << name;
  for (const char* name :
       {"Beispiel-Turniere.csv", "Beispiel-Rangliste.csv", "Beispiel-Spieler.csv"}) {
    ASSERT_TRUE(files.Has(name)) << name;
    // The three bytes are the UTF-8 byte order mark.
    EXPECT_TRUE(files.Contents(name).starts_with("\xEF\xBB\xBF")) << name;
  }
  EXPECT_EQ(files.files.size(), game.size() + 3) << "no staged file left, no lock made";
  EXPECT_NE(Shown().find("Die Tabellen von 1 Turnier sind geschrieben:"), std::string::npos)
      << Shown();

  // A second export replaces the tables; the files of a failed one stay as they were.
  const std::string tables = files.Contents("Beispiel-Rangliste.csv");
  // Lets just the staged file of one table fail. That the ranking table then keeps its contents
  // shows that no table is replaced before all are staged.
  files.failWhen = [](const std::string& operation, const std::string& name) {
    return operation == "create" && name == "Beispiel-Spieler.csv.neu";
  };
  // A marker in place of the real table, so that even a replacement with identical data would be
  // noticed.
  files.files["Beispiel-Rangliste.csv"] = "alt";
  EXPECT_EQ(Export(), 1);
  EXPECT_EQ(files.Contents("Beispiel-Rangliste.csv"), "alt");
  files.failWhen = nullptr;
  EXPECT_EQ(Export(), 0) << Shown();
  EXPECT_EQ(files.Contents("Beispiel-Rangliste.csv"), tables);
}

TEST_F(ExportCommandTest, RefusesWhatItCannotExport) {
  const struct {
    const char* name;
    void (*change)(MemoryFileSystem&);
    // A missing state file ends with 0, the other refusals with 1.
    int exitCode;
    const char* shown;
  } cases[] = {
      {"no data in the archive", [](MemoryFileSystem&) {}, 1,
       "Im Archiv der Partie gibt es keine Turnierdaten"},
      {"no game", [](MemoryFileSystem& f) { f.files.clear(); }, 1, "gibt es hier nicht"},
      {"a save broken off", [](MemoryFileSystem& f) { f.files["Beispiel.JRN"] = "Journal"; }, 1,
       "Das Speichern des letzten Laufs wurde unterbrochen;"},
      {"a state file missing", [](MemoryFileSystem& f) { f.files.erase("Beispiel.SPI"); }, 0,
       "Beispiel.SPI"},
  };
  for (const auto& c : cases) {
    // Called by hand to put the two example files back, as the case before may have removed or
    // added some.
    SetUp();
    c.change(files);
    // Counted after the change, so the case without a game compares with zero files.
    const std::size_t before = files.files.size();
    EXPECT_EQ(Export(), c.exitCode) << c.name << "\n" << Shown();
    EXPECT_NE(Shown().find(c.shown), std::string::npos) << c.name << "\n" << Shown();
    EXPECT_EQ(files.files.size(), before) << c.name << ": nothing written";
  }
}

TEST_F(ExportCommandTest, NamesTheDataFilesItLeavesOut) {
  ASSERT_NO_FATAL_FAILURE(EvaluateOnce());
  // One byte too many spoils the only data file of the archive; nothing is left to export, hence
  // exit code 1.
  files.files["Beispiel-Archiv/Beispiel-6.csv"] += "x";
  EXPECT_EQ(Export(), 1);
  EXPECT_NE(Shown().find(" Nicht verwendet:\n \"Beispiel-Archiv/Beispiel-6.csv\": ist "
                         "unvollständig oder wurde von Hand\n   geändert"),
            std::string::npos)
      << Shown();
}

}  // namespace
}  // namespace wibo::testing
