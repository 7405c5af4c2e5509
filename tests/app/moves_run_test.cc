// A run with a moves file on the example game in memory: the check before anything happens, the
// run without questions for the moves, the file kept as NAME.ZUG and taken back by an undo, and
// the template of the next run.
#include "app/moves_run.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/run_sequence.h"
#include "base/cp437.h"
#include "engine/club_set_evaluation.h"
#include "engine/random_source.h"
#include "evaluation/moves_file_source.h"
#include "mail/address_check.h"
#include "state/player_file.h"
#include "support/cp437_of.h"
#include "support/example_game.h"
#include "support/full_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

// The README's run of the example game as a moves file.
const std::string kExampleMoves =
    "ZAT: 15.06.2025\nTurnier: 6\n"
    "Bernd Kühn: -\nAnna Falk: 63>70\nCarla Stern: -\nDieter Wolf: -\nGabi Strauß: -\n"
    "Eva Brandt: NMR\nFrank Adler: NMR\nHeinz Berg: -\n"
    "Nächstes Turnier: Sommercup\n";

class MovesRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Beispiel.SPI", "Beispiel.TUR"}) files.files[name] = ReadExample(name);
  }

  int Run(const std::string& moves, bool checkOnly = false) {
    files.files["zuege.txt"] = moves;
    ProgramRequest request;
    request.gameName = "Beispiel";
    request.movesFile = SystemText("zuege.txt");
    request.checkOnly = checkOnly;
    auto random = MakeSeededRandom(5);
    return RunProgram(screen, files, *random, request);
  }

  ScreenConsole screen;
  MemoryFileSystem files;
};

TEST_F(MovesRunTest, ACleanFileRunsToTheEndAndIsKeptWithTheRun) {
  ASSERT_EQ(Run(kExampleMoves), 0) << screen.Text();
  EXPECT_EQ(files.Contents("Beispiel.ZUG"), kExampleMoves);
  EXPECT_FALSE(files.Has("Beispiel.ADR") || files.Has("Beispiel.ADR.alt"))
      << "a game without addresses has no address file";
  EXPECT_NE(files.Contents("Beispiel.TUR").find("Sommercup"), std::string::npos);
  EXPECT_NE(files.Contents("Beispiel.AUS").find("ZAT: 15.06.2025"), std::string::npos);

  // The undo takes the moves file back with the other files of the run.
  ScreenConsole undoScreen;
  undoScreen.Type("j");
  ProgramRequest undo;
  undo.undo = true;
  undo.gameName = "Beispiel";
  auto random = MakeSeededRandom(1);
  ASSERT_EQ(RunProgram(undoScreen, files, *random, undo), 0) << undoScreen.Text();
  EXPECT_FALSE(files.Has("Beispiel.ZUG"));
  EXPECT_EQ(files.Contents("Beispiel.SPI"), ReadExample("Beispiel.SPI"));
}

// The address file through a run: a newcomer's address joins it, that of a player who leaves
// after his 10th NMR in a row goes, and the undo brings the old file back.
TEST_F(MovesRunTest, TheAddressesFollowTheRunsNewcomersAndDropouts) {
  if (!MailLibraryAvailable()) GTEST_SKIP() << "built without the mail library";
  // Frank Adler (block 7, from line 45) has 9 NMRs in a row; this run gives him his 10th.
  files.files["Beispiel.SPI"] = WithLine(ReadExample("Beispiel.SPI"), 48, "9 NMRs in Folge");
  const std::string addresses =
      "WIBO-Adressen 1\r\nSpielleiter: spiel@example.org\r\nVersand: msmtp -t\r\n"
      "Anna Falk <anna@example.org>\r\nFrank Adler <frank@example.org>\r\n";
  files.files["Beispiel.ADR"] = addresses;
  ASSERT_EQ(Run(kExampleMoves + "Neu: Ida Neumann <ida@example.org, udo@example.org>: "
                                "300 250 200 150 100 50\n"),
            1)
      << "not one mailbox";
  EXPECT_NE(Cp437ToUtf8(screen.Text()).bytes().find("ist keine\n   Mail-Adresse."),
            std::string::npos)
      << screen.Text();
  screen = ScreenConsole();
  ASSERT_EQ(Run(kExampleMoves + "Neu: Ida Neumann <ida@example.org>: 300 250 200 150 100 50\n"), 0)
      << screen.Text();
  const std::string saved = files.Contents("Beispiel.ADR");
  EXPECT_EQ(
      saved.rfind("WIBO-Adressen 1\r\nSpielleiter: spiel@example.org\r\nVersand: msmtp -t\r\n", 0),
      0u)
      << saved;
  EXPECT_NE(saved.find("\r\nAnna Falk <anna@example.org>\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\r\nIda Neumann <ida@example.org>\r\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Frank"), std::string::npos) << saved;
  EXPECT_EQ(files.Contents("Beispiel.ADR.alt"), addresses);

  ScreenConsole undoScreen;
  undoScreen.Type("j");
  ProgramRequest undo;
  undo.undo = true;
  undo.gameName = "Beispiel";
  auto random = MakeSeededRandom(1);
  ASSERT_EQ(RunProgram(undoScreen, files, *random, undo), 0) << undoScreen.Text();
  EXPECT_EQ(files.Contents("Beispiel.ADR"), addresses);
}

