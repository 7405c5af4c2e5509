// The player file: read and written back byte for byte, hand-edited files, refusals by line.
#include "state/player_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/run_end.h"
#include "state/transaction.h"
#include "support/cp437_of.h"
#include "support/file_text.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

const std::string kSeparator = "*" + std::string(52, '-');

std::vector<std::string> FixtureLines() {
  return {
      "2 Spieler sind gespeichert.",
      kSeparator,
      "Jürgen Öztürk",
      "300 250 200 150 100 50 (Schlägerwerte)",
      "-1 Wechsel gespart",
      "0 NMRs in Folge",
      " 0  0  0  0  0  0  0  0  3  4 (Plätze VON)",
      " 0  0  0  0  0  0  0  0  3  5 (Plätze BIS)",
      kSeparator,
      "Anna Bär",
      "1 2 3 4 5 350 (Schlägerwerte)",
      "5 Wechsel gespart",
      "9 NMRs in Folge",
      "100  1 12  0  0  0  0  0  0  7 (Plätze VON)",
      "100  2 12  0  0  0  0  0  0  9 (Plätze BIS)",
      kSeparator,
  };
}

// Slots count from 1, the list from 0. The list needs at least kHistorySlots values, as the loop
// reads past its end otherwise.
PlaceHistory Places(std::vector<int16_t> values) {
  PlaceHistory places;
  for (int slot = 1; slot <= kHistorySlots; ++slot) places[slot] = values[slot - 1];
  return places;
}

// As with the places, clubs count from 1 and the list must hold kClubCount values.
Clubs ClubSet(std::vector<int16_t> values) {
  Clubs clubs;
  for (int club = 1; club <= kClubCount; ++club) clubs[club] = values[club - 1];
  return clubs;
}

// The name serves the error texts only here: the contents are passed in, so no file system is
// involved in reading.
PlayerTable Parse(const std::string& contents) { return ParsePlayerFile(contents, "SPIEL.SPI"); }

TEST(PlayerFileTest, ReadsEveryRecordAndWritesTheFileBackByteForByte) {
  const std::string fixture = FileText(FixtureLines());
  Game game;
  game.state.fileBaseName = "SPIEL";
  game.table = Parse(fixture);
  const PlayerTable& table = game.table;
  ASSERT_EQ(table.playerCount, 2);

  const PlayerRecord& first = table.players[1];
  EXPECT_EQ(first.name, Cp437("Jürgen Öztürk"));
  EXPECT_EQ(first.clubs, ClubSet({300, 250, 200, 150, 100, 50}));
  EXPECT_EQ(first.savedSwaps, -1);
  EXPECT_EQ(first.nmrCount, 0);
  EXPECT_EQ(first.placeFrom, Places({0, 0, 0, 0, 0, 0, 0, 0, 3, 4}));
  EXPECT_EQ(first.placeTo, Places({0, 0, 0, 0, 0, 0, 0, 0, 3, 5}));
  // No line of the file holds this place. It comes out as the player's position in the file, 1
  // here and 2 for the second block.
  EXPECT_EQ(first.previousRankingPlace, 1);

  const PlayerRecord& second = table.players[2];
  EXPECT_EQ(second.name, Cp437("Anna Bär"));
  // The first player's clubs fall and these rise, so sorting in either direction would break one
  // of the two expectations.
  EXPECT_EQ(second.clubs, ClubSet({1, 2, 3, 4, 5, 350})) << "taken in the order written";
  EXPECT_EQ(second.savedSwaps, 5);
  EXPECT_EQ(second.nmrCount, 9);
  EXPECT_EQ(second.placeFrom, Places({100, 1, 12, 0, 0, 0, 0, 0, 0, 7}));
  EXPECT_EQ(second.placeTo, Places({100, 2, 12, 0, 0, 0, 0, 0, 0, 9}));
  EXPECT_EQ(second.previousRankingPlace, 2);

  MemoryFileSystem files;
  // An older file must exist, or the commit would have no previous generation to keep and the
  // count of two files below would not hold.
  files.files["SPIEL.SPI"] = "alt";
  Transaction transaction(files, "SPIEL");
  SavePlayerFile(game, transaction);
  transaction.Commit();
  EXPECT_EQ(files.Contents("SPIEL.SPI"), fixture);
  EXPECT_EQ(files.files.size(), 2u) << "the file and its previous generation, no staged file";
}

