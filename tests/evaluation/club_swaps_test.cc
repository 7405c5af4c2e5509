// The swap dialogue and the entry of a whole set: unknown values, the order, the expiry notice,
// many swaps.
#include "evaluation/club_swaps.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "evaluation/dialogue_source.h"
#include "evaluation/evaluation_test_support.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

// The swap screen of player 1 as the game master types it.
void SwapClubsTyped(GameState& state, Console& console, PlayerRecord& player, bool isNmr,
                    bool isNew) {
  // The source reads its answers from the console, so a test must queue its keys with Type before
  // it calls this helper. The block's first two lines then stand in rows 10 and 11.
  DialogueSource dialogue(console);
  SwapClubsFrom(state, console, dialogue, 0, player, isNmr, isNew, kSwapBlockRow);
}

// One saved swap and two for this move allow 0 to 3. The refused value costs nothing: two swaps
// are still made, and 1 + 2 - 2 = 1 stays saved.
TEST(SwapClubsTest, RefusesAnUnknownOldValueAndAsksTheSwapAgain) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 2;
  game.state.settings.maxSavedSwaps = 4;
  PlayerRecord& player = AddPlayer(game, "Nordwind", SampleClubs(), 1);
  // A plain screen would not do here, because the notice is blanked once Return is typed and row
  // 23 is empty at the end. The recording console keeps the text that stood there while the line
  // was read.
  NoticeRecordingConsole screen;
  screen.Type("2\r");         // two swaps of the three allowed
  screen.Type("91\r");        // no club has 91: the notice
  // This text must be swallowed by the notice. If it reached the next question, the answers behind
  // it would go to the wrong prompts.
  screen.TypeLine("Unsinn");  // typed behind the notice, then Return
  screen.Type("90\r103\r");   // first swap
  screen.Type("20\r25\r");    // second swap

  SwapClubsTyped(game.state, screen, player, false, false);

  EXPECT_EQ(screen.Row(10), Cp437(" Diesmal erlaubte Schlägerwechsel: 0 bis 3"));
  EXPECT_EQ(screen.Row(11), Cp437(" Wieviele Schläger sollen gewechselt werden ? 2"));
  EXPECT_EQ(screen.Row(12), "");
  // Each club line stays whole; the values are typed on the row below it, which the next swap's
  // club line takes over.
  EXPECT_EQ(screen.Row(13), Cp437(" Schlägerwerte: 350 / 175 /  90 /  45 /  20 /   1 =43.9"));
  EXPECT_EQ(screen.Row(14), Cp437(" Schlägerwerte: 350 / 175 / 103 /  45 /  20 /   1 =35.8"));
  EXPECT_EQ(screen.Row(15), " Alter Wert: 20, neuer Wert: 25");
  EXPECT_EQ(screen.Row(16), Cp437(" Neue Schläger: 350 / 175 / 103 /  45 /  25 /   1 =34.3"));
  ASSERT_EQ(screen.promptRows.size(), 1u);
  EXPECT_EQ(screen.promptRows[0], Cp437(" Dieser Schläger existiert nicht!"));
  EXPECT_EQ(screen.Row(23), "");
  EXPECT_EQ(screen.beeps(), 1);
  EXPECT_EQ(player.clubs, MakeClubs({350, 175, 103, 45, 25, 1}));
  EXPECT_EQ(player.savedSwaps, 1);
  // A key left over would mean that a question the test expects was not asked.
  EXPECT_TRUE(screen.AllKeysUsed());
}

// The new 300 replaces the fourth club but is larger than all the others, so it must move to the
// front while 250, 200 and 150 each slide down one place. With nothing saved, the one swap of this
// move is the only one allowed, and using it leaves 0.
TEST(SwapClubsTest, ASwapPutsTheSetBackInDescendingOrder) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 1;
  game.state.settings.maxSavedSwaps = 4;
  PlayerRecord& player = AddPlayer(game, "Nordwind", MakeClubs({250, 200, 150, 120, 80, 40}));
  ScreenConsole screen;
  screen.Type("1\r120\r300\r");

  SwapClubsTyped(game.state, screen, player, false, false);

  EXPECT_EQ(player.clubs, MakeClubs({300, 250, 200, 150, 80, 40}));
  EXPECT_EQ(player.savedSwaps, 0);
  // The label takes 16 characters, the six values 18 and the five separators 15, which makes 49,
  // with the umlaut as one byte in CP437. The expected strokes behind them are left unchecked.
  EXPECT_EQ(screen.Row(15).substr(0, 49),
            Cp437(" Neue Schläger: 300 / 250 / 200 / 150 /  80 /  40"));
}

