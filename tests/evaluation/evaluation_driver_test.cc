// The evaluation of a player and of a tournament: moves, NMRs, exclusions and automatic mode.
#include "evaluation/evaluation_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"
#include "engine/club_set_evaluation.h"
#include "evaluation/dialogue_source.h"
#include "evaluation/evaluation_test_support.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

// What a missing move becomes, by game mode, nmrSavingMoves and the count before it; and the
// row-2 count of NMRs in a row.
TEST(EvaluatePlayerTest, MoveOrMissingMove) {
  struct Case {
    const char* name;
    int swapsPerMove, nmrSavingMoves, nmrBefore;
    // The first key says whether a move is there (J) or missing (N), and the last J accepts the
    // result. The swaps or the six values of a set stand between them, if they are asked for.
    const char* keys;
    bool scored;
    int nmrAfter;
    std::string row10;  // the saving move's notice, or empty
  };
  const std::string saving = " Automatischer NMR-Sparzug!";
  // A missing move is saved while the count before it is below nmrSavingMoves: with a limit of 3,
  // a count of 2 is saved and a count of 3 excludes. In swap mode a player with 9 is excluded even
  // under a limit of 12, while in set mode the same player is saved and the count stays 9.
  const Case cases[] = {
      {"move present resets the count", 2, 3, 4, "J0\rJ", true, 0,
       Cp437(" Diesmal erlaubte Schlägerwechsel: 0 bis 2")},
      {"swap mode: saving move below the limit", 2, 3, 2, "NJ", true, 3, saving},
      {"swap mode: excluded at the limit", 2, 3, 3, "NJ", false, 4, ""},
      {"no saving moves at all", 2, 0, 0, "NJ", false, 1, ""},
      {"swap mode: a ninth NMR in a row excludes", 2, 12, 9, "NJ", false, 10, ""},
      {"set mode: saving move keeps the count", 0, 12, 9, "N350\r175\r90\r45\r20\r1\rJ", true, 9,
       ""},
      {"set mode: excluded at the limit", 0, 3, 3, "NJ", false, 4, ""},
      {"set mode: a move", 0, 3, 2, "J350\r175\r90\r45\r20\r1\rJ", true, 0, ""},
  };
  const std::string dropout = " Mit 10 NMRs in Folge scheidet er aus der Partie aus.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game = MakeGame();
    // A value of 0 switches the game from swaps to whole sets.
    game.state.settings.swapsPerMove = static_cast<int16_t>(c.swapsPerMove);
    game.state.settings.maxSavedSwaps = 4;
    game.state.settings.nmrSavingMoves = static_cast<int16_t>(c.nmrSavingMoves);
    PlayerRecord& player = AddPlayer(game, "Nordwind", SampleClubs(), 0, c.nmrBefore);
    // The newest history slot starts with a place, so that the zeros expected after an exclusion
    // show that it was cleared.
    player.placeFrom[kHistorySlots] = 5;
    player.placeTo[kHistorySlots] = 5;
    ScreenConsole screen;
    screen.Type(c.keys);

    DialogueSource dialogue(screen);
    EvaluatePlayer(game, screen, dialogue, player, 1, false);

    EXPECT_TRUE(screen.AllKeysUsed());
    EXPECT_EQ(player.nmrCount, c.nmrAfter);
    EXPECT_EQ(player.movePresent, c.keys[0] == 'J');
    if (c.nmrBefore > 0) {
      // Row 2 shows the count from before this move, not the new one. With a single digit the text
      // is exactly 16 characters long.
      EXPECT_EQ(screen.At(63, 2, 16), " " + std::to_string(c.nmrBefore) + " NMRs in Folge");
    } else {
      EXPECT_EQ(screen.Row(2), "");
    }
    if (c.scored) {
      EXPECT_EQ(game.table.participantCount, 1);
      EXPECT_EQ(player.totalStrokes, 43);
      EXPECT_EQ(screen.Row(6), "");
      if (c.swapsPerMove > 0) {
        EXPECT_EQ(screen.Row(10), c.row10);
      } else {
        // In set mode the saving move is a set typed like a move; the notice stands above it.
        EXPECT_EQ(screen.Row(11), c.keys[0] == 'N' ? saving : "");
        // The first 26 characters reach just past the first value, enough to show that a set was
        // asked for.
        EXPECT_EQ(screen.Row(12).substr(0, 26), Cp437(" Neuer Schlägersatz: 350 -"));
      }
    } else {
      EXPECT_EQ(game.table.participantCount, 0);
      EXPECT_EQ(screen.Row(6), " " + std::to_string(c.nmrAfter) + ". NMR in Folge!");
      EXPECT_EQ(screen.Row(7), " Er nimmt an diesem Turnier nicht teil.");
      // Only the case that reaches 10 gets the dropout line; at 4 or 1 the player misses just this
      // tournament.
      EXPECT_EQ(screen.Row(8), c.nmrAfter >= 10 ? dropout : "");
      EXPECT_EQ(player.totalStrokes, kNoResultStrokes);
      EXPECT_GT(player.expectedValue, kEvaluationCeiling);
      for (int h = 1; h <= kHoleCount; ++h) EXPECT_EQ(player.holeStrokes[h], 0);
      EXPECT_EQ(player.placeFrom[kHistorySlots], 0);
      EXPECT_EQ(player.placeTo[kHistorySlots], 0);
      EXPECT_EQ(screen.Row(21), "");
    }
  }
}

