// The screen of the ranking's top 20.
#include "report/ranking_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_console.h"

namespace wibo::testing {
namespace {

// Fills a table with 25 players, shows the ranking screen once in automatic mode and once with
// questions, and checks the rows of the console. The list stops after 20 players, and the prompt
// appears in the second mode alone.
TEST(RankingScreenTest, ListsTheTopTwenty) {
  Game game;
  InitGameState(game);
  PlayerTable& table = game.table;
  for (int i = 1; i <= 25; ++i) {
    PlayerRecord& record = table.players[++table.playerCount];
    record.name = "Spieler " + std::to_string(i);
    record.rankingPoints = 3000 - i;
  }
  // Rounding to even gives 2500 and 2502. Player 1 still comes first, so the screen lists the
  // table order without sorting.
  table.players[1].rankingPoints = 2500.5L;  // a half goes to the even neighbour
  table.players[2].rankingPoints = 2501.5L;
  for (bool automatic : {true, false}) {
    game.state.settings.autoSingleSwap = automatic;
    ScreenConsole screen;
    // The answer must be waiting before the screen asks for it.
    if (!automatic) screen.TypeLine("");
    ShowRankingScreen(game, screen);
    const char* label = automatic ? "automatic" : "with questions";
    EXPECT_EQ(screen.Row(0), "") << label;
    EXPECT_EQ(screen.Row(1), " Berechnung der Rangliste:") << label;
    EXPECT_EQ(screen.Row(2), " =========================") << label;
    EXPECT_EQ(screen.Row(3), "   2500 - Spieler 1") << label;
    EXPECT_EQ(screen.Row(4), "   2502 - Spieler 2") << label;
    // The list starts in row 3, so player 20 stands in row 22.
    EXPECT_EQ(screen.Row(22), "   2980 - Spieler 20") << label;
    EXPECT_EQ(screen.Text().find("Spieler 21"), std::string::npos) << label;
    EXPECT_EQ(screen.Row(23), automatic ? "" : " ...weiter mit <Return>") << label;
    EXPECT_TRUE(screen.AllKeysUsed()) << label;
  }
}

}  // namespace
}  // namespace wibo::testing
