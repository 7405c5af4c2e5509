/*
 * Checks how the name of a game is asked for, once through a whole run and once through
 * AskGameName alone. A name that is not allowed brings a notice, waits for Return and leads back
 * to the same prompt.
 */
#include "app/game_choice.h"

#include <gtest/gtest.h>

#include "app/run_sequence.h"
#include "base/run_end.h"
#include "engine/random_source.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

TEST(GameChoiceTest, ARefusedNameIsAskedAgainAndCreatesNothing) {
  ScreenConsole screen;
  MemoryFileSystem files;
  // Each refused name uses up two lines, the name itself and the Return; leaving one out would
  // shift all later input.
  for (const char* name : {"../x", "", "NUL"}) {
    screen.TypeLine(name);
    screen.TypeLine("");  // Return after the notice
  }
  // An allowed name without files: the "n" declines to go on, and the run still ends with 0.
  screen.TypeLine("Neu");
  screen.Type("n");
  auto random = MakeSeededRandom(1);
  EXPECT_EQ(RunProgram(screen, files, *random), 0);
  EXPECT_TRUE(screen.AllKeysUsed());
  EXPECT_EQ(screen.Row(7), " Partiename: Neu");
  EXPECT_EQ(screen.Row(8), " Beide Partie-Dateien wurden nicht gefunden.");
  EXPECT_TRUE(files.files.empty());
  EXPECT_TRUE(files.operations.empty());
}

TEST(GameChoiceTest, TheNoticeStandsOnThePromptRowUntilReturn) {
  ScreenConsole screen;
  screen.SetCursor(0, 7);
  screen.TypeLine("a/" + std::string(200, 'b'));  // runs over three rows
  EXPECT_THROW(AskGameName(screen), FatalError);  // the input ends at the notice
  EXPECT_EQ(screen.Row(23), " Dieser Partiename ist nicht erlaubt!");

  ScreenConsole again;
  again.SetCursor(0, 7);
  again.TypeLine("a/" + std::string(200, 'b'));
  again.TypeLine("");
  again.TypeLine("Liga");
  EXPECT_EQ(AskGameName(again), "Liga");
  EXPECT_EQ(again.Row(7), " Partiename: Liga");
  // Neither the wrapped rest of the long name nor the notice on row 23 may be left.
  for (int row = 8; row <= 23; ++row) EXPECT_EQ(again.Row(row), "") << "row " << row;
}

}  // namespace
}  // namespace wibo::testing