// The paths without swaps: the cap with its expiry notice, the NMR saving move, the newcomer.
TEST(SwapClubsTest, PathsWithoutSwaps) {
  const std::string expiry4 =
      Cp437(" Es können maximal 4 Wechsel angespart werden.  Der 5. Wechsel verfällt!");
  struct Case {
    const char* name;
    // The saved count may be -1. This move's allotment is added to it, so -1 + 1 leaves 0 swaps to
    // make, and the newcomer with -1 + 3 ends with 2.
    int swapsPerMove, maxSaved, savedBefore;
    bool isNmr, isNew;
    const char* keys;
    std::string row10, row11, row12;
    int savedAfter, nmrAfter;
  };
  // Unused swaps are added up and then cut to the cap: 4 + 1 keeps 4 and loses the 5th, 4 + 2
  // keeps 4 and loses the 5th and 6th. Only the saving move raises the NMR count, from 2 to 3. The
  // other paths leave it at 2, because this dialogue does not reset it.
  const Case cases[] = {
      {"cap 4 after an unused allotment", 1, 4, 4, false, false, "0\r",
       Cp437(" Diesmal erlaubte Schlägerwechsel: 0 bis 5"),
       Cp437(" Wieviele Schläger sollen gewechselt werden ? 0"), expiry4, 4, 2},
      {"NMR saving move above the cap", 2, 4, 4, true, false, "", " Automatischer NMR-Sparzug!",
       Cp437(" Die bisherigen Schlägerwerte bleiben erhalten."),
       Cp437(" Es können maximal 4 Wechsel angespart werden.  Der 5. und 6. Wechsel verfallen!"), 4,
       3},
      {"newcomer", 3, 4, -1, false, true, "", " Dieser Spieler ist neu in die Partie eingestiegen",
       Cp437(" und spielt daher mit seinem angegebenen Schlägersatz."), "", 2, 2},
      {"nothing left to swap", 1, 4, -1, false, false, "0\r",
       Cp437(" Diesmal erlaubte Schlägerwechsel: 0 bis 0"),
       Cp437(" Wieviele Schläger sollen gewechselt werden ? 0"), "", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game = MakeGame();
    game.state.settings.swapsPerMove = static_cast<int16_t>(c.swapsPerMove);
    game.state.settings.maxSavedSwaps = static_cast<int16_t>(c.maxSaved);
    PlayerRecord& player = AddPlayer(game, "Nordwind", SampleClubs(), c.savedBefore, 2);
    ScreenConsole screen;
    // The saving move and the newcomer have no keys, since neither path asks a question.
    screen.Type(c.keys);

    SwapClubsTyped(game.state, screen, player, c.isNmr, c.isNew);

    EXPECT_EQ(screen.Row(10), c.row10);
    EXPECT_EQ(screen.Row(11), c.row11);
    EXPECT_EQ(screen.Row(12), c.row12);
    // The result line stands in row 14 whether or not row 12 carries an expiry notice.
    EXPECT_EQ(screen.Row(14), Cp437(" Neue Schläger: 350 / 175 /  90 /  45 /  20 /   1 =43.9"));
    EXPECT_EQ(player.savedSwaps, c.savedAfter);
    EXPECT_EQ(player.nmrCount, c.nmrAfter);
    EXPECT_EQ(player.clubs, SampleClubs());
    EXPECT_TRUE(screen.AllKeysUsed());
  }
}

// The expiry notice names every lost swap, by their count where the numbers would not fit in
// the 80 columns.
TEST(SwapClubsTest, TheExpiryNoticeNamesTheLostSwaps) {
  const std::string head = Cp437(" Es können maximal ");
  struct Case {
    int maxSaved, lost;
    std::string line;
  };
  const Case cases[] = {
      {4, 1, head + Cp437("4 Wechsel angespart werden.  Der 5. Wechsel verfällt!")},
      {4, 2, head + "4 Wechsel angespart werden.  Der 5. und 6. Wechsel verfallen!"},
      {4, 3, head + "4 Wechsel angespart werden.  Der 5. bis 7. Wechsel verfallen!"},
      {5, 4, head + "5 Wechsel angespart werden.  Der 6. bis 9. Wechsel verfallen!"},
      {5, 5, head + "5 Wechsel angespart werden.  5 Wechsel verfallen!"},
      {9, 2, head + "9 Wechsel angespart werden.  2 Wechsel verfallen!"},
      {12, 1, head + Cp437("12 Wechsel angespart werden.  Der 13. Wechsel verfällt!")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Game game = MakeGame();
    // The player starts at the cap and swaps nothing, so the whole allotment of this move is lost
    // and can serve as the wanted number.
    game.state.settings.swapsPerMove = static_cast<int16_t>(c.lost);
    game.state.settings.maxSavedSwaps = static_cast<int16_t>(c.maxSaved);
    PlayerRecord& player = AddPlayer(game, "Nordwind", SampleClubs(), c.maxSaved);
    ScreenConsole screen;
    screen.Type("0\r");

    SwapClubsTyped(game.state, screen, player, false, false);

    EXPECT_EQ(screen.Row(12), c.line);
    EXPECT_LE(c.line.size(), 80u);
    // A line of exactly 80 characters must not spill over into the next row.
    EXPECT_EQ(screen.Row(13), "");
    EXPECT_EQ(player.savedSwaps, c.maxSaved);
  }
}

// Ten saved swaps and one new one allow 11; the eight made here leave 3.
TEST(SwapClubsTest, ManySwapsReuseTheirRowsAboveTheResultLine) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 1;
  game.state.settings.maxSavedSwaps = 10;
  PlayerRecord& player = AddPlayer(game, "Nordwind", SampleClubs(), 10);
  ScreenConsole screen;
  screen.Type("8\r");
  // Swapping 1 for 1 changes no club but still counts as a swap, so every club line reads the same
  // and only the rows matter.
  for (int k = 1; k <= 8; ++k) screen.Type("1\r1\r");

  SwapClubsTyped(game.state, screen, player, false, false);

  // Six swap rows (13..18) fit; swaps 7 and 8 start the rows again on a cleared block.
  const std::string clubLine = Cp437(" Schlägerwerte: 350 / 175 /  90 /  45 /  20 /   1 =43.9");
  EXPECT_EQ(screen.Row(13), clubLine);
  EXPECT_EQ(screen.Row(14), clubLine);
  EXPECT_EQ(screen.Row(15), " Alter Wert: 1, neuer Wert: 1");
  // In the first round swaps 4 to 6 wrote their club lines to rows 16 to 18, and the values of
  // swap 6 went to row 19. Without the clearing before swap 7 they would still stand here.
  for (int row = 16; row <= 19; ++row) EXPECT_EQ(screen.Row(row), "") << "row " << row;
  EXPECT_EQ(screen.Row(20), Cp437(" Neue Schläger: 350 / 175 /  90 /  45 /  20 /   1 =43.9"));
  EXPECT_EQ(screen.Row(21), "");
  EXPECT_EQ(player.savedSwaps, 3);
}

TEST(EnterNewClubSetTest, TakesSixValuesInAnyOrderAndShowsTheSortedSet) {
  Game game = MakeGame();
  // The old set is all ones, so the sorted set checked at the end can only come from the typed
  // values.
  PlayerRecord& player = AddPlayer(game, "Nordwind", MakeClubs({1, 1, 1, 1, 1, 1}));
  ScreenConsole screen;
  screen.Type("1\r20\r350\r45\r175\r90\r");

  DialogueSource dialogue(screen);
  EnterNewClubSet(game.state, screen, dialogue, 1, player, false);

  // The input row keeps the values in the order they were typed; only the stored set and the
  // result line are sorted.
  EXPECT_EQ(screen.Row(12), Cp437(" Neuer Schlägersatz: 1 - 20 - 350 - 45 - 175 - 90"));
  EXPECT_EQ(screen.Row(14), Cp437(" Neue Schläger: 350 / 175 /  90 /  45 /  20 /   1 =43.9"));
  EXPECT_EQ(player.clubs, SampleClubs());
}

}  // namespace
}  // namespace wibo::testing