TEST(EvaluatePlayerTest, RejectedTryLeavesNoTrace) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 1;
  game.state.settings.maxSavedSwaps = 4;
  // Starting from 7 tells one counted participation from two: the rejected try must be taken back,
  // so the end is 8 and not 9.
  game.table.participantCount = 7;
  PlayerRecord& player = AddPlayer(game, "Nordwind", SampleClubs(), 2);
  ScreenConsole screen;
  screen.Type("J1\r90\r103\rN");  // first try: one swap, rejected
  screen.Type("J0\rJ");           // second try: no swap, accepted

  DialogueSource dialogue(screen);
  EvaluatePlayer(game, screen, dialogue, player, 4, false);

  EXPECT_TRUE(screen.AllKeysUsed());
  EXPECT_EQ(screen.clears(), 2);
  // The second screen starts from the restored clubs.
  EXPECT_EQ(screen.Row(1), " 4.) [0] Nordwind  (350/175/90/45/20/1) =43.927)");
  EXPECT_EQ(screen.Row(10), Cp437(" Diesmal erlaubte Schlägerwechsel: 0 bis 3"));
  EXPECT_EQ(player.clubs, SampleClubs());
  // The accepted try starts again from 2 saved swaps, adds 1 and uses none.
  EXPECT_EQ(player.savedSwaps, 3);
  EXPECT_EQ(game.table.participantCount, 8);
  EXPECT_EQ(player.totalStrokes, 43);
}

// The rejected first try has raised the NMR count and written its notice to row 6. The second try
// must start from the old state on a cleared screen, where the move then resets the count to 0 and
// enters the player.
TEST(EvaluatePlayerTest, RejectedExclusionCanBecomeAMove) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 1;
  game.state.settings.maxSavedSwaps = 4;
  PlayerRecord& player = AddPlayer(game, "Nordwind", SampleClubs(), 0, 3);
  ScreenConsole screen;
  screen.Type("NN");     // excluded, rejected
  screen.Type("J0\rJ");  // the move arrived after all

  DialogueSource dialogue(screen);
  EvaluatePlayer(game, screen, dialogue, player, 1, false);

  EXPECT_EQ(screen.Row(6), "");
  EXPECT_EQ(player.nmrCount, 0);
  EXPECT_TRUE(player.movePresent);
  EXPECT_EQ(game.table.participantCount, 1);
}

// The automatic swap is free: saved counts stay at 3, 1 and 0, with neither the swap taken off nor
// the two swaps per move added. Each player counts as having moved, so the four NMRs of the first
// one go back to 0. For the second, 20 gives way to 203, which then sorts to the front.
TEST(EvaluateTournamentTest, AutomaticModeGivesEveryPlayerTheBestSingleSwap) {
  Game game = MakeGame();
  game.state.settings.autoSingleSwap = true;
  game.state.settings.swapsPerMove = 2;
  game.state.settings.maxSavedSwaps = 4;
  AddPlayer(game, "Erster", SampleClubs(), 3, 4);
  AddPlayer(game, "Zweiter", MakeClubs({175, 152, 103, 76, 20, 1}), 1);
  AddPlayer(game, "Dritter", MakeClubs({278, 203, 177, 152, 53, 1}), 0);
  ScreenConsole screen;  // no keys: nothing may be asked
  ZeroRandom random;

  DialogueSource dialogue(screen);
  EvaluateTournament(game, screen, dialogue, random);

  struct Expected {
    Clubs clubs;
    int savedSwaps;
  };
  const Expected expected[] = {
      {MakeClubs({350, 175, 103, 45, 20, 1}), 3},
      {MakeClubs({203, 175, 152, 103, 76, 1}), 1},
      {MakeClubs({278, 203, 177, 152, 53, 1}), 0},  // no single swap improves it
  };
  // The loop below reads entries 1 to 3, so a wrong count ends the test here.
  ASSERT_EQ(game.table.playerCount, 3);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(game.table.players[i].name);
    const PlayerRecord& player = game.table.players[i];
    EXPECT_EQ(player.clubs, expected[i - 1].clubs);
    EXPECT_EQ(player.savedSwaps, expected[i - 1].savedSwaps);
    EXPECT_EQ(player.nmrCount, 0);
    EXPECT_TRUE(player.movePresent);
    // Exact equality is meant: the stored value must be what the evaluator gives for the final,
    // sorted set under the same ceiling.
    EXPECT_EQ(player.expectedValue, EvaluateClubSet(game.state, player.clubs, kEvaluationCeiling));
  }
  EXPECT_EQ(game.table.participantCount, 3);
  // The automatic mode asks nothing but still pauses once for each player.
  EXPECT_EQ(screen.pauses(), 3);
  EXPECT_EQ(screen.Row(23), "");
  // Every die showed 1.
  EXPECT_EQ(game.state.holeLengths[1], 151);
  EXPECT_EQ(game.state.holeLengths[10], 203);
}

}  // namespace
}  // namespace wibo::testing
