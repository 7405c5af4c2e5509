// The list of the folder's games.
#include "state/game_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/game_folder.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

// The two state files may differ in case: "liga.spi" and "LIGA.TUR" make one game, listed with the
// spelling of its .SPI file. A backup such as "Zweite.SPI.alt" doesn't stand in for the missing
// state file.
TEST(GameListTest, EveryBaseNameWithBothStateFilesWhateverTheCase) {
  MemoryFileSystem files;
  for (const char* name :
       {"Beispiel.SPI", "Beispiel.TUR", "Beispiel.AUS", "liga.spi", "LIGA.TUR", "Halb.SPI",
        "Nur.TUR", "Zweite.SPI.alt", "Zweite.TUR", "x.SPI", "x.TUR", ".SPI", "Turnier.TURX"}) {
    files.files[name] = "";
  }
  EXPECT_EQ(FindGames(files), (std::vector<std::string>{"Beispiel", "liga", "x"}));
}

TEST(GameListTest, TheGamesInAGameFolderShowInCp437WhateverTheEncodingOfTheirNames) {
  MemoryFileSystem files;
  for (const char* name : {"M\x81ller.SPI", "M\x81ller.TUR", "J\xF6rg.SPI", "J\xF6rg.TUR",
                           "Gr\xC3\xBC\xC3\x9F.SPI", "Gr\xC3\xBC\xC3\x9F.tur"}) {
    files.files[name] = "";
  }
  GameFolder latin(files, TextEncoding::kLatin1);
  // Each name is converted from its own encoding: F6h (Latin-1) and C3h B6h (UTF-8) would both
  // show as 94h, while 81h is already CP437 and stays.
  EXPECT_EQ(FindGames(latin), (std::vector<std::string>{"Gr\x81\xE1", "J\x94rg", "M\x81ller"}));
}

}  // namespace
}  // namespace wibo::testing
