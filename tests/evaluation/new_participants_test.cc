#include "evaluation/new_participants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/cp437.h"
#include "evaluation/evaluation_test_support.h"

namespace wibo::testing {
namespace {

const char* const kTableFull = " Die Partie ist voll: 100 Spieler, niemand kann mehr einsteigen.";

TEST(EnterNewParticipantsTest, NewcomerIsEnteredCheckedAndScored) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 3;
  game.state.settings.maxSavedSwaps = 4;
  AddPlayer(game, "Alt", SampleClubs(), 2);
  NoticeRecordingConsole screen;
  screen.Type("J");                                  // new players join
  screen.TypeLine("");                               // empty name: refused
  screen.TypeLine("Unsinn");                         // typed behind the notice
  screen.TypeLine("Abgelehnter Spieler mit Namen");  // first entry, rejected below
  screen.Type("300\r300\r300\r300\r300\r300\rN");
  const std::string name30 = "Ein sehr langer Spielername!!X";
  ASSERT_EQ(name30.size(), 30u);
  screen.TypeLine(name30);
  screen.Type("10\r350\r120\r120\r80\r1\rJ");
  screen.TypeLine("");  // continue prompt after his result
  screen.Type("N");     // nobody else

  EnterNewParticipants(game, screen);

  EXPECT_TRUE(screen.AllKeysUsed());
  ASSERT_EQ(game.table.playerCount, 2);
  const PlayerRecord& player = game.table.players[2];
  EXPECT_EQ(player.name, name30.substr(0, 25));
  EXPECT_EQ(player.clubs, MakeClubs({350, 120, 120, 80, 10, 1}));
  EXPECT_EQ(player.savedSwaps, 2);  // -1 + 3
  EXPECT_EQ(player.nmrCount, 0);
  EXPECT_TRUE(player.movePresent);
  for (int slot = 1; slot <= kHistorySlots; ++slot) EXPECT_EQ(player.placeFrom[slot], 0);
  EXPECT_EQ(player.previousRankingPlace, 0);
  EXPECT_EQ(game.table.participantCount, 1);
  EXPECT_EQ(std::count(screen.promptRows.begin(), screen.promptRows.end(),
                       " Ein leerer Name ist nicht erlaubt!"),
            1);
  // When the name is asked again, the notice and what was typed behind it are gone.
  const auto notice = std::find(screen.promptRows.begin(), screen.promptRows.end(),
                                " Ein leerer Name ist nicht erlaubt!");
  ASSERT_NE(notice + 1, screen.promptRows.end());
  EXPECT_EQ(*(notice + 1), "");
  // His evaluation screen: no move question, the newcomer notice, the continue prompt.
  EXPECT_EQ(screen.Row(1).substr(0, 9 + 25 + 3), " 2.) [0] " + name30.substr(0, 25) + "  (");
  EXPECT_EQ(screen.Row(10), " Dieser Spieler ist neu in die Partie eingestiegen");
}

TEST(EnterNewParticipantsTest, NoNewcomersLeavesTheTable) {
  Game game = MakeGame();
  AddPlayer(game, "Alt", SampleClubs());
  ScreenConsole screen;
  screen.Type("N");

  EnterNewParticipants(game, screen);

  EXPECT_EQ(game.table.playerCount, 1);
  EXPECT_TRUE(screen.AllKeysUsed());
}

// A full table is told, not asked: before any newcomer and right after the hundredth.
TEST(EnterNewParticipantsTest, FullTableAsksNoMore) {
  struct Case {
    const char* name;
    int playersBefore;
    bool entersOne;
  };
  const Case cases[] = {{"table already full", 100, false}, {"hundredth just entered", 99, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game = MakeGame();
    game.state.settings.swapsPerMove = 1;
    game.state.settings.maxSavedSwaps = 4;
    for (int i = 1; i <= c.playersBefore; ++i) AddPlayer(game, "Spieler", SampleClubs());
    NoticeRecordingConsole screen;
    if (c.entersOne) {
      screen.Type("J");
      screen.TypeLine("Letzter");
      screen.Type("350\r175\r90\r45\r20\r1\rJ");
      screen.TypeLine("");  // continue prompt after his result
    }
    screen.TypeLine("");  // Return after the notice

    EnterNewParticipants(game, screen);

    EXPECT_TRUE(screen.AllKeysUsed());
    EXPECT_EQ(game.table.playerCount, kMaxPlayers);
    ASSERT_FALSE(screen.promptRows.empty());
    EXPECT_EQ(screen.promptRows.back(), kTableFull);
    if (c.entersOne) {
      EXPECT_EQ(game.table.players[100].name, "Letzter");
    }
  }
}

// The confirmation screen shows the name as it is stored: a longer one is cut at 25 characters
// while it is typed, each character beyond them beeps.
TEST(EnterParticipantTest, TheConfirmationShowsTheNameAsStored) {
  const std::string name35 = "Mueller-Luedenscheidt, Hans-Juergen";
  ASSERT_EQ(name35.size(), 35u);
  PlayerRecord player;
  ScreenConsole screen;
  screen.TypeLine(name35);
  screen.Type("10\r350\r120\r120\r80\r1\rJ");

  EnterParticipant(screen, player);

  EXPECT_EQ(player.name, name35.substr(0, 25));
  EXPECT_EQ(screen.Row(4), " Name des neuen Spielers: " + name35.substr(0, 25));
  EXPECT_EQ(screen.beeps(), 10);
}

}  // namespace
}  // namespace wibo::testing