// A run typed in the dialogue after one with a moves file: the moves file goes with the
// generation before (an undo brings it back), and no older one is left for a later undo.
TEST_F(MovesRunTest, ARunWithoutAMovesFileKeepsTheLastOneWithTheGenerationBefore) {
  ASSERT_EQ(Run(kExampleMoves), 0) << screen.Text();
  // Automatic mode from now on: a dialogue run is the name, the deadline and one Return.
  std::string tournament = files.Contents("Beispiel.TUR");
  tournament[tournament.rfind("N (J/N)")] = 'J';
  files.files["Beispiel.TUR"] = tournament;
  const auto typedRun = [&](std::string_view keys, bool undo) {
    ScreenConsole typed;
    typed.Type(keys);
    ProgramRequest request;
    request.gameName = "Beispiel";
    request.undo = undo;
    auto random = MakeSeededRandom(2);
    return RunProgram(typed, files, *random, request);
  };
  ASSERT_EQ(typedRun("1.7.2025\n\n", false), 0);
  EXPECT_FALSE(files.Has("Beispiel.ZUG"));
  EXPECT_EQ(files.Contents("Beispiel.ZUG.alt"), kExampleMoves);
  ASSERT_EQ(typedRun("j", true), 0);
  EXPECT_EQ(files.Contents("Beispiel.ZUG"), kExampleMoves) << "back with the run before";

  ASSERT_EQ(typedRun("1.7.2025\n\n", false), 0);
  ASSERT_EQ(typedRun("1.8.2025\n\n", false), 0);
  EXPECT_FALSE(files.Has("Beispiel.ZUG"));
  EXPECT_FALSE(files.Has("Beispiel.ZUG.alt")) << "the run before had no moves file either";
}

TEST_F(MovesRunTest, WhatTheFileLeavesOpenIsAsked) {
  screen.TypeLine("1.7.2025");
  screen.TypeLine("Herbstcup");
  std::string moves = kExampleMoves;
  moves.erase(0, moves.find('\n') + 1);                             // no ZAT
  moves.erase(moves.find(Cp437ToUtf8(Cp437("Nächstes")).bytes()));  // no next name
  ASSERT_EQ(Run(moves), 0) << screen.Text();
  EXPECT_NE(files.Contents("Beispiel.TUR").find("Herbstcup"), std::string::npos);
  EXPECT_NE(files.Contents("Beispiel.AUS").find("ZAT: 1.7.2025"), std::string::npos);
}

