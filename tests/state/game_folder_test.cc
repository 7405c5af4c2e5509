#include "state/game_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "base/run_end.h"
#include "state/file_helpers.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

std::set<std::string> Names(const MemoryFileSystem& files) {
  std::set<std::string> names;
  for (const auto& [name, contents] : files.files) names.insert(name);
  return names;
}

void Write(FileSystem& files, const std::string& name, const std::string& contents) {
  std::unique_ptr<WritableFile> file = CreateForWriting(files, name);
  file->Write(contents);
  file->Close();
}

// The way a save replaces a file: the new one beside it, the old one aside, the new one in.
void Replace(FileSystem& files, const std::string& name, const std::string& contents) {
  Write(files, name + ".neu", contents);
  files.Rename(name, name + ".alt");
  files.Rename(name + ".neu", name);
}

TEST(GameFolderTest, FindsFilesWhateverTheirCaseAndKeepsTheirNames) {
  MemoryFileSystem memory;
  memory.files = {{"Beispiel.SPI", "Spieler"}, {"BEISPIEL.TUR", "Turnier"}};
  GameFolder folder(memory, /*localeIsUtf8=*/true);
  EXPECT_TRUE(folder.CanRead("beispiel.spi"));
  EXPECT_EQ(folder.ReadAll("Beispiel.TUR"), "Turnier");
  Replace(folder, "Beispiel.SPI", "neue Spieler");
  Replace(folder, "Beispiel.TUR", "neues Turnier");
  Write(folder, "Beispiel.AUS", "Bericht");
  EXPECT_EQ(Names(memory),
            (std::set<std::string>{"Beispiel.SPI", "Beispiel.SPI.alt", "BEISPIEL.TUR",
                                   "BEISPIEL.TUR.alt", "Beispiel.AUS"}));
  EXPECT_EQ(memory.Contents("BEISPIEL.TUR"), "neues Turnier");
  EXPECT_EQ(memory.Contents("BEISPIEL.TUR.alt"), "Turnier");
}

TEST(GameFolderTest, NamesAreSpelledInTheLocalesEncodingAndOldCp437NamesAreFound) {
  MemoryFileSystem memory;
  GameFolder utf8(memory, /*localeIsUtf8=*/true);
  Write(utf8, "M\x81ller.SPI", "neu");
  EXPECT_EQ(Names(memory), std::set<std::string>{"M\xC3\xBCller.SPI"});

  MemoryFileSystem latin;
  GameFolder cp437(latin, /*localeIsUtf8=*/false);
  Write(cp437, "M\x81ller.SPI", "neu");
  EXPECT_EQ(Names(latin), std::set<std::string>{"M\x81ller.SPI"});

  // Files an older copy named in CP437 are found under a UTF-8 locale, and the other way round.
  MemoryFileSystem old;
  old.files = {{"M\x81ller.TUR", "Turnier"}, {"J\xC3\xB6rg.TUR", "anderes Turnier"}};
  GameFolder oldUtf8(old, true);
  EXPECT_EQ(oldUtf8.ReadAll("m\x9Aller.tur"), "Turnier");
  GameFolder oldCp437(old, false);
  EXPECT_EQ(oldCp437.ReadAll("J\x94rg.TUR"), "anderes Turnier");
  EXPECT_EQ(oldUtf8.ListFolder().size(), 2u);
}

TEST(GameFolderTest, TwoEntriesForOneNameAreAFatalErrorNamingBoth) {
  MemoryFileSystem memory;
  memory.files = {{"Liga.SPI", "a"}, {"LIGA.spi", "b"}};
  GameFolder folder(memory, true);
  try {
    folder.ReadAll("liga.SPI");
    ADD_FAILURE() << "accepted";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Fataler Fehler: Die Datei \"LIGA.spi\" gibt es auch als \"Liga.SPI\".");
  }
  EXPECT_EQ(folder.SystemName("../Liga.SPI"), "../Liga.SPI") << "a path passes unchanged";
}

TEST(GameFolderTest, TheGamesSpellingComesFromItsFirstFileFound) {
  using Files = std::map<std::string, std::string>;
  static const struct {
    const char* name;
    const char* typed;
    Files files;
    const char* base;
    const char* clashFirst;  // nullptr: none
    const char* clashSecond;
  } kCases[] = {
      {"nothing there", "Beispie", {{"Andere.SPI", ""}}, "Beispie", nullptr, nullptr},
      {"player file first",
       "Beispie",
       {{"BEISPIE.TUR", ""}, {"beispie.spi", ""}},
       "beispie",
       nullptr,
       nullptr},
      {"tournament file",
       "Beispie",
       {{"BeiSpie.tur", ""}, {"Beispiel.SPI", ""}},
       "BeiSpie",
       nullptr,
       nullptr},
      {"a report only", "Beispie", {{"BEISPIE.htm", ""}}, "BEISPIE", nullptr, nullptr},
      {"a longer name is another game",
       "Beispie",
       {{"beispiel.SPI", ""}},
       "Beispie",
       nullptr,
       nullptr},
      {"two player files",
       "Beispie",
       {{"Beispie.SPI", ""}, {"BEISPIE.SPI", ""}},
       "BEISPIE",
       "BEISPIE.SPI",
       "Beispie.SPI"},
      {"two backups",
       "Beispie",
       {{"Beispie.SPI.alt", ""}, {"beispie.spi.ALT", ""}},
       "Beispie",
       "Beispie.SPI.alt",
       "beispie.spi.ALT"},
      {"two locks",
       "Beispie",
       {{"Beispie.LCK", ""}, {"beispie.lck", ""}},
       "Beispie",
       "Beispie.LCK",
       "beispie.lck"},
      {"CP437 and UTF-8",
       "b\x84ispie",
       {{"B\x84ispie.SPI", ""}, {"b\xC3\x84ispie.TUR", ""}},
       "B\x84ispie",
       nullptr,
       nullptr},
  };
  for (const auto& c : kCases) {
    MemoryFileSystem memory;
    memory.files = c.files;
    GameFolder folder(memory, true);
    const GameSpelling spelling = FindGameSpelling(folder, c.typed);
    EXPECT_EQ(spelling.fileBaseName, c.base) << c.name;
    ASSERT_EQ(spelling.clash.has_value(), c.clashFirst != nullptr) << c.name;
    if (spelling.clash) {
      EXPECT_EQ(spelling.clash->first, c.clashFirst) << c.name;
      EXPECT_EQ(spelling.clash->second, c.clashSecond) << c.name;
    }
  }
}

}  // namespace
}  // namespace wibo::testing
