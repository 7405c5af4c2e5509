// GameFolder: names found whatever their case and encoding, the game's spelling, clashes.
#include "state/game_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "state/file_helpers.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

// Reads the entry names straight from the memory file system, past any GameFolder, so a test sees
// the exact bytes stored there. Being a set, the result doesn't depend on the order in which files
// were made.
std::set<std::string> Names(const MemoryFileSystem& files) {
  std::set<std::string> names;
  for (const auto& [name, contents] : files.files) names.insert(name);
  return names;
}

// Works through the FileSystem interface, so with a GameFolder both the removal and the creation
// pass through its name lookup. The name need not exist yet: the tests also call this for files a
// game never had.
void Write(FileSystem& files, const std::string& name, const std::string& contents) {
  RemoveEntry(files, name);
  std::unique_ptr<WritableFile> file = files.Create(name, NewFileAccess::AsUmask());
  file->Write(contents);
  file->Close();
}

// The way a save replaces a file: the new one beside it, the old one aside, the new one in.
void Replace(FileSystem& files, const std::string& name, const std::string& contents) {
  Write(files, name + ".neu", contents);
  // The old file must go aside before the new one takes its name. From here until the next rename
  // no entry has the plain name, yet the tests expect the new file to get the old one's spelling.
  files.Rename(name, name + ".alt");
  files.Rename(name + ".neu", name);
}

