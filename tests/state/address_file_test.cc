// The address file's layout: what it writes loads again, what an editor leaves is read, and a
// file that does not fit the game is refused by its line; its save as part of a change.
#include "state/address_file.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437_text.h"
#include "state/player_file.h"
#include "support/example_game.h"
#include "support/fatal_message.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

const PlayerTable kTable = ParsePlayerFile(ReadExample("Beispiel.SPI"), "Beispiel.SPI");

AddressBook SomeBook() {
  AddressBook book;
  book.masterAddress = "spielleitung@example.org";
  book.submissionCommand = "msmtp -t --account=wibo";
  book.players = {{"Bernd Kühn"_cp437, "bernd.kuehn@example.org"},
                  {"Gabi Strauß"_cp437, "gabi@straß.example"}};
  return book;
}

TEST(AddressFileTest, WhatItWritesLoadsAgainAsUtf8WithCrLf) {
  const std::string file = FormatAddressFile(SomeBook());
  EXPECT_EQ(file,
            "WIBO-Adressen 1\r\n"
            "Spielleiter: spielleitung@example.org\r\n"
            "Versand: msmtp -t --account=wibo\r\n"
            "Bernd Kühn <bernd.kuehn@example.org>\r\n"
            "Gabi Strauß <gabi@straß.example>\r\n");
  EXPECT_EQ(ParseAddressFile(file, "B.ADR", kTable), SomeBook());

  // The game master's lines stay, empty, when he has set neither.
  AddressBook playersOnly = SomeBook();
  playersOnly.masterAddress.clear();
  playersOnly.submissionCommand.clear();
  const std::string bare = FormatAddressFile(playersOnly);
  EXPECT_EQ(bare.substr(0, bare.find("Bernd")), "WIBO-Adressen 1\r\nSpielleiter:\r\nVersand:\r\n");
  EXPECT_EQ(ParseAddressFile(bare, "B.ADR", kTable), playersOnly);
}

TEST(AddressFileTest, NamesThatLookLikeTheFormStillComeBack) {
  // A name is the player's as typed: "<", ">" and "@" in it, blanks at its ends, two in a row.
  PlayerTable table;
  const char* const kNames[] = {"Max <max@x.org>", " Eva", "Udo ", "A  B", "<", "Z@"};
  for (const char* name : kNames) table.players[++table.playerCount].name = name;
  AddressBook book;
  for (const char* name : kNames) book.players.push_back({name, "p@example.org"});
  EXPECT_EQ(ParseAddressFile(FormatAddressFile(book), "B.ADR", table), book);
}

TEST(AddressFileTest, WhatAnEditorLeavesIsRead) {
  const std::string edited =
      "\xEF\xBB\xBFWIBO-Adressen 1\n"
      "Spielleiter:   spielleitung@example.org  \n"
      "Versand:\n"
      "\n"
      "Bernd Kühn<bernd.kuehn@example.org>   \r\n"
      "   \n"
      "Anna Falk <anna@example.org>";
  const AddressBook book = ParseAddressFile(edited, "B.ADR", kTable);
  EXPECT_EQ(book.masterAddress, "spielleitung@example.org");
  EXPECT_EQ(book.submissionCommand, "");
  ASSERT_EQ(book.players.size(), 2u);
  EXPECT_EQ(book.players[0], (PlayerAddress{"Bernd Kühn"_cp437, "bernd.kuehn@example.org"}));
  EXPECT_EQ(book.players[1], (PlayerAddress{"Anna Falk", "anna@example.org"}));
}

