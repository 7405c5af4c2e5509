// Names typed into the real program, whatever their bytes, are saved so that the next run
// loads them.

// A CP437 name can be valid UTF-8 on its own line; under a locale that is not UTF-8 the terminal's
// UTF-8 bytes are taken as they come; piped keys are edited as a terminal's field edits them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/wibo_process.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

class TypedNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    game_ = folder_.path() / "game";
    scratch_ = folder_.path() / "scratch";
    fs::create_directory(game_);
    fs::create_directory(scratch_);
  }

  ProcessResult Run(const Keys& keys, const RunOptions& options = {}) {
    return RunWibo(game_, scratch_, keys, options);
  }

  // A run that stops at the deadline question, where its keys end, once both files are read.
  void ExpectTheNextRunLoads(int tournamentNo, int players, const RunOptions& options = {}) {
    Keys keys;
    keys.Line("Typen");
    const ProcessResult result = Run(keys, options);
    EXPECT_NE(result.output.find("Die Turnierdaten wurden eingelesen. Aktuelle Runde: " +
                                 std::to_string(tournamentNo)),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("Die Daten von " + std::to_string(players) +
                                 " Spielern wurden gelesen."),
              std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("UTF-8"), std::string::npos) << result.output;
  }

  std::string File(const char* extension) const {
    return ReadBytes(game_ / ("Typen" + std::string(extension)));
  }

  TempFolder folder_{"wibo_typed_names"};
  fs::path game_;
  fs::path scratch_;
};

// ß, ä and ö in CP437 are E1, 84 and 94: "Spaßäö" holds E1 84 94, a valid UTF-8 character, as
// "Weißäö" does; "ßÜö" is E1 9A 94, another one.
TEST_F(TypedNamesTest, NamesWhoseCp437LooksLikeUtf8AreLoadedByTheNextRun) {
  Keys setUp;
  setUp.Line("Typen").Yes().Line("Spielleiter").Line("Herbst").Return();
  ASSERT_EQ(Run(setUp).exitCode, 0);

  Keys run;
  run.Line("Typen").Line("1.1.2027").Yes();
  run.Line("Weißäö");
  for (int club : {300, 250, 200, 150, 100, 50}) run.Number(club);
  run.Yes().Return().Yes();
  run.Line("ßÜö");
  for (int club : {310, 260, 210, 160, 110, 60}) run.Number(club);
  run.Yes().Return().No();
  run.Return().Return().Line("Spaßäö").Return();
  const ProcessResult result = Run(run);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(File(".TUR").find("\r\nSpa\xE1\x84\x94\r\n"), std::string::npos);
  EXPECT_NE(File(".SPI").find("\r\nWei\xE1\x84\x94\r\n"), std::string::npos);
  EXPECT_NE(File(".SPI").find("\r\n\xE1\x9A\x94\r\n"), std::string::npos);

  ExpectTheNextRunLoads(2, 2);
}

TEST_F(TypedNamesTest, AMasterTypedInUtf8UnderTheCLocaleIsLoadedByTheFirstRun) {
  const RunOptions cLocale{.arguments = {}, .environment = {"LANG=C", "LC_ALL=C"}};
  Keys setUp;
  setUp.Line("Typen").Yes().Line("J\xC3\xB6rg").Line("Pokal").Return();
  const ProcessResult result = Run(setUp, cLocale);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(File(".TUR").starts_with("J\xC3\xB6rg\r\n")) << "the bytes as typed";

  ExpectTheNextRunLoads(1, 0, cLocale);
}

// Piped keys are keys: ESC erases the name so far, DEL is Backspace, and a control character or
// a letter CP437 lacks is refused as the terminal's field refuses it, never saved.
TEST_F(TypedNamesTest, APipedNameIsEditedAsTypedAndLoadedByTheNextRun) {
  Keys setUp;
  setUp.Line("Typen").Yes().Line("Spielleiter").Line("Herbst").Return();
  ASSERT_EQ(Run(setUp).exitCode, 0);

  Keys run;
  run.Line("Typen").Line("1.1.2027").Yes();
  run.Line(
      "Xa\x1b"
      "Ida\x01 Ne\x7f\x7f"
      "Neu\xC5\x81"
      "mann");
  for (int club : {300, 250, 200, 150, 100, 50}) run.Number(club);
  run.Yes().Return().No();
  run.Return().Return().Line("Winter").Return();
  const ProcessResult result = Run(run);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(File(".SPI").find("\r\nIda Neumann\r\n"), std::string::npos) << File(".SPI");

  ExpectTheNextRunLoads(2, 1);
}

}  // namespace
}  // namespace wibo::testing
