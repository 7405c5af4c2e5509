// The commands that only read a game, through the real program: --check, --moves-template and
// --export leave the game's folder as it was, and a missing or unreadable state file ends them
// alike.

// The folders: a fresh game's, a mistyped name's and one with a save broken off. A state file that
// is a link to itself is named unreadable with the system's reason.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/wibo_process.h"
#include "support/example_game.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

// Every entry below a folder: a file's bytes, a link's target, a folder's mark.
using Entries = std::map<std::string, std::string>;

// Links are never followed: one may lead to itself.
void AddEntries(const fs::path& folder, const std::string& prefix, Entries& entries) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = prefix + entry.path().filename().string();
    const fs::file_status status = fs::symlink_status(entry.path());
    if (fs::is_symlink(status)) {
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_directory(status)) {
      entries[name] = "<folder>";
      AddEntries(entry.path(), name + "/", entries);
    } else {
      entries[name] = ReadBytes(entry.path());
    }
  }
}

Entries Snapshot(const fs::path& folder) {
  Entries entries;
  AddEntries(folder, "", entries);
  return entries;
}

class ReadOnlyCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    fs::create_directory(game_);
  }

  void PutExample(bool automatic = false) {
    std::string tournament = ReadExample("Beispiel.TUR");
    if (automatic) tournament[tournament.rfind("N (J/N)")] = 'J';
    WriteBytes(game_ / "Beispiel.TUR", tournament);
    WriteBytes(game_ / "Beispiel.SPI", ReadExample("Beispiel.SPI"));
  }

  ProcessResult Run(const std::vector<std::string>& arguments, const Keys& keys = Keys(),
                    std::vector<std::string> environment = {}) {
    return RunWibo(game_, root_.path(), keys,
                   {.arguments = arguments, .environment = std::move(environment)});
  }

  std::vector<std::string> Check(const std::string& name = "Beispiel") {
    return {name, "--moves", moves_, "--check"};
  }

  TempFolder root_{"wibo_read_only"};
  fs::path game_ = root_.path() / "game";
  std::string moves_ = (root_.path() / "zuege.txt").string();
};

TEST_F(ReadOnlyCommandsTest, CheckAndTemplateChangeNothingAndRefuseAMistypedName) {
  PutExample();
  const ProcessResult made = Run({"--moves-template", "Beispiel"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  std::string filled = made.output;
  for (std::size_t at; (at = filled.find(": ?\n")) != std::string::npos;) {
    filled.replace(at, 4, ": NMR\n");
  }
  WriteBytes(moves_, filled);
  const Entries before = Snapshot(game_);

  // A game never run here has no lock file, and a check makes none.
  const ProcessResult check = Run(Check());
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_NE(check.output.find(" ist in Ordnung"), std::string::npos) << check.output;
  EXPECT_EQ(Snapshot(game_), before);

  // J would have made a new game where a new game is offered.
  for (const std::vector<std::string>& arguments :
       {Check("Beispie"), std::vector<std::string>{"--moves-template", "Beispie"},
        std::vector<std::string>{"--export", "Beispie"}}) {
    const ProcessResult refused = Run(arguments, Keys().Yes());
    EXPECT_EQ(refused.exitCode, 1) << arguments.front() << "\n" << refused.output;
    EXPECT_NE(refused.output.find(" Die Partie \"Beispie\" gibt es hier nicht."), std::string::npos)
        << refused.output;
    EXPECT_EQ(Snapshot(game_), before) << arguments.front();
  }

  // Nor does a check put a lock file of its own in the place of a link.
  fs::create_symlink("anderswo", game_ / "Beispiel.LCK");
  const Entries withLink = Snapshot(game_);
  EXPECT_EQ(Run(Check()).exitCode, 0);
  EXPECT_EQ(Snapshot(game_), withLink);
}

TEST_F(ReadOnlyCommandsTest, ASaveBrokenOffIsNamedAndLeftForTheNextStart) {
  PutExample(/*automatic=*/true);
  // Killed at its fourth rename (the first two put its dice aside), the run leaves its journal
  // in place: the save counts as done, but only a start of the game may finish it.
  std::vector<std::string> killer = {"WIBO_TEST_SEED=3",
                                     std::string("LD_PRELOAD=") + WIBO_KILL_AT_RENAME_LIBRARY,
                                     "WIBO_KILL_AT_RENAME=4"};
  const char* asan = std::getenv("ASAN_OPTIONS");
  killer.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                   "verify_asan_link_order=0");
  const ProcessResult killed = Run({"Beispiel"}, Keys().Line("15.06.2025").Return(), killer);
  ASSERT_EQ(killed.signal, SIGKILL) << killed.output;
  ASSERT_TRUE(fs::exists(game_ / "Beispiel.JRN"));
  WriteBytes(moves_, "ZAT: 1.7.\n");
  const Entries before = Snapshot(game_);

  for (const std::vector<std::string>& arguments :
       {Check(), std::vector<std::string>{"--moves-template", "Beispiel"},
        std::vector<std::string>{"--export", "Beispiel", root_.path().string()}}) {
    const ProcessResult refused = Run(arguments);
    EXPECT_EQ(refused.exitCode, 1) << arguments.front() << "\n" << refused.output;
    EXPECT_NE(refused.output.find(" Das Speichern des letzten Laufs wurde unterbrochen;\n"
                                  " \"wibo Beispiel\" schließt es ab.\n"),
              std::string::npos)
        << refused.output;
    EXPECT_EQ(Snapshot(game_), before) << arguments.front();
  }
}

TEST_F(ReadOnlyCommandsTest, AMissingStateFileEndsEveryCommandAlikeAndALinkLoopIsUnreadable) {
  WriteBytes(game_ / "Beispiel.TUR", ReadExample("Beispiel.TUR"));
  // A game that has been run has its lock file, which every command may open.
  WriteBytes(game_ / "Beispiel.LCK", "");
  WriteBytes(moves_, "ZAT: 1.7.\n");
  const std::vector<std::vector<std::string>> commands = {
      {"Beispiel"}, {"--settings", "Beispiel"},       {"--players", "Beispiel"},
      Check(),      {"--moves-template", "Beispiel"}, {"--export", "Beispiel"}};

  const Entries withoutPlayers = Snapshot(game_);
  for (const std::vector<std::string>& arguments : commands) {
    const ProcessResult ended = Run(arguments, Keys().Return());
    EXPECT_EQ(ended.exitCode, 0) << arguments.front() << "\n" << ended.output;
    EXPECT_NE(ended.output.find(" Datei \"Beispiel.SPI\" nicht gefunden!\n"
                                " Gesucht wurde die Datei \"Beispiel.SPI\".\n"
                                " Das Programm wird abgebrochen."),
              std::string::npos)
        << ended.output;
    EXPECT_EQ(Snapshot(game_), withoutPlayers) << arguments.front();
  }

  fs::create_symlink("Beispiel.SPI", game_ / "Beispiel.SPI");
  const Entries withLoop = Snapshot(game_);
  for (const std::vector<std::string>& arguments : commands) {
    const ProcessResult refused = Run(arguments, Keys().Return());
    EXPECT_EQ(refused.exitCode, 1) << arguments.front() << "\n" << refused.output;
    EXPECT_NE(refused.output.find("Die Datei \"Beispiel.SPI\" kann nicht gelesen werden: "),
              std::string::npos)
        << refused.output;
    EXPECT_EQ(refused.output.find("nicht gefunden"), std::string::npos) << refused.output;
    EXPECT_EQ(Snapshot(game_), withLoop) << arguments.front();
  }
}

}  // namespace
}  // namespace wibo::testing