TEST(AddressFileTest, AFileThatDoesNotFitTheGameIsRefusedByItsLine) {
  const std::string head = "WIBO-Adressen 1\r\nSpielleiter:\r\nVersand:\r\n";
  static const struct {
    std::string contents;
    int line;
    const char* why;
  } kCases[] = {
      {"", 1, "Die Zeile fehlt."},
      {"WIBO-Adressen 2\r\n", 1, "Das ist keine Adressdatei"},
      {"WIBO-Adressen 1\r\n", 2, "Die Zeile fehlt."},
      {"WIBO-Adressen 1\r\nVersand:\r\n", 2, "Erwartet: \"Spielleiter: Adresse\"."},
      {"WIBO-Adressen 1\r\nSpielleiter: max\r\n", 2, "\"max\" ist keine Mail-Adresse."},
      {"WIBO-Adressen 1\r\nSpielleiter:\r\n", 3, "Die Zeile fehlt."},
      {"WIBO-Adressen 1\r\nSpielleiter:\r\nVersand msmtp\r\n", 3, "Erwartet: \"Versand: Befehl\"."},
      {head + "Anna Falk anna@example.org\r\n", 4, "Erwartet: \"Name <Adresse>\"."},
      {head + "<anna@example.org>\r\n", 4, "Erwartet: \"Name <Adresse>\"."},
      {head + "Anna Falk <anna@example.org> x\r\n", 4, "Erwartet: \"Name <Adresse>\"."},
      {head + "Anna Falk <anna>\r\n", 4, "\"anna\" ist keine Mail-Adresse."},
      {head + "Anna Falk <@example.org>\r\n", 4, "\"@example.org\" ist keine Mail-Adresse."},
      {head + "Anna Falk < anna@example.org>\r\n", 4, "\" anna@example.org\" ist keine"},
      {head + "Anna Fal <anna@example.org>\r\n", 4, "Einen Spieler \"Anna Fal\" hat die Partie"},
      {head + "anna falk <anna@example.org>\r\n", 4, "Einen Spieler \"anna falk\" hat"},
      // A character CP437 lacks would come back as a "?" and so as another name.
      {head + "Bernd K€hn <b@example.org>\r\n", 4, "Einen Spieler \"Bernd K?hn\" hat"},
      {head + "Anna Falk <a@example.org>\r\n\r\nAnna Falk <b@example.org>\r\n", 6,
       "Der Spieler \"Anna Falk\" steht schon in Zeile 4."},
      {head + "Anna Falk <a@example.org>\tx\r\n", 4, "kein Text in UTF-8 oder enthält ein"},
      {head + "Bernd K\x81hn <b@example.org>\r\n", 4, "kein Text in UTF-8"},
      {head + "Anna\rFalk <a@example.org>\r\n", 4, "kein Text in UTF-8"},
      {head + "Anna Falk <" + std::string(250, 'a') + "@x.org>\r\n", 4, "ist keine Mail-Adresse"},
  };
  for (const auto& c : kCases) {
    const std::string message =
        FatalMessage([&] { ParseAddressFile(c.contents, "B.ADR", kTable); });
    const std::string where =
        "Fataler Fehler in Datei \"B.ADR\", Zeile " + std::to_string(c.line) + ": ";
    EXPECT_EQ(message.substr(0, where.size()), where) << c.contents;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
  }
}

// A game of the example's players in memory, with `book` as its addresses.
Game GameWith(const AddressBook& book) {
  Game game;
  game.state.fileBaseName = "B";
  game.table = kTable;
  game.addresses = book;
  return game;
}

void StageAndCommit(const Game& game, MemoryFileSystem& files) {
  Transaction transaction(files, game.state.fileBaseName);
  StageAddressFile(game, files, transaction);
  transaction.Commit();
}

TEST(AddressFileTest, TheSaveWritesAFileOnlyForAddressesAndKeepsTheOldOneAsItsCopy) {
  MemoryFileSystem files;
  StageAndCommit(GameWith({}), files);
  EXPECT_TRUE(files.files.empty()) << "a game without addresses has no address file";

  StageAndCommit(GameWith(SomeBook()), files);
  EXPECT_EQ(files.Contents("B.ADR"), FormatAddressFile(SomeBook()));
  Game loaded = GameWith({});
  LoadAddressFile(loaded, files);
  EXPECT_EQ(loaded.addresses, SomeBook());
  ASSERT_EQ(loaded.loadedFiles.size(), 1u) << "the save requires it unchanged";
  EXPECT_EQ(loaded.loadedFiles[0].first, "B.ADR");

  // Every address cleared: the file goes to its copy, where an undo finds it.
  StageAndCommit(GameWith({}), files);
  EXPECT_FALSE(files.HasEntry("B.ADR"));
  EXPECT_EQ(files.Contents("B.ADR.alt"), FormatAddressFile(SomeBook()));
  // And the next change without addresses leaves no copy of an older generation behind.
  StageAndCommit(GameWith({}), files);
  EXPECT_TRUE(files.files.empty());
}

TEST(AddressFileTest, TheSaveKeepsOnlyTheNamesOfTheTableInItsOrder) {
  AddressBook book = SomeBook();
  book.players.insert(book.players.begin(), {"Heinz Berg", "heinz@example.org"});
  book.players.push_back({"Weggegangen", "weg@example.org"});
  Game game = GameWith(book);
  MemoryFileSystem files;
  StageAndCommit(game, files);
  const std::string file = files.Contents("B.ADR");
  EXPECT_EQ(file.find("Weggegangen"), std::string::npos) << file;
  // The example's table has Bernd Kühn first, Gabi Strauß fifth, Heinz Berg last.
  EXPECT_LT(file.find("Bernd"), file.find("Gabi"));
  EXPECT_LT(file.find("Gabi"), file.find("Heinz"));
}

}  // namespace
}  // namespace wibo::testing
