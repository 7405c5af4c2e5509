// How often a whole run reads the game's folder: as often beside thousands of other files as
// among the game's files alone.
#include <gtest/gtest.h>

#include "app/run_sequence.h"
#include "engine/random_source.h"
#include "state/game_folder.h"
#include "support/example_run.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

TEST(FolderListingsTest, ARunListsTheFolderAsOftenBesideManyOtherFiles) {
  static const struct {
    int otherFiles;
    bool lockFile;  // left by the game's run before
    std::size_t listings;
  } kCases[] = {
      // The start's look for the game's files, whether a lock file is there or not.
      {0, false, 1},
      {10000, false, 1},
      {0, true, 1},
      {10000, true, 1},
  };
  for (const auto& c : kCases) {
    MemoryFileSystem memory;
    memory.files = OtherFiles(c.otherFiles);
    memory.files.merge(ExampleGameFiles());
    if (c.lockFile) memory.files["Beispiel.LCK"] = "";
    ScreenConsole console;
    console.Type(kExampleRunKeys);
    auto random = MakeSeededRandom(42);
    GameFolder folder(memory, TextEncoding::kUtf8);
    ASSERT_EQ(RunProgram(console, folder, *random), 0) << console.Text();
    EXPECT_TRUE(memory.Has("Beispiel.SPI.alt")) << c.otherFiles;
    EXPECT_EQ(memory.listings, c.listings) << c.otherFiles << " " << c.lockFile;
  }
}

}  // namespace
}  // namespace wibo::testing