TEST(PlayerFileTest, EmptyGameIsTheHeaderAlone) {
  const std::string header = FileText({"0 Spieler sind gespeichert.", kSeparator});
  const PlayerTable table = Parse(header);
  EXPECT_EQ(table.playerCount, 0);
  EXPECT_EQ(FormatPlayerFile(table), header);
}

TEST(PlayerFileTest, ReadsHandEditedFileWithLoneLineFeeds) {
  std::vector<std::string> lines = FixtureLines();
  lines[1] = "irgendetwas";                     // header separator: skipped
  // The name is cut after 25 characters: the letters up to y stay, the five digits go.
  lines[2] = "Abcdefghijklmnopqrstuvwxy12345";  // 30 characters
  lines[3] = "  300   250 200 150 100 50";      // no label, extra blanks
  lines[6] = " 0 0 0 0 0 0 0 0 3 4";            // no label
  lines[8] = "";                                // block separator: skipped
  const PlayerTable table = Parse(FileText(lines, "\n"));
  const PlayerRecord& first = table.players[1];
  EXPECT_EQ(first.name, "Abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(first.clubs, ClubSet({300, 250, 200, 150, 100, 50}));
  EXPECT_EQ(first.placeFrom, Places({0, 0, 0, 0, 0, 0, 0, 0, 3, 4}));
  // The second block is still found although the line before it is empty, because separators are
  // skipped by position and not recognised by their text.
  EXPECT_EQ(table.players[2].name, Cp437("Anna Bär"));
  EXPECT_EQ(table.players[2].nmrCount, 9);
}

TEST(PlayerFileTest, RefusesBrokenFilesNamingTheLine) {
  struct Case {
    const char* what;
    int line;          // the line changed (1-based); 0: the line `errorLine` is removed
    std::string text;  // new contents of the line
    int errorLine;
    std::string found;
    int recordsRead;  // the complete blocks before the faulty one
  };
  const Case cases[] = {
      {"count not a number", 1, "zwei Spieler", 1, "keine Zahl: \"zwei\"", 0},
      {"more than 100 players", 1, "101 Spieler sind gespeichert.", 1, "101", 0},
      {"negative count", 1, "-1 Spieler sind gespeichert.", 1, "-1", 0},
      {"fewer blocks than announced", 1, "3 Spieler sind gespeichert.", 17, "Zeile fehlt", 2},
      {"five clubs and the label", 4, "300 250 200 150 100 (Schlägerwerte)", 4,
       "keine Zahl: \"" + Cp437("(Schlägerwerte)") + "\"", 0},
      {"five clubs", 4, "300 250 200 150 100", 4, "Zahl fehlt", 0},
      {"club above 350", 4, "351 250 200 150 100 50", 4, "351", 0},
      {"club 0", 11, "1 2 3 4 0 350", 11, "1..350: 0", 1},
      {"club beyond 16 bits", 4, "99999 250 200 150 100 50", 4, "32767: \"99999\"", 0},
      {"saved swaps below -1", 5, "-2 Wechsel gespart", 5, "-2", 0},
      {"saved swaps missing", 5, "", 5, "Zahl fehlt", 0},
      {"ten NMRs", 13, "10 NMRs in Folge", 13, "10", 1},
      {"negative place", 7, " 0  0  0  0  0  0  0  0 -1  4", 7, "-1", 0},
      {"place from above place to", 8, " 0  0  0  0  0  0  0  0  3  2", 8, "4", 0},
      {"only place to 0", 8, " 0  0  0  0  0  0  0  0  3  0", 8, "4", 0},
      {"only place from 0", 7, " 0  0  0  0  0  0  0  0  3  0", 8, "5", 0},
      {"block line removed", 0, "", 5, "keine Zahl: \"*", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = FixtureLines();
    if (c.line > 0) {
      lines[c.line - 1] = c.text;
    } else {
      lines.erase(lines.begin() + (c.errorLine - 1));  // the saved swaps: the block shifts
    }
    try {
      Parse(FileText(lines));
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const PlayerFileError& error) {
      const std::string message = error.what();
      const int errorLine = c.line > 0 ? c.errorLine : 8;
      const std::string where =
          "Fataler Fehler in Datei \"SPIEL.SPI\", Zeile " + std::to_string(errorLine) + ": ";
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix.
      EXPECT_EQ(message.rfind(where, 0), 0u) << c.what << ": " << message;
      EXPECT_NE(message.find(c.found), std::string::npos) << c.what << ": " << message;
      EXPECT_EQ(error.fileName(), "SPIEL.SPI") << c.what;
      EXPECT_EQ(error.line(), errorLine) << c.what;
      EXPECT_EQ(error.recordsRead(), c.recordsRead) << c.what;
    }
  }
}

TEST(PlayerFileTest, TakesWhatDosEditorsLeaveAtTheEndAndCp437ThatLooksOdd) {
  for (const std::string& end : {std::string("\x1a"), std::string("\r\n\r\n\x1a")}) {
    // The length, 1 or 5, tells the two endings apart in a failure message, as their characters
    // are not printable.
    EXPECT_EQ(Parse(FileText(FixtureLines()) + end).playerCount, 2) << "ending " << end.size();
  }
  // A line of CP437 is no UTF-8 as a whole, though C4 8E alone would be.
  std::vector<std::string> lines = FixtureLines();
  lines[2] = "Weiß ─Ärger ■";  // E1, C4 84 and FE in CP437
  // The bytes C4 8E must stay two characters instead of being merged into one letter. In the
  // literal a hex escape runs on over hex digits, so a following a to f would be swallowed; the r
  // ends it here.
  EXPECT_EQ(Parse(FileText(lines)).players[1].name, "Wei\xE1 \xC4\x8Erger \xFE");
}

TEST(PlayerFileTest, TheSwapsOfTheMoveMustFitBesideTheSavedOnes) {
  std::vector<std::string> lines = FixtureLines();
  lines[11] = "32760 Wechsel gespart";
  const PlayerTable table = Parse(FileText(lines));
  EXPECT_NO_THROW(CheckSavedSwapsRoom(table, 7, "SPIEL.SPI"));
  EXPECT_NO_THROW(CheckSavedSwapsRoom(table, 0, "SPIEL.SPI")) << "set mode adds nothing";
  try {
    CheckSavedSwapsRoom(table, 8, "SPIEL.SPI");
    ADD_FAILURE() << "accepted";
  } catch (const PlayerFileError& error) {
    EXPECT_STREQ(error.what(),
                 "Fataler Fehler in Datei \"SPIEL.SPI\", Zeile 12: 32760 gesparte Wechsel und 8 "
                 "Wechsel pro Zug ergeben mehr als 32767");
    // The whole table was read before this check, so both records count although the second is at
    // fault.
    EXPECT_EQ(error.recordsRead(), 2);
  }
}

TEST(PlayerFileTest, SavingACountBeyondTheTableIsFatal) {
  // The values just outside the permitted 0 to 100 on either side.
  for (const int16_t count : {-1, 101}) {
    Game game;
    game.state.fileBaseName = "SPIEL";
    game.table.playerCount = count;
    MemoryFileSystem files;
    Transaction transaction(files, "SPIEL");
    EXPECT_THROW(SavePlayerFile(game, transaction), FatalError) << count;
    // Checked while the transaction is still alive, so its end cannot have removed a staged file
    // beforehand: the count must be refused before anything is written.
    EXPECT_TRUE(files.files.empty()) << count << ": nothing staged";
  }
}

}  // namespace
}  // namespace wibo::testing
