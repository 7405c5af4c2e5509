// A program started with standard input, output or error closed: the descriptor must not go to
// a file of the game, or the screen would end up in it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "e2e/wibo_process.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

// Starts the program with some of descriptors 0 to 2 closed and checks its exit code, its screen
// text and its files. An open takes the lowest free number, so a program started without
// descriptor 1 or 2 could get that number for a file and then print into it. Both tests hand the
// closed numbers to RunWibo through RunOptions. The scratch folder lies beside the game folders,
// not inside them, so a game folder holds nothing but what the run left there.
class StandardDescriptorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    root_ = folder_.path();
    scratch_ = root_ / "scratch";
    fs::create_directory(scratch_);
  }

  TempFolder folder_{"wibo_fds"};
  fs::path root_;
  fs::path scratch_;
};

TEST_F(StandardDescriptorsTest, AClosedOutputOrErrorDoesNotGoToAFileOfTheGame) {
  const std::vector<int> kCases[] = {{1}, {2}, {1, 2}};
  Keys keys;
  keys.Line("Neu").Yes().Line("Spielleiter").Line("Turnier").Return();
  for (const std::vector<int>& closed : kCases) {
    const std::string name =
        "closed " + std::to_string(closed[0]) + " of " + std::to_string(closed.size());
    // The cases use game11, game21 and game12, so none finds files that an earlier one saved.
    const fs::path game =
        root_ / ("game" + std::to_string(closed[0]) + std::to_string(closed.size()));
    fs::create_directory(game);
    RunOptions options;
    options.closedDescriptors = closed;
    const ProcessResult result = RunWibo(game, scratch_, keys, options);
    EXPECT_EQ(result.exitCode, 0) << name << "\n" << result.output;
    EXPECT_EQ(ReadBytes(game / "Neu.LCK"), "") << name;
    EXPECT_EQ(ReadBytes(game / "Neu.SPI"),
              "0 Spieler sind gespeichert.\r\n*" + std::string(52, '-') + "\r\n")
        << name;
    EXPECT_TRUE(ReadBytes(game / "Neu.TUR").starts_with("Spielleiter\r\n1 -tes Turnier:")) << name;
    // This prompt belongs to the screen, as the test below shows; finding it here would mean that
    // screen output went into the file.
    EXPECT_EQ(ReadBytes(game / "Neu.AUS").find("Partiename"), std::string::npos) << name;
  }
}

TEST_F(StandardDescriptorsTest, AClosedInputIsAnEndOfInputAndCreatesNothing) {
  const fs::path game = root_ / "game";
  fs::create_directory(game);
  RunOptions options;
  options.closedDescriptors = {0};
  const ProcessResult result = RunWibo(game, scratch_, Keys(), options);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find(" Partiename: "), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("Die Eingabe ist zu Ende"), std::string::npos) << result.output;
  EXPECT_TRUE(fs::is_empty(game));
}

}  // namespace
}  // namespace wibo::testing
