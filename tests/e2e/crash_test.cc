// The real program killed at each rename of its save, as a power cut or a kill would end it:
// the next start finishes or forgets the save before anything else, and the game's files
// are then all those of before the run or all those of a run that was never interrupted.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "e2e/wibo_process.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

const char* const kGameFiles[] = {"Beispiel.SPI", "Beispiel.TUR", "Beispiel.AUS",
                                  "Beispiel.HTM", "Beispiel.txt", "Beispiel.ADR"};

// The example game in automatic mode, with the reports of its last run and an address file as
// an editor left it (its lines end with LF, which the run's save writes as CR LF).
void PutGame(const fs::path& folder) {
  const fs::path examples = fs::path(WIBO_SOURCE_DIR) / "examples";
  std::string tournament = ReadBytes(examples / "Beispiel.TUR");
  tournament[tournament.rfind("N (J/N)")] = 'J';
  WriteBytes(folder / "Beispiel.TUR", tournament);
  WriteBytes(folder / "Beispiel.SPI", ReadBytes(examples / "Beispiel.SPI"));
  WriteBytes(folder / "Beispiel.AUS", "Bericht von Turnier 5\r\n");
  WriteBytes(folder / "Beispiel.HTM", "<HTML>Turnier 5</HTML>\r\n");
  WriteBytes(folder / "Beispiel.ADR",
             "WIBO-Adressen 1\nSpielleiter: spiel@example.org\nVersand:\n"
             "Anna Falk <anna@example.org>\n");
}

Files GameFiles(const fs::path& folder) {
  Files files;
  for (const char* name : kGameFiles) files[name] = ReadBytes(folder / name);
  return files;
}

std::vector<std::string> Environment(int killAt) {
  std::vector<std::string> environment = {"WIBO_TEST_SEED=11"};
  if (killAt > 0) {
    environment.push_back(std::string("LD_PRELOAD=") + WIBO_KILL_AT_RENAME_LIBRARY);
    environment.push_back("WIBO_KILL_AT_RENAME=" + std::to_string(killAt));
    // The sanitizers' runtime need not come first when the killer is preloaded.
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                          "verify_asan_link_order=0");
  }
  return environment;
}

const Keys& RunKeys() {
  static const Keys keys = Keys().Line("Beispiel").Line("15.06.2025").Return();
  return keys;
}

TEST(CrashTest, AKillAtAnyRenameLeavesAllFilesOldOrAllNew) {
  TempFolder scratch;
  TempFolder reference;
  PutGame(reference.path());
  const Files before = GameFiles(reference.path());
  const ProcessResult clean = RunWibo(reference.path(), scratch.path(), RunKeys(),
                                      {.arguments = {}, .environment = Environment(0)});
  ASSERT_EQ(clean.exitCode, 0) << clean.output;
  const Files after = GameFiles(reference.path());
  for (const char* name : kGameFiles) ASSERT_NE(after.at(name), before.at(name)) << name;
  ASSERT_TRUE(before.at("Beispiel.txt").empty()) << "no UTF-8 copy before the first such run";

  // The dice into their file after the roll and again after the draw of the next bases; the
  // journal, then the five old files aside (synced before any new file takes a name), then the
  // five new ones, the new UTF-8 copy and the dice of the generation in, then the two archived
  // reports and the data file.
  constexpr int kDiceRenames = 2;
  constexpr int kRenames = 18;
  // The data file goes with the generation: there with the new files, gone with the old.
  const fs::path dataFile = fs::path("Beispiel-Archiv") / "Beispiel-6.csv";
  const std::string cleanData = ReadBytes(reference.path() / dataFile);
  ASSERT_FALSE(cleanData.empty());
  for (int killAt = 1; killAt <= kRenames + 1; ++killAt) {
    const std::string where = "killed at rename " + std::to_string(killAt);
    TempFolder game;
    PutGame(game.path());
    const ProcessResult killed = RunWibo(game.path(), scratch.path(), RunKeys(),
                                         {.arguments = {}, .environment = Environment(killAt)});
    if (killAt > kRenames) {
      EXPECT_EQ(killed.exitCode, 0) << where << ": there are only " << kRenames << " renames";
      continue;
    }
    ASSERT_EQ(killed.signal, SIGKILL) << where << "\n" << killed.output;

    const ProcessResult next = RunWibo(game.path(), scratch.path(), Keys().Line("Beispiel"),
                                       {.arguments = {}, .environment = Environment(0)});
    EXPECT_EQ(next.exitCode, 1) << where << ": the keys end at the deadline question";
    const Files found = GameFiles(game.path());
    if (killAt <= kDiceRenames + 1) {
      EXPECT_EQ(found, before) << where << ": the journal was not yet in place";
      EXPECT_FALSE(fs::exists(game.path() / dataFile)) << where;
      // Once the dice are in their file, a run broken off leaves them for the next one.
      EXPECT_EQ(
          next.output.find("abgebrochenen Laufs werden wieder verwendet") != std::string::npos,
          killAt > 1)
          << where << "\n"
          << next.output;
    } else {
      EXPECT_EQ(found, after) << where;
      EXPECT_EQ(ReadBytes(game.path() / dataFile), cleanData) << where;
      EXPECT_NE(next.output.find("Das unterbrochene Speichern des letzten Laufs wurde "
                                 "abgeschlossen."),
                std::string::npos)
          << where << "\n"
          << next.output;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game.path())) {
      const std::string name = fs::relative(entry.path(), game.path()).string();
      const bool archive = name.rfind("Beispiel-Archiv", 0) == 0;
      EXPECT_TRUE((name.rfind("Beispiel.", 0) == 0 || archive) &&
                  name.find(".neu") == std::string::npos && name != "Beispiel.JRN")
          << where << ": left behind " << name;
    }
  }
}

}  // namespace
}  // namespace wibo::testing
