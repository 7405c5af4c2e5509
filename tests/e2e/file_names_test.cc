// The game's files on the real system: named in the locale's encoding, cut after eight
// characters, found again when an older copy of the program spelled them in CP437 and then named
// all alike, and left links where the game master made them links.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "e2e/wibo_process.h"
#include "support/latin1_locale.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

class FileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    root_ = folder_.path();
    game_ = root_ / "game";
    scratch_ = root_ / "scratch";
    fs::create_directory(game_);
    fs::create_directory(scratch_);
  }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(game_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  TempFolder folder_{"wibo_names"};
  fs::path root_;
  fs::path game_;
  fs::path scratch_;
};

Keys NewGame(const std::string& typedName) {
  Keys keys;
  keys.Line(typedName).Yes().Line("Spielleiter").Line("Turnier").Return();
  return keys;
}

TEST_F(FileNamesTest, ANewGameIsNamedInTheLocalesEncodingByItsFirstEightCharacters) {
  static const struct {
    const char* locale;
    const char* typed;  // as the terminal sends it
    const char* base;   // as the system spells the files
  } kCases[] = {
      {"C.UTF-8", "M\xC3\xBCllerhausen", "M\xC3\xBCllerha"},
      {"C", "M\x81llerhausen", "M\x81llerha"},
  };
  for (const auto& c : kCases) {
    fs::remove_all(game_);
    fs::create_directory(game_);
    RunOptions options;
    options.environment = {std::string("LANG=") + c.locale, std::string("LC_ALL=") + c.locale};
    const ProcessResult result = RunWibo(game_, scratch_, NewGame(c.typed), options);
    EXPECT_EQ(result.exitCode, 0) << c.locale << "\n" << result.output;
    const std::string base = c.base;
    EXPECT_EQ(Names(), (std::set<std::string>{base + ".SPI", base + ".TUR", base + ".AUS",
                                              base + ".txt", base + ".LCK"}))
        << c.locale;
  }
}

TEST_F(FileNamesTest, FilesThatAnOlderCopyNamedInCp437AreFoundUnderAUtf8Locale) {
  ASSERT_EQ(
      RunWibo(game_, scratch_, NewGame("M\x81ller"), {.arguments = {}, .environment = {"LC_ALL=C"}})
          .exitCode,
      0);
  ASSERT_EQ(Names(), (std::set<std::string>{"M\x81ller.SPI", "M\x81ller.TUR", "M\x81ller.AUS",
                                            "M\x81ller.txt", "M\x81ller.LCK"}));
  // The run stops at the deadline question, where the keys end, after both files were read.
  Keys keys;
  keys.Line("m\xC3\xBCller");
  const ProcessResult result = RunWibo(game_, scratch_, keys);
  EXPECT_NE(result.output.find("Die Turnierdaten wurden eingelesen. Aktuelle Runde: 1"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("Die Daten von 0 Spielern wurden gelesen."), std::string::npos)
      << result.output;
}

TEST_F(FileNamesTest, ANewGameIsNamedInLatin1UnderALatin1Locale) {
  const std::optional<std::string> locale = InstalledLatin1Locale();
  if (!locale) {
    GTEST_SKIP() << "no ISO-8859-1 locale installed (de_DE.ISO-8859-1 or en_US.ISO-8859-1); "
                    "scripts/test generates de_DE.ISO-8859-1 on Debian";
  }
  RunOptions options;
  options.environment = {"LANG=" + *locale, "LC_ALL=" + *locale};
  // Keys from a file come in CP437 under a locale other than UTF-8.
  const ProcessResult made = RunWibo(game_, scratch_, NewGame("M\x81ller"), options);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_EQ(Names(), (std::set<std::string>{"M\xFCller.SPI", "M\xFCller.TUR", "M\xFCller.AUS",
                                            "M\xFCller.txt", "M\xFCller.LCK"}));
  // The command line comes in the locale's encoding, as a terminal sends it.
  options.arguments = {"m\xFCller"};
  const ProcessResult found = RunWibo(game_, scratch_, Keys(), options);
  EXPECT_NE(found.output.find("Die Turnierdaten wurden eingelesen. Aktuelle Runde: 1"),
            std::string::npos)
      << found.output;
}

TEST_F(FileNamesTest, AGameWithCp437NamesGetsCp437NamesForItsReportsAndBackups) {
  const fs::path examples = fs::path(WIBO_SOURCE_DIR) / "examples";
  std::string tournament = ReadBytes(examples / "Beispiel.TUR");
  tournament[tournament.rfind("N (J/N)")] = 'J';  // automatic mode: deadline and one Return
  WriteBytes(game_ / "M\x81ller.TUR", tournament);
  fs::copy_file(examples / "Beispiel.SPI", game_ / "M\x81ller.SPI");
  WriteBytes(game_ / "M\x81ller.AUS", "voriger Bericht");

  Keys keys;
  keys.Line("M\xC3\xBCller").Line("1.1.2027").Return();
  const ProcessResult result = RunWibo(game_, scratch_, keys);  // under a UTF-8 locale
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::set<std::string> expected;
  for (const char* suffix : {".SPI", ".TUR", ".AUS", ".HTM", ".txt", ".WRF", ".LCK", ".SPI.alt",
                             ".TUR.alt", ".AUS.alt", "-Archiv"}) {
    expected.insert(std::string("M\x81ller") + suffix);
  }
  EXPECT_EQ(Names(), expected);
  // The archive and its reports too.
  EXPECT_TRUE(fs::exists(game_ / "M\x81ller-Archiv" / "M\x81ller-6.txt"));
  EXPECT_EQ(ReadBytes(game_ / "M\x81ller.AUS.alt"), "voriger Bericht");
}

TEST_F(FileNamesTest, AReportLinkedIntoAWebFolderStaysALink) {
  const fs::path examples = fs::path(WIBO_SOURCE_DIR) / "examples";
  std::string tournament = ReadBytes(examples / "Beispiel.TUR");
  tournament[tournament.rfind("N (J/N)")] = 'J';  // automatic mode: deadline and one Return
  WriteBytes(game_ / "Beispiel.TUR", tournament);
  fs::copy_file(examples / "Beispiel.SPI", game_ / "Beispiel.SPI");
  fs::create_directory(root_ / "web");
  WriteBytes(root_ / "web" / "liga.htm", "alte Seite");
  fs::create_symlink("../web/liga.htm", game_ / "Beispiel.HTM");

  Keys keys;
  keys.Line("Beispiel").Line("1.1.2027").Return();
  const ProcessResult result = RunWibo(game_, scratch_, keys);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(game_ / "Beispiel.HTM")));
  EXPECT_TRUE(ReadBytes(root_ / "web" / "liga.htm").starts_with("<")) << "the new report";
  EXPECT_EQ(ReadBytes(game_ / "Beispiel.HTM.alt"), "alte Seite");
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(game_ / "Beispiel.HTM.alt")));
  std::set<std::string> web;
  for (const auto& entry : fs::directory_iterator(root_ / "web")) {
    web.insert(entry.path().filename().string());
  }
  EXPECT_EQ(web, std::set<std::string>{"liga.htm"});
}

}  // namespace
}  // namespace wibo::testing
