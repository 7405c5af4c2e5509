// Every file of a game that the program cannot carry through a run is refused at load, before
// the deadline question, with a message naming the file (and the line), and nothing changes. One
// table of cases over the example game, each run by the real program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "base/cp437.h"
#include "e2e/wibo_process.h"
#include "support/cp437_of.h"
#include "support/example_game.h"
#include "support/joined_lines.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

// The first `count` lines of a CR LF file.
std::string FirstLines(const std::string& file, int count) {
  // Each find starts behind the last CR LF, and the + 2 steps over it, so the result keeps the
  // line end of its last line: "ab\r\ncd\r\n" with count 1 gives find 2, end 4, "ab\r\n". The file
  // must hold at least `count` line ends.
  std::size_t end = 0;
  for (int i = 0; i < count; ++i) end = file.find("\r\n", end) + 2;
  return file.substr(0, end);
}

// A snapshot of one folder level, by file name, so that comparing two of them shows an entry
// added, removed, replaced or altered. What lies inside a subfolder is not looked at.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Asked before the regular file test, and through symlink_status, because status() follows
    // links: a link would otherwise be taken for its target.
    if (fs::is_symlink(entry.symlink_status())) {
      contents[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(entry.status())) {
      contents[name] = ReadBytes(entry.path());
    } else {
      // A FIFO is not opened, since reading one without a writer would block the test. A folder
      // gets the same mark.
      contents[name] = "(kein gewöhnliche Datei)";
    }
  }
  return contents;
}

// Holds the two example files as strings that the tests copy before editing, so each case starts
// from the same valid game.
class LoadRefusalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an empty path the scratch folder below would be made relative to the working directory.
    ASSERT_FALSE(folder_.path().empty());
    root_ = folder_.path();
    scratch_ = root_ / "scratch";
    fs::create_directory(scratch_);
    const fs::path examples = fs::path(WIBO_SOURCE_DIR) / "examples";
    players_ = ReadBytes(examples / "Beispiel.SPI");
    tournament_ = ReadBytes(examples / "Beispiel.TUR");
  }

  TempFolder folder_{"wibo_refusals"};
  fs::path root_;
  fs::path scratch_;
  std::string players_;     // 8 players: lines 3..9 are the first block
  std::string tournament_;  // swap mode, 1 swap per move
};

