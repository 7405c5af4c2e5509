// A correction by undo and a second run keeps the dice of the run taken back, through the real
// program: the same answers write the same files byte for byte, whatever the second run's seed;
// a changed answer changes only what it reaches; dice that do not belong to the tournament are
// ignored with a notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/cp437.h"
#include "e2e/wibo_process.h"
#include "support/example_game.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

const char* const kGameFiles[] = {"Beispiel.SPI", "Beispiel.TUR", "Beispiel.AUS", "Beispiel.HTM",
                                  "Beispiel.txt"};

// The README's run of the example game; Anna Falk swaps her club 63 to `annasNewClub`.
Keys ExampleRun(int annasNewClub = 70) {
  Keys keys;
  keys.Line("Beispiel").Line("15.06.2025");
  keys.Yes().Number(0).Yes();                                  // Bernd Kühn
  keys.Yes().Number(1).Number(63).Number(annasNewClub).Yes();  // Anna Falk
  for (int i = 0; i < 3; ++i) keys.Yes().Number(0).Yes();      // Carla, Dieter, Gabi
  keys.No().Yes();                                             // Eva Brandt: saving move
  keys.No().Yes();                                             // Frank Adler: excluded
  keys.Yes().Number(0).Yes();                                  // Heinz Berg
  return keys.No().Return().Return().Line("Sommercup").Return();
}

std::map<std::string, std::string> GameFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const char* name : kGameFiles) files[name] = ReadBytes(folder / name);
  return files;
}

// The line of the text report that shows the hole lengths.
std::string LengthsLine(const std::string& report) {
  const std::size_t at = report.find(Cp437("Frühjahrspokal:"));
  return at == std::string::npos ? "" : report.substr(at, report.find("\r\n", at) - at);
}

class KeptDiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    game_ = root_.path() / "game";
    fs::create_directory(game_);
    for (const char* file : {"Beispiel.SPI", "Beispiel.TUR"}) {
      WriteBytes(game_ / file, ReadExample(file));
    }
  }

  ProcessResult Run(const Keys& keys, int seed) {
    RunOptions options;
    options.environment = {"WIBO_TEST_SEED=" + std::to_string(seed)};
    return RunWibo(game_, root_.path(), keys, options);
  }

  void Undo() {
    RunOptions options;
    options.arguments = {"--undo", "Beispiel"};
    const ProcessResult undo = RunWibo(game_, root_.path(), Keys().Yes(), options);
    ASSERT_EQ(undo.exitCode, 0) << undo.output;
    ASSERT_TRUE(fs::exists(game_ / "Beispiel.WRF"));
  }

  TempFolder root_{"wibo_dice"};
  fs::path game_;
};

TEST_F(KeptDiceTest, TheSameAnswersAfterAnUndoWriteTheSameFiles) {
  ASSERT_EQ(Run(ExampleRun(), 11).exitCode, 0);
  const auto first = GameFiles(game_);
  Undo();

  const ProcessResult again = Run(ExampleRun(), 99);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find(Cp437ToUtf8(
                Cp437(" Die Bahnlängen des zurückgenommenen Laufs werden wieder verwendet."))),
            std::string::npos)
      << again.output;
  EXPECT_EQ(GameFiles(game_), first);
  EXPECT_FALSE(fs::exists(game_ / "Beispiel.WRF")) << "used once, by its own run's change";
}

TEST_F(KeptDiceTest, AChangedAnswerChangesOnlyWhatItReaches) {
  ASSERT_EQ(Run(ExampleRun(70), 11).exitCode, 0);
  const auto first = GameFiles(game_);
  Undo();

  ASSERT_EQ(Run(ExampleRun(75), 99).exitCode, 0);
  const auto second = GameFiles(game_);
  EXPECT_EQ(second.at("Beispiel.TUR"), first.at("Beispiel.TUR")) << "the same next bases";
  EXPECT_EQ(LengthsLine(second.at("Beispiel.AUS")), LengthsLine(first.at("Beispiel.AUS")));
  EXPECT_FALSE(LengthsLine(first.at("Beispiel.AUS")).empty());
  EXPECT_NE(second.at("Beispiel.SPI"), first.at("Beispiel.SPI")) << "Anna's clubs";
  EXPECT_NE(second.at("Beispiel.SPI").find("301 246 181 151 75 2"), std::string::npos)
      << second.at("Beispiel.SPI");
}

// What may happen between the undo and the next run.
TEST_F(KeptDiceTest, DiceThatDoNotBelongToTheTournamentAreIgnored) {
  struct Case {
    const char* name;
    void (*change)(const fs::path& game);
    bool kept;
  } cases[] = {
      {"a setting changed",
       [](const fs::path& game) {
         const std::string tournament = ReadBytes(game / "Beispiel.TUR");
         WriteBytes(
             game / "Beispiel.TUR",
             WithLine(tournament, 17,
                      Cp437("N (J/N) Sollen Erwartungswerte in der Auswertung angezeigt werden?")));
       },
       true},
      {"another tournament name",
       [](const fs::path& game) {
         const std::string tournament = ReadBytes(game / "Beispiel.TUR");
         WriteBytes(game / "Beispiel.TUR", WithLine(tournament, 3, "Herbstpokal"));
       },
       false},
      {"damaged",
       [](const fs::path& game) {
         WriteBytes(game / "Beispiel.WRF", "WIBO-Wuerfel 1\r\nPartie\tBeispiel\r\n");
       },
       false},
  };
  for (const Case& c : cases) {
    SetUp();
    fs::remove_all(game_);
    fs::create_directory(game_);
    for (const char* file : {"Beispiel.SPI", "Beispiel.TUR"}) {
      WriteBytes(game_ / file, ReadExample(file));
    }
    ASSERT_EQ(Run(ExampleRun(), 11).exitCode, 0) << c.name;
    Undo();
    c.change(game_);
    const ProcessResult again = Run(ExampleRun(), 99);
    EXPECT_EQ(again.exitCode, 0) << c.name << again.output;
    const bool used = again.output.find("wieder verwendet") != std::string::npos;
    const bool ignored =
        again.output.find(Cp437ToUtf8(Cp437(" Die Datei \"Beispiel.WRF\" gehört nicht zu "
                                            "diesem Turnier und wird nicht verwendet."))) !=
        std::string::npos;
    EXPECT_EQ(used, c.kept) << c.name << again.output;
    EXPECT_EQ(ignored, !c.kept) << c.name << again.output;
    EXPECT_FALSE(fs::exists(game_ / "Beispiel.WRF")) << c.name;
  }
}

}  // namespace
}  // namespace wibo::testing