TEST_F(MovesRunTest, AFaultyFileIsRefusedAndNothingChanges) {
  const std::map<std::string, std::string> before = files.files;
  std::string moves = kExampleMoves;
  moves.replace(moves.find("63>70"), 5, "64>70");
  moves.replace(moves.find("Heinz Berg"), 10, "Heinz Burg");
  EXPECT_EQ(Run(moves), 1);
  const std::string text = Cp437ToUtf8(screen.Text()).bytes();
  EXPECT_NE(
      text.find(" Die Zugdatei \"zuege.txt\" hat Fehler:\n Zeile 4 (Anna Falk): Wechsel 1 (64>70)"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find(" Zeile 10: Einen Spieler \"Heinz Burg\" gibt es in dieser Partie nicht."),
            std::string::npos);
  EXPECT_NE(text.find(" Der Spieler \"Heinz Berg\" (Nr. 8) fehlt in der Zugdatei.\n Es wurde "
                      "nichts geändert."),
            std::string::npos);
  files.files.erase("zuege.txt");
  files.files.erase("Beispiel.LCK");  // the lock of every run
  EXPECT_EQ(files.files, before);
}

TEST_F(MovesRunTest, TheCheckAloneChangesNothing) {
  const std::map<std::string, std::string> before = files.files;
  EXPECT_EQ(Run(kExampleMoves, /*checkOnly=*/true), 0);
  EXPECT_NE(screen.Text().find(Cp437(" Die Zugdatei \"zuege.txt\" ist in Ordnung: 8 Züge, 0 neue "
                                     "Spieler.")),
            std::string::npos);
  files.files.erase("zuege.txt");
  files.files.erase("Beispiel.LCK");  // the lock of every run
  EXPECT_EQ(files.files, before);

  ProgramRequest request;
  request.gameName = "Beispiel";
  request.movesFile = SystemText("fehlt.txt");
  auto random = MakeSeededRandom(5);
  EXPECT_EQ(RunProgram(screen, files, *random, request), 1);
  EXPECT_NE(
      screen.Text().find(" Die Zugdatei \"fehlt.txt\" hat Fehler:\n Die Datei gibt es nicht."),
      std::string::npos);
}

TEST_F(MovesRunTest, TheTemplateListsThePlayersAndFilledInPassesTheCheck) {
  const std::map<std::string, std::string> before = files.files;
  Utf8Text made;
  ASSERT_EQ(RunMovesTemplate(screen, files, files, "Beispiel", std::nullopt, made), 0);
  EXPECT_EQ(files.files, before);
  const std::string text = made.bytes();
  EXPECT_EQ(text.find("# Zugdatei der Partie \"Beispiel\"\n# Turnier 6: \"Frühjahrspokal\"\n"
                      "# Modus: Schlägerwechsel, 1 je Zug, höchstens 4 angespart.\n"),
            0u)
      << text;
  EXPECT_NE(text.find("# 1. Bernd Kühn: Schläger 278/203/177/152/53/1, diesmal 0 bis 5 Wechsel, "
                      "0 NMR in Folge\nBernd Kühn: ?\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nTurnier: 6\n"), std::string::npos) << text;
  // The newcomers' example finishes every length of every tournament in at most 6 strokes, so
  // that its value lies below 66.0 on any hole bases.
  const std::string example = "\n# Neu: Name: ";
  ASSERT_NE(text.find(example), std::string::npos);
  std::istringstream values(text.substr(text.find(example) + example.size()));
  Clubs clubs;
  for (int k = 1; k <= kClubCount; ++k) values >> clubs[k];
  GameState state;
  state.strokeTableTemplate.Fill(kNotReached);
  state.holeBases.Fill(150);
  EvaluateClubSet(state, clubs, kEvaluationCeiling);
  for (int length = 151; length <= kMaxDistance; ++length) {
    EXPECT_LE(state.strokeTable[length], 6) << length;
  }
  EXPECT_EQ(text.find('\r'), std::string::npos);

  // Still open, every player is named; filled in, the file passes.
  EXPECT_EQ(Run(text, /*checkOnly=*/true), 1);
  std::string filled = text;
  for (std::size_t at; (at = filled.find(": ?\n")) != std::string::npos;) {
    filled.replace(at, 4, ": NMR\n");
  }
  ScreenConsole checkScreen;
  screen = checkScreen;
  EXPECT_EQ(Run(filled, /*checkOnly=*/true), 0) << Cp437ToUtf8(screen.Text()).bytes();

  // Into a file, which is never written over.
  ASSERT_EQ(RunMovesTemplate(screen, files, files, "Beispiel", SystemText("vorlage.txt"), made), 0);
  EXPECT_EQ(files.Contents("vorlage.txt"), text);
  EXPECT_EQ(RunMovesTemplate(screen, files, files, "Beispiel", SystemText("vorlage.txt"), made), 1);
  EXPECT_EQ(RunMovesTemplate(screen, files, files, "Fehlt", std::nullopt, made), 1);
}

TEST_F(MovesRunTest, TheNewcomerWhoFillsTheTableEndsTheNewcomersWithTheNotice) {
  PlayerTable table;
  std::string moves = "ZAT: x\nNächstes Turnier: y\nTurnier: 6\n";
  for (int i = 1; i <= kMaxPlayers - 1; ++i) {
    table.players[i].name = "Spieler " + std::to_string(i);
    table.players[i].clubs = table.players[1].clubs;
    for (int k = 1; k <= kClubCount; ++k)
      table.players[i].clubs[k] = static_cast<int16_t>(360 - 50 * k);
    moves += table.players[i].name + ": -\n";
  }
  table.playerCount = kMaxPlayers - 1;
  files.files["Beispiel.SPI"] = FormatPlayerFile(table);
  ASSERT_EQ(Run(moves + "Neu: Der Hundertste: 1 2 3 4 5 6\n"), 0) << screen.Text();
  EXPECT_NE(files.Contents("Beispiel.SPI").find("Der Hundertste"), std::string::npos);
}

TEST_F(MovesRunTest, AtATerminalTheScreensOfAFullTablePassInTwoSecondsAtMost) {
  files.files = FullGameFiles();
  const std::string moves = FullGameMoves(files);
  screen.typedAtTerminal = true;
  screen.Type("\n\n\n");  // the results and the ranking wait for Return at a terminal
  ASSERT_EQ(Run(moves), 0) << Cp437ToUtf8(screen.Text()).bytes();
  EXPECT_EQ(screen.pauses(), kMaxPlayers);
  EXPECT_LE(screen.paused(), kAnsweredScreensPause);
}

TEST_F(MovesRunTest, ARunSyncsNoFolderTwiceWithNothingChangedInItBetween) {
  files.files = FullGameFiles();
  const std::string moves = FullGameMoves(files);
  files.StartPowerLossModel();
  ASSERT_EQ(Run(moves), 0) << Cp437ToUtf8(screen.Text()).bytes();
  EXPECT_EQ(files.repeatedSyncs, std::vector<std::string>{});
  EXPECT_EQ(files.syncedFolders, (std::set<std::string>{".", "Beispiel-Archiv"}));
}

}  // namespace
}  // namespace wibo::testing