// Each case edits copies of the example files, puts them into a folder of its own and runs the
// program there. It must exit with 1, end its output with the case's message, not ask for the
// deadline and leave the folder as it was.
TEST_F(LoadRefusalsTest, EachRefusalNamesTheFileAndTheLineBeforeTheDeadlineQuestion) {
  using Edit =
      std::function<void(const fs::path& game, std::string& players, std::string& tournament)>;
  // Takes the text as UTF-8 and stores it as CP437. The returned edit runs long after this call is
  // over, so it captures line and text by value.
  const auto player = [](int line, std::string text) -> Edit {
    return [=](const fs::path&, std::string& players, std::string&) {
      players = WithLine(players, line, Cp437(text));
    };
  };
  // The text is a std::string, not a C string, so that the case with a NUL inside keeps all its 8
  // characters.
  const auto tournament = [](int line, std::string text) -> Edit {
    return [=](const fs::path&, std::string&, std::string& tournament) {
      tournament = WithLine(tournament, line, Cp437(text));
    };
  };
  const std::string spi = "Fataler Fehler in Datei \"Beispiel.SPI\", Zeile ";
  const std::string tur = "Fataler Fehler in Datei \"Beispiel.TUR\", Zeile ";
  const std::string utf8 =
      "die Datei ist in UTF-8 gespeichert; sie muss in CP437 (DOS) stehen: umwandeln, z. B. mit "
      "\"iconv -f UTF-8 -t CP437\"";
  // An edit may change the two strings or create something in the game folder itself. In the
  // second case it empties the string, which tells the loop not to write that file.
  struct Case {
    const char* name;
    Edit edit;
    std::string message;  // the last line of the output, UTF-8
  };
  const Case cases[] = {
      // The count against the records that follow.
      {"count above the records", player(1, "9 Spieler sind gespeichert."),
       spi + "59: die Zeile fehlt, die Datei ist schon zu Ende"},
      {"count below the records", player(1, "7 Spieler sind gespeichert."),
       spi + "52: die Datei geht hinter den 7 Spielern weiter, die Zeile 1 nennt"},
      {"count 0", player(1, "0 Spieler sind gespeichert."),
       spi + "3: die Datei geht hinter den 0 Spielern weiter, die Zeile 1 nennt"},
      {"negative count", player(1, "-1 Spieler sind gespeichert."),
       spi + "1: die Spielerzahl liegt nicht in 0..100: -1"},
      // Values whose arithmetic later in the run would overflow.
      {"tournament number 32767", tournament(2, "32767 -tes Turnier:"),
       tur + "2: die Turniernummer 32767 lässt sich nicht mehr um 1 erhöhen"},
      {"saved swaps at the limit", player(5, "32767 Wechsel gespart"),
       spi + "5: 32767 gesparte Wechsel und 1 Wechsel pro Zug ergeben mehr als 32767"},
      {"swaps per move at the limit",
       tournament(16, "32767 Wechsel werden jedem Spieler pro Zug automatisch zugeteilt"),
       spi + "5: 4 gesparte Wechsel und 32767 Wechsel pro Zug ergeben mehr als 32767"},
      // Control characters in a text.
      {"escape in a player's name", player(3, "Bernd\x1b[2J"),
       spi + "3: Steuerzeichen (Code 27) an Stelle 6"},
      {"bell in the master's name", tournament(1, "J\x07rg"),
       tur + "1: Steuerzeichen (Code 7) an Stelle 2"},
      {"NUL in the tournament's name", tournament(3, std::string("Fr\0hjahr", 8)),
       tur + "3: Steuerzeichen (Code 0) an Stelle 3"},
      // Files saved as UTF-8.
      {"player file in UTF-8",
       [](const fs::path&, std::string& players, std::string&) {
         // Pure ASCII lines have the same bytes in both encodings, so the message cannot name a
         // line before the first one with another character.
         players = Cp437ToUtf8(players).bytes();
       },
       spi + "3: " + utf8},
      {"tournament file in UTF-8 with a byte order mark",
       [](const fs::path&, std::string&, std::string& tournament) {
         tournament = "\xEF\xBB\xBF" + Cp437ToUtf8(tournament).bytes();
       },
       tur + "1: die Datei ist in UTF-8 gespeichert (mit Byte-Order-Mark); sie muss in CP437 (DOS) "
             "stehen: die Byte-Order-Mark entfernen und umwandeln, z. B. mit \"iconv -f UTF-8 -t "
             "CP437\""},
      // Files that are no files of a game.
      {"player file a FIFO",
       [](const fs::path& game, std::string& players, std::string&) {
         players.clear();
         // A failed ASSERT leaves only this lambda; the loop still runs the case.
         ASSERT_EQ(::mkfifo((game / "Beispiel.SPI").c_str(), 0600), 0);
       },
       "Fataler Fehler: Die Datei \"Beispiel.SPI\" ist eine Pipe (FIFO), keine gewöhnliche "
       "Datei."},
      {"player file a link to /dev/zero",
       [](const fs::path& game, std::string& players, std::string&) {
         // The link's target never reaches an end of file, so a program that read it to the end
         // would hang here.
         players.clear();
         fs::create_symlink("/dev/zero", game / "Beispiel.SPI");
       },
       "Fataler Fehler: Die Datei \"Beispiel.SPI\" ist ein Gerät, keine gewöhnliche Datei."},
      {"tournament file a folder",
       [](const fs::path& game, std::string&, std::string& tournament) {
         tournament.clear();
         fs::create_directory(game / "Beispiel.TUR");
       },
       "Fataler Fehler: Die Datei \"Beispiel.TUR\" ist ein Ordner, keine gewöhnliche Datei."},
      {"player file of 2 MiB",
       [](const fs::path&, std::string& players, std::string&) {
         // The added blanks alone exceed the limit of 1 MiB, whatever the size of the example.
         players += std::string(2 * 1024 * 1024, ' ');
       },
       "Fataler Fehler: Die Datei \"Beispiel.SPI\" ist größer als 1 MiB; so groß wird keine "
       "Datei einer Partie."},
      // The refusals the program made before.
      {"separator line missing",
       [](const fs::path&, std::string& players, std::string&) {
         const std::size_t separator = players.find("*---", players.find("(Pl"));
         players.erase(separator, players.find("\r\n", separator) + 2 - separator);
       },
       spi + "11: keine Zahl: \"Wechsel\""},
      {"history place above 100", player(7, " 0  0  0  0  0  0  0  0  0 101 (Plätze VON)"),
       spi + "7: Platz in Feld 10 außerhalb von 0..100: 101"},
      {"negative NMR count", player(6, "-1 NMRs in Folge"),
       spi + "6: NMRs in Folge außerhalb von 0..9: -1"},
      {"file ends before a switch line",
       [](const fs::path&, std::string&, std::string& tournament) {
         tournament = FirstLines(tournament, 19);
       },
       tur + "20: die Zeile fehlt, die Datei ist schon zu Ende"},
  };
  int index = 0;
  for (const Case& c : cases) {
    const fs::path game = root_ / ("game" + std::to_string(index++));
    fs::create_directory(game);
    std::string players = players_;
    std::string tournament = tournament_;
    c.edit(game, players, tournament);
    if (!players.empty()) WriteBytes(game / "Beispiel.SPI", players);
    if (!tournament.empty()) WriteBytes(game / "Beispiel.TUR", tournament);
    // Taken after the edit, so any difference later comes from the program.
    const auto before = Contents(game);

    Keys keys;
    keys.Line("Beispiel").Line("1.1.2027");
    const ProcessResult result = RunWibo(game, scratch_, keys);
    EXPECT_EQ(result.exitCode, 1) << c.name << "\n" << result.output;
    // The line break in front makes the message a whole line, not the tail of a longer one.
    EXPECT_TRUE(JoinedLines(result.output).ends_with("\n" + c.message + "\n")) << c.name << "\n"
                                                                               << result.output;
    EXPECT_EQ(result.output.find("ZAT"), std::string::npos) << c.name << ": deadline asked";
    auto after = Contents(game);
    // The lock file is the one thing a refused run may leave behind; erase does nothing if there
    // is none.
    after.erase("Beispiel.LCK");
    EXPECT_EQ(after, before) << c.name;
  }
}

}  // namespace
}  // namespace wibo::testing
