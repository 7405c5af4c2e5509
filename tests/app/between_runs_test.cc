// The changes a game master makes between runs, without a text editor: the settings and the
// players. Each is saved as a generation of its own (every file with its ".alt" copy), so that
// --undo takes back exactly this change; nothing is saved without the last J.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/run_sequence.h"
#include "base/cp437.h"
#include "engine/random_source.h"
#include "mail/address_check.h"
#include "state/address_file.h"
#include "support/cp437_of.h"
#include "support/example_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

using Files = std::map<std::string, std::string>;

Files ExampleFiles() {
  return {{"Beispiel.TUR", ReadExample("Beispiel.TUR")},
          {"Beispiel.SPI", ReadExample("Beispiel.SPI")},
          {"Beispiel.AUS", "Bericht von Turnier 5\r\n"},
          {"Beispiel.HTM", "<HTML>Turnier 5</HTML>\r\n"},
          {"Beispiel.txt", "Bericht von Turnier 5\r\n"}};
}

class BetweenRunsTest : public ::testing::Test {
 protected:
  void SetUp() override { files.files = ExampleFiles(); }

  int Run(std::string_view keys, bool settings) {
    screen = ScreenConsole();
    screen.Type(keys);
    ProgramRequest request;
    request.gameName = "Beispiel";
    request.settings = settings;
    request.players = !settings;
    auto random = MakeSeededRandom(3);
    return RunProgram(screen, files, *random, request);
  }

  int Undo() {
    screen = ScreenConsole();
    screen.Type("j");
    ProgramRequest request;
    request.gameName = "Beispiel";
    request.undo = true;
    auto random = MakeSeededRandom(3);
    return RunProgram(screen, files, *random, request);
  }

  Files GameFiles() const {
    Files game = files.files;
    game.erase("Beispiel.LCK");
    return game;
  }

  ScreenConsole screen;
  MemoryFileSystem files;
};

TEST_F(BetweenRunsTest, TheSettingsChangeAsAGenerationOfTheirOwn) {
  // 3 saving moves; the maximum kept; -2 swaps per move (whole sets); the report switches: N,
  // kept, kept; automatic mode J.
  ASSERT_EQ(Run("3\n\n-2\nn\r\rj"
                "j",
                true),
            0)
      << screen.Text();
  EXPECT_TRUE(screen.AllKeysUsed()) << screen.KeysLeft();
  EXPECT_NE(screen.Text().find(
                Cp437(" Danach kann der letzte Lauf nicht mehr mit --undo zurückgenommen werden.")),
            std::string::npos);
  const std::string tournament = files.Contents("Beispiel.TUR");
  std::string expected = ReadExample("Beispiel.TUR");
  expected = WithLine(expected, 14, Cp437("3 NMRs werden in Sparzüge umgewandelt"));
  expected =
      WithLine(expected, 16, "-2 Wechsel werden jedem Spieler pro Zug automatisch zugeteilt");
  expected =
      WithLine(expected, 17, "N (J/N) Sollen Erwartungswerte in der Auswertung angezeigt werden?");
  expected = WithLine(
      expected, 20,
      Cp437("J (J/N) Soll das Programm automatisch Einfachwechsel für alle Spieler durchführen?"));
  EXPECT_EQ(tournament, expected);
  // Every file of the game has its copy, the unchanged ones as they are.
  for (const auto& [name, contents] : ExampleFiles()) {
    EXPECT_EQ(files.Contents(name + ".alt"), contents) << name;
    if (name != "Beispiel.TUR") {
      EXPECT_EQ(files.Contents(name), contents) << name;
    }
  }

  ASSERT_EQ(Undo(), 0) << screen.Text();
  EXPECT_EQ(GameFiles(), ExampleFiles()) << "the undo takes back exactly the change, no dice";
}

TEST_F(BetweenRunsTest, SettingsOutsideTheLoadersBoundsAreAskedAgainAndNIsNothing) {
  // A negative maximum and a word are refused with a notice (Return goes on); then N at the end.
  ASSERT_EQ(Run("\n-1\n\n5\nx\n\n1\n\r\r\r\rn", true), 0) << screen.Text();
  EXPECT_TRUE(screen.AllKeysUsed()) << screen.KeysLeft();
  EXPECT_EQ(GameFiles(), ExampleFiles());
  EXPECT_NE(screen.Text().find(Cp437(" Es wurde nichts geändert.")), std::string::npos);

  ASSERT_EQ(Run("\n\n\n\r\r\r\r", true), 0) << "all kept";
  EXPECT_NE(screen.Text().find(Cp437(" Die Einstellungen sind unverändert")), std::string::npos);
  EXPECT_EQ(GameFiles(), ExampleFiles());
}

TEST_F(BetweenRunsTest, APlayerIsRenamedAndAnotherRemoved) {
  // Player 2 (Anna Falk) renamed, a blank name refused first; player 8 (Heinz Berg) removed.
  ASSERT_EQ(Run("2\nu   \n\nAnna Falk-Berg\n8\nej\nj", false), 0) << screen.Text();
  EXPECT_TRUE(screen.AllKeysUsed()) << screen.KeysLeft();
  const std::string players = files.Contents("Beispiel.SPI");
  EXPECT_EQ(players.rfind("7 Spieler sind gespeichert.\r\n", 0), 0u) << players;
  EXPECT_NE(players.find("\r\nAnna Falk-Berg\r\n"), std::string::npos);
  EXPECT_EQ(players.find("Heinz Berg"), std::string::npos);
  for (const auto& [name, contents] : ExampleFiles()) {
    EXPECT_EQ(files.Contents(name + ".alt"), contents) << name;
  }
  ASSERT_EQ(Undo(), 0) << screen.Text();
  EXPECT_EQ(GameFiles(), ExampleFiles());
}