// The program asks for "Beispiel.TUR" while the folder holds "BEISPIEL.TUR". After the replacement
// both the new file and its backup must carry the capitals; a second entry spelled as typed would
// show up in the set of names. "Beispiel.AUS" has no predecessor and is created as typed.
TEST(GameFolderTest, FindsFilesWhateverTheirCaseAndKeepsTheirNames) {
  MemoryFileSystem memory;
  memory.files = {{"Beispiel.SPI", "Spieler"}, {"BEISPIEL.TUR", "Turnier"}};
  GameFolder folder(memory, TextEncoding::kUtf8);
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

// The folder starts empty, so there is no older spelling to follow and the locale alone decides.
// CP437's 81h is ü: it becomes C3h BCh in UTF-8 and FCh in Latin-1. If one character can't be
// converted, the whole name keeps its CP437 bytes: in the last case E0h has no Latin-1 form, so
// the 81h beside it isn't turned into FCh either.
TEST(GameFolderTest, ANewGameIsSpelledInTheLocalesEncoding) {
  static const struct {
    TextEncoding locale;
    const char* name;  // CP437
    const char* system;
  } kCases[] = {
      {TextEncoding::kUtf8, "M\x81ller.SPI", "M\xC3\xBCller.SPI"},
      {TextEncoding::kLatin1, "M\x81ller.SPI", "M\xFCller.SPI"},
      {TextEncoding::kLatin9, "Wei\xE1.SPI", "Wei\xDF.SPI"},
      // Without such letters in the locale (LANG=C), and for a name Latin-1 cannot spell.
      {TextEncoding::kAscii, "M\x81ller.SPI", "M\x81ller.SPI"},
      {TextEncoding::kLatin1, "\xE0-M\x81ller.SPI", "\xE0-M\x81ller.SPI"},
  };
  for (const auto& c : kCases) {
    // A new file system for each case, since an entry left by the one before would lend its
    // spelling to the next.
    MemoryFileSystem memory;
    GameFolder folder(memory, c.locale);
    Write(folder, c.name, "neu");
    EXPECT_EQ(Names(memory), std::set<std::string>{c.system}) << c.system;
  }
}

// The lookup ignores case for umlauts too, across encodings. The name "m\x9Aller.tur" has CP437's
// Ü (9Ah) and finds an entry with ü (81h); "j\x99rg.TUR" has Ö and finds the UTF-8 ö (C3h B6h)
// even under a Latin-1 locale.
TEST(GameFolderTest, NamesAreFoundInEveryEncodingTheSystemMaySpellThemIn) {
  static const struct {
    TextEncoding locale;
    const char* entry;
    const char* name;  // CP437, as the program asks for it
  } kCases[] = {
      // Files an older copy named in CP437 are found under a UTF-8 locale, and the other way round.
      {TextEncoding::kUtf8, "M\x81ller.TUR", "m\x9Aller.tur"},
      {TextEncoding::kAscii, "J\xC3\xB6rg.TUR", "J\x94rg.TUR"},
      {TextEncoding::kLatin1, "M\x81ller.TUR", "M\x81ller.TUR"},
      {TextEncoding::kLatin1, "J\xC3\xB6rg.TUR", "j\x99rg.TUR"},
      {TextEncoding::kLatin1, "J\xF6rg.TUR", "J\x94RG.TUR"},
      {TextEncoding::kLatin9, "J\xD6rg.TUR", "j\x94rg.TUR"},
      // CP437's ß is Latin-1's á: the name is found as either.
      {TextEncoding::kLatin1, "Wei\xE1.TUR", "Wei\xE1.TUR"},
      {TextEncoding::kLatin1, "Wei\xE1.TUR", "Wei\xA0.TUR"},
  };
  for (const auto& c : kCases) {
    MemoryFileSystem memory;
    // The second entry has other contents, so a lookup that took just any .TUR file would fail.
    memory.files = {{c.entry, "Turnier"}, {"Andere.TUR", "anderes Turnier"}};
    GameFolder folder(memory, c.locale);
    EXPECT_EQ(folder.ReadAll(c.name), "Turnier") << c.entry;
    // SystemName gives the bytes of the entry found, not a conversion of the name asked for.
    EXPECT_EQ(folder.SystemName(c.name).bytes(), c.entry);
  }
}

// The way a run saves a game: every new file beside the old one, then the old ones aside and the
// new ones in.
void SaveGame(FileSystem& files, const std::string& base) {
  const std::vector<std::string> extensions = {".SPI", ".TUR", ".AUS", ".HTM", ".txt"};
  // All new files are complete under their .neu names before the first rename, so a failure while
  // writing leaves the old files under their own names.
  for (const std::string& extension : extensions) Write(files, base + extension + ".neu", "neu");
  for (const std::string& extension : extensions) {
    const std::string name = base + extension;
    // Only a file that exists can be moved aside. A game with just its state files gets no backup
    // of .AUS, .HTM or .txt.
    if (files.HasEntry(name)) files.Rename(name, name + ".alt");
    files.Rename(name + ".neu", name);
  }
}

// An existing state file outweighs the locale. Under UTF-8 a new ü would be C3h BCh, but beside
// "M\x81ller.SPI" the reports get 81h as well, so one game isn't spread over two spellings. The
// last case shows the same for upper and lower case, with only a .TUR file to follow.
TEST(GameFolderTest, EveryFileOfAGameFollowsTheEncodingOfItsStateFiles) {
  static const struct {
    TextEncoding locale;
    std::vector<std::string> stateFiles;  // as the system spells them
    const char* base;                     // the spelling the new files get
  } kCases[] = {
      {TextEncoding::kUtf8, {"M\x81ller.SPI", "M\x81ller.TUR"}, "M\x81ller"},
      {TextEncoding::kLatin1, {"M\x81ller.SPI", "M\x81ller.TUR"}, "M\x81ller"},
      {TextEncoding::kLatin1, {"M\xC3\xBCller.SPI", "M\xC3\xBCller.TUR"}, "M\xC3\xBCller"},
      {TextEncoding::kAscii, {"M\xC3\xBCller.SPI", "M\xC3\xBCller.TUR"}, "M\xC3\xBCller"},
      {TextEncoding::kUtf8, {"m\x81LLER.TUR"}, "m\x81LLER"},
  };
  for (const auto& c : kCases) {
    MemoryFileSystem memory;
    std::set<std::string> expected;
    for (const std::string& name : c.stateFiles) {
      memory.files[name] = "alt";
      // Only the files that were there before the save leave a backup, under their old spelling.
      expected.insert(name + ".alt");
    }
    GameFolder folder(memory, c.locale);
    SaveGame(folder, "M\x81ller");
    const std::string base = c.base;
    for (const char* extension : {".SPI", ".TUR", ".AUS", ".HTM", ".txt"}) {
      expected.insert(base + extension);
    }
    EXPECT_EQ(Names(memory), expected) << c.base;
  }
}

TEST(GameFolderTest, TwoEntriesForOneNameAreAFatalErrorNamingBoth) {
  MemoryFileSystem memory;
  memory.files = {{"Liga.SPI", "a"}, {"LIGA.spi", "b"}};
  GameFolder folder(memory, TextEncoding::kUtf8);
  try {
    folder.ReadAll("liga.SPI");
    ADD_FAILURE() << "accepted";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Fataler Fehler: Die Datei \"LIGA.spi\" gibt es auch als \"Liga.SPI\".");
  }
  EXPECT_EQ(folder.SystemName("../Liga.SPI").bytes(), "../Liga.SPI") << "a path passes unchanged";

  // One name in CP437 and in Latin-1.
  memory.files = {{"M\x81ller.SPI", "a"}, {"M\xFCller.SPI", "b"}};
  // Under Latin-1 both 81h (as CP437) and FCh (as Latin-1) can stand for ü, so the two entries
  // clash although their bytes differ.
  GameFolder latin(memory, TextEncoding::kLatin1);
  EXPECT_THROW(latin.ReadAll("M\x81ller.SPI"), FatalError);
}

// The .SPI file decides the spelling before the .TUR file, even where the .TUR name sorts first; a
// report counts if neither is there, and without any match the typed name stays. A clash means two
// entries for the same file, backups and locks included. A .SPI and a .TUR with different
// spellings are two files and no clash, as in the last case.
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
    GameFolder folder(memory, TextEncoding::kUtf8);
    const GameSpelling spelling = FindGameSpelling(folder, c.typed);
    EXPECT_EQ(spelling.fileBaseName, c.base) << c.name;
    ASSERT_EQ(spelling.clash.has_value(), c.clashFirst != nullptr) << c.name;
    // The expected clash names are null pointers in the cases without a clash, so they may be
    // compared only here.
    if (spelling.clash) {
      EXPECT_EQ(spelling.clash->first, c.clashFirst) << c.name;
      EXPECT_EQ(spelling.clash->second, c.clashSecond) << c.name;
    }
  }
}

}  // namespace
}  // namespace wibo::testing
