// The listing that GameFolder keeps: taken once, following the program's own changes, and taken
// again where an entry changed behind the program's back.
#include <gtest/gtest.h>

#include <string>

#include "base/run_end.h"
#include "state/file_helpers.h"
#include "state/game_folder.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

void Write(FileSystem& files, const std::string& name, const std::string& contents) {
  RemoveEntry(files, name);
  std::unique_ptr<WritableFile> file = files.Create(name, NewFileAccess::AsUmask());
  file->Write(contents);
  file->Close();
}

TEST(GameFolderListingTest, TheProgramsOwnChangesNeedNoSecondListing) {
  MemoryFileSystem memory;
  memory.files = {{"Liga.SPI", "alt"}, {"andere.txt", ""}};
  GameFolder folder(memory, TextEncoding::kUtf8);
  EXPECT_EQ(folder.ReadAll("LIGA.spi"), "alt");
  // Staged, moved aside and in, a report made and one removed: as a save does.
  Write(folder, "Liga.SPI.neu", "neu");
  folder.Rename("Liga.SPI", "Liga.SPI.alt");
  folder.Rename("liga.spi.NEU", "Liga.SPI");
  Write(folder, "LIGA.TXT", "Bericht");
  folder.Remove("liga.TXT");
  EXPECT_EQ(folder.ReadAll("liga.spi"), "neu");
  EXPECT_EQ(folder.ReadAll("LIGA.SPI.ALT"), "alt");
  EXPECT_FALSE(folder.HasEntry("Liga.SPI.neu"));
  EXPECT_FALSE(folder.HasEntry("Liga.txt"));
  // A report follows the spelling of the player file, also when made anew after its removal.
  Write(folder, "liga.txt", "zweiter Bericht");
  EXPECT_EQ(memory.Contents("Liga.TXT"), "zweiter Bericht");
  EXPECT_EQ(memory.listings, 1u);
  EXPECT_EQ(memory.files.size(), 4u);
}

TEST(GameFolderListingTest, AnEntryRespelledBehindTheProgramsBackIsFoundAgain) {
  // Each answer about the entry, after another program gave it another spelling.
  static const struct {
    const char* what;
    bool (*answer)(GameFolder&);
  } kCases[] = {
      {"HasEntry", [](GameFolder& folder) { return folder.HasEntry("Liga.SPI"); }},
      {"CanRead", [](GameFolder& folder) { return static_cast<bool>(folder.CanRead("Liga.SPI")); }},
      {"ReadAll", [](GameFolder& folder) { return folder.ReadAll("Liga.SPI") == "Spieler"; }},
  };
  for (const auto& c : kCases) {
    MemoryFileSystem memory;
    memory.files = {{"Liga.SPI", "Spieler"}};
    GameFolder folder(memory, TextEncoding::kUtf8);
    ASSERT_TRUE(folder.HasEntry("liga.spi")) << c.what;
    memory.Rename("Liga.SPI", "LIGA.spi");
    EXPECT_TRUE(c.answer(folder)) << c.what;
    EXPECT_EQ(folder.SystemName("Liga.SPI").bytes(), "LIGA.spi") << c.what;
    EXPECT_EQ(memory.listings, 2u) << c.what;
  }
}

TEST(GameFolderListingTest, AnEntryGoneBehindTheProgramsBackIsGone) {
  MemoryFileSystem memory;
  memory.files = {{"Liga.SPI", "Spieler"}, {"Liga.TUR", "Turnier"}};
  GameFolder folder(memory, TextEncoding::kUtf8);
  ASSERT_TRUE(folder.HasEntry("Liga.SPI"));
  memory.files.erase("Liga.SPI");
  EXPECT_FALSE(folder.HasEntry("liga.spi"));
  EXPECT_FALSE(folder.CanRead("Liga.SPI"));
  EXPECT_EQ(folder.ReadAll("Liga.SPI"), std::nullopt);
  // Two entries for the name in its place are the clash they always were.
  memory.files["Liga.tur"] = "zweites Turnier";
  memory.files.erase("Liga.TUR");
  memory.files["LIGA.TUR"] = "drittes Turnier";
  EXPECT_THROW(folder.ReadAll("Liga.TUR"), FatalError);
}

TEST(GameFolderListingTest, AnEntryThereButNotReadableNeedsNoSecondListing) {
  MemoryFileSystem memory;
  memory.files = {{"Liga.SPI", "Spieler"}};
  memory.unreadable = {"Liga.SPI"};
  GameFolder folder(memory, TextEncoding::kUtf8);
  EXPECT_FALSE(folder.CanRead("liga.spi"));
  EXPECT_TRUE(folder.HasEntry("liga.spi"));
  EXPECT_EQ(memory.listings, 1u);
}

TEST(GameFolderListingTest, AnEntryMadeBehindTheProgramsBackUnderTheNameGivenJoinsTheListing) {
  MemoryFileSystem memory;
  GameFolder folder(memory, TextEncoding::kUtf8);
  EXPECT_FALSE(folder.HasEntry("Liga.SPI"));
  memory.files["Liga.SPI"] = "Spieler";
  EXPECT_TRUE(folder.HasEntry("Liga.SPI"));
  EXPECT_EQ(folder.ReadAll("LIGA.spi"), "Spieler");
  EXPECT_EQ(memory.listings, 1u);
}

TEST(GameFolderListingTest, TheLockIsTheOneAnotherRunMadeMeanwhileUnderAnotherSpelling) {
  MemoryFileSystem memory;
  GameFolder folder(memory, TextEncoding::kUtf8);
  // This run looked at the folder and waited at a question; another one, whose game master typed
  // the name in capitals, set up the game meanwhile and holds its lock.
  EXPECT_FALSE(folder.HasEntry("Liga.SPI"));
  memory.files = {{"LIGA.LCK", ""}, {"LIGA.SPI", "Spieler"}, {"LIGA.TUR", "Turnier"}};
  memory.lockedElsewhere = {"LIGA.LCK"};
  // After the question the start looks at the folder again.
  folder.ListFolder(kEveryEntry);
  EXPECT_EQ(folder.TryLock("Liga.LCK", std::nullopt), nullptr);
  EXPECT_FALSE(memory.Has("Liga.LCK"));
  // Once the other run is done, the lock taken is that file, and the game's files are seen.
  memory.lockedElsewhere.clear();
  EXPECT_NE(folder.TryLock("Liga.LCK", std::nullopt), nullptr);
  EXPECT_FALSE(memory.Has("Liga.LCK"));
  EXPECT_TRUE(folder.HasEntry("Liga.SPI"));
}

TEST(GameFolderListingTest, ListingTheFolderTakesItAfresh) {
  MemoryFileSystem memory;
  memory.files = {{"Liga.SPI", ""}};
  GameFolder folder(memory, TextEncoding::kUtf8);
  ASSERT_TRUE(folder.HasEntry("Liga.SPI"));
  memory.files["LIGA.spi"] = "";
  EXPECT_EQ(folder.ListFolder(kEveryEntry).size(), 2u);
  EXPECT_THROW(folder.HasEntry("Liga.SPI"), FatalError) << "the clash is seen from then on";
  const GameSpelling spelling = FindGameSpelling(folder, "Liga");
  ASSERT_TRUE(spelling.clash.has_value());
  EXPECT_EQ(memory.listings, 3u);
}

}  // namespace
}  // namespace wibo::testing