TEST_F(BetweenRunsTest, ANameAnotherPlayerHasIsAskedForAndNoSavesNothing) {
  // Anna Falk to "Bernd Kühn": N asks for the name again ("Anna F."); no to saving at the end.
  ASSERT_EQ(Run("2\nu" + Cp437("Bernd Kühn") + "\nnAnna F.\n\nn", false), 0) << screen.Text();
  EXPECT_TRUE(screen.AllKeysUsed()) << screen.KeysLeft();
  EXPECT_EQ(GameFiles(), ExampleFiles());
  // J takes the name all the same.
  ASSERT_EQ(Run("2\nu" + Cp437("Bernd Kühn") + "\nj\nj", false), 0) << screen.Text();
  EXPECT_TRUE(screen.AllKeysUsed()) << screen.KeysLeft();
  const std::string players = files.Contents("Beispiel.SPI");
  const std::string name = "\r\n" + Cp437("Bernd Kühn") + "\r\n";
  EXPECT_NE(players.find(name, players.find(name) + 1), std::string::npos) << players;
}

TEST_F(BetweenRunsTest, AddressesOfPlayersAndTheGameMasterAreSetShownAndTakenBack) {
  if (!MailLibraryAvailable()) GTEST_SKIP() << "built without the mail library";
  // Anna Falk (2) gets an address after one that is none; the game master (0) his address and
  // the submission command.
  ASSERT_EQ(
      Run("2\naanna\n\nAnna <anna@example.org>\n0\naspiel@example.org\n0\nvmsmtp -t\n\nj", false),
      0)
      << screen.Text();
  EXPECT_TRUE(screen.AllKeysUsed()) << screen.KeysLeft();
  EXPECT_EQ(files.Contents("Beispiel.ADR"),
            "WIBO-Adressen 1\r\nSpielleiter: spiel@example.org\r\nVersand: msmtp -t\r\n"
            "Anna Falk <anna@example.org>\r\n");
  // The last page shown: one column, each name with its address; the game master below.
  EXPECT_EQ(screen.Row(3), Cp437("   1. Bernd Kühn"));
  EXPECT_EQ(screen.Row(4), "   2. Anna Falk                 anna@example.org");
  EXPECT_EQ(screen.Row(19), "   0. Spielleiter: spiel@example.org, Versand: msmtp -t");
  for (const auto& [name, contents] : ExampleFiles()) {
    EXPECT_EQ(files.Contents(name + ".alt"), contents) << name << ": a generation of its own";
  }
  ASSERT_EQ(Undo(), 0) << screen.Text();
  EXPECT_EQ(GameFiles(), ExampleFiles()) << "the undo takes the address file back with it";
}

TEST_F(BetweenRunsTest, AnAddressFollowsItsPlayerThroughARenameAndGoesWithARemoval) {
  if (!MailLibraryAvailable()) GTEST_SKIP() << "built without the mail library";
  ASSERT_EQ(Run("2\naanna@example.org\n8\naheinz@example.org\n\nj", false), 0) << screen.Text();
  // Anna Falk renamed, Heinz Berg removed; then Anna's address cleared after a question that
  // N answers first.
  ASSERT_EQ(Run("2\nuAnna Berg\n8\nej\n\nj", false), 0) << screen.Text();
  EXPECT_EQ(files.Contents("Beispiel.ADR"),
            "WIBO-Adressen 1\r\nSpielleiter:\r\nVersand:\r\nAnna Berg <anna@example.org>\r\n");
  ASSERT_EQ(Run("2\na\nn2\na\nj\nj", false), 0) << screen.Text();
  EXPECT_TRUE(screen.AllKeysUsed()) << screen.KeysLeft();
  EXPECT_FALSE(files.HasEntry("Beispiel.ADR")) << "no addresses, no file";
  EXPECT_TRUE(files.HasEntry("Beispiel.ADR.alt")) << "the generation before had one";
}

TEST_F(BetweenRunsTest, WithoutTheMailLibraryAnAddressIsOneLineThatSaysSo) {
  if (MailLibraryAvailable()) GTEST_SKIP() << "only a build without the mail library";
  // The keys end at the notice, which stays on the screen above the message of their end.
  Run("0\n", false);
  EXPECT_NE(screen.Text().find(" Dieses wibo ist ohne Mail gebaut: Adressen gibt es hier nicht."),
            std::string::npos)
      << screen.Text();
  // Entry 0 and A of a player: the notice, one Return, and nothing else.
  ASSERT_EQ(Run("0\n\n2\na\n\n", false), 0) << screen.Text();
  EXPECT_TRUE(screen.AllKeysUsed()) << screen.KeysLeft();
  EXPECT_EQ(screen.Row(20), " Es wurde nichts geändert."_cp437) << screen.Text();
  EXPECT_EQ(GameFiles(), ExampleFiles()) << "nothing changed, nothing saved";
}

TEST_F(BetweenRunsTest, TheChoicesOfAPlayerFitTheScreenAlsoWithTheLongestName) {
  // The keys end at the choice, which stays on the screen.
  Run("3\n", false);
  EXPECT_EQ(screen.Row(20),
            Cp437(" 3. Carla Stern: (U)mbenennen, (A)dresse, (E)ntfernen oder (Z)urück ?"));
  ASSERT_EQ(Run("2\nuAbcdefghij Klmnopqrs Tuvw\n\nj", false), 0) << screen.Text();
  Run("2\n", false);
  EXPECT_EQ(screen.Row(20), Cp437(" 2. (U)mbenennen, (A)dresse, (E)ntfernen oder (Z)urück ?"))
      << "the name is in the list above";
}

}  // namespace
}  // namespace wibo::testing
