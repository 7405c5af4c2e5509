#include "state/game_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

TEST(GameListTest, EveryBaseNameWithBothStateFilesWhateverTheCase) {
  MemoryFileSystem files;
  for (const char* name :
       {"Beispiel.SPI", "Beispiel.TUR", "Beispiel.AUS", "liga.spi", "LIGA.TUR", "Halb.SPI",
        "Nur.TUR", "Zweite.SPI.alt", "Zweite.TUR", "x.SPI", "x.TUR", ".SPI", "Turnier.TURX"}) {
    files.files[name] = "";
  }
  EXPECT_EQ(FindGames(files), (std::vector<std::string>{"Beispiel", "liga", "x"}));
}

}  // namespace
}  // namespace wibo::testing
