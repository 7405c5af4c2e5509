// A player's lines and result on the screen, by the game's mode, newcomers and unreached holes.
#include "evaluation/player_result.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "engine/club_set_evaluation.h"
#include "evaluation/dialogue_source.h"
#include "evaluation/evaluation_lines.h"
#include "evaluation/evaluation_test_support.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

// The strokes add up to 43. The text holds an umlaut, so tests pass it through Cp437 before
// comparing it with a screen row. The suggestion line below is plain ASCII and needs no
// conversion.
const char* const kResultLine =
    " Ergebnis:   4 +  2 +  4 +  4 +  5 +  7 +  5 +  4 +  2 +  6 = 43 Schläge";
const char* const kSuggestionLine = " Wechsel-Vorschlag: 90 --> 103   (neuer EW:    35.755)";

TEST(EvaluationLinesTest, PlayerLineAndClubLine) {
  Game game = MakeGame();
  PlayerRecord& player = AddPlayer(game, "Nordwind", SampleClubs());
  player.previousRankingPoints = 812.5L;  // an exact half goes to the even neighbour

  // The player line writes the clubs without padding and the expected value with three decimals.
  // The club line below pads each club to three places and rounds the same value to 43.9.
  EXPECT_EQ(FormatPlayerLine(game.state, player, 3),
            " 3.) [812] Nordwind  (350/175/90/45/20/1) =43.927)");
  EXPECT_EQ(FormatClubLine(game.state, Cp437(" Neue Schläger:"), player.clubs),
            Cp437(" Neue Schläger: 350 / 175 /  90 /  45 /  20 /   1 =43.9"));
}

// No key is typed here: a newcomer's set was settled at his entry, so scoring must finish without
// a question.
TEST(ScorePlayerTest, NewcomerInSwapModeIsScoredWithHisOwnSet) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 3;
  game.state.settings.maxSavedSwaps = 4;
  PlayerRecord& player = AddPlayer(game, "Neu", SampleClubs(), -1);
  ScreenConsole screen;

  DialogueSource dialogue(screen);
  ScorePlayer(game, screen, dialogue, 1, player, false, true);

  EXPECT_EQ(screen.Row(21), Cp437(kResultLine));
  const int strokes[] = {4, 2, 4, 4, 5, 7, 5, 4, 2, 6};
  for (int h = 1; h <= kHoleCount; ++h) EXPECT_EQ(player.holeStrokes[h], strokes[h - 1]) << h;
  EXPECT_EQ(player.totalStrokes, 43);
  EXPECT_EQ(player.expectedValue, EvaluateClubSet(game.state, SampleClubs(), kEvaluationCeiling));
  // He starts at -1 and the move's 3 swaps are added, which gives 2 and stays below the limit of
  // 4.
  EXPECT_EQ(player.savedSwaps, 2);
  EXPECT_EQ(game.table.participantCount, 1);
}

// Sums of even clubs are even, so an odd length stays out of reach however many strokes are tried.
// Such a hole counts 99 and the run goes on.
TEST(ScorePlayerTest, UnreachedHoleScoresNinetyNine) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 1;
  game.state.settings.maxSavedSwaps = 4;
  // Only even distances can be reached with even clubs; hole 1 has the odd length 151.
  PlayerRecord& player = AddPlayer(game, "Gerade", MakeClubs({350, 200, 100, 50, 20, 2}), -1);
  ScreenConsole screen;

  DialogueSource dialogue(screen);
  ScorePlayer(game, screen, dialogue, 1, player, false, true);

  EXPECT_EQ(player.holeStrokes[1], kNotReached);
  // Lengths that cannot be finished push the expected value up to the ceiling, where the
  // evaluation stops.
  EXPECT_EQ(player.expectedValue, kEvaluationCeiling);
  EXPECT_EQ(screen.At(0, 21, 14), " Ergebnis:  99");
  // Only a lower bound, 594, because the strokes on the four even holes are not pinned here.
  EXPECT_GE(player.totalStrokes, 6 * 99);  // six of the ten lengths are odd
}

// With the suggestion on row 10, the swap dialogue starts on row 11. The suggestion is computed
// for the old set, before any swap is typed.
TEST(ScorePlayerTest, SwapModeShowsTheSuggestionFirstAndTheSwapsOneRowLower) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 1;
  game.state.settings.maxSavedSwaps = 4;
  game.state.settings.offerSwapSuggestion = true;
  PlayerRecord& player = AddPlayer(game, "Nordwind", SampleClubs(), 0);
  ScreenConsole screen;
  // The answers in order: one swap, the club given up, its new value. They follow the suggestion,
  // so the new set must reach the suggested value, 35.755, shown as 35.8.
  screen.Type("1\r90\r103\r");

  DialogueSource dialogue(screen);
  ScorePlayer(game, screen, dialogue, 1, player, false, false);

  EXPECT_EQ(screen.Row(10), kSuggestionLine);
  EXPECT_EQ(screen.Row(11), Cp437(" Diesmal erlaubte Schlägerwechsel: 0 bis 1"));
  EXPECT_EQ(screen.Row(12), Cp437(" Wieviele Schläger sollen gewechselt werden ? 1"));
  EXPECT_EQ(screen.Row(14), Cp437(" Schlägerwerte: 350 / 175 /  90 /  45 /  20 /   1 =43.9"));
  EXPECT_EQ(screen.Row(15), " Alter Wert: 90, neuer Wert: 103");
  EXPECT_EQ(screen.Row(16), Cp437(" Neue Schläger: 350 / 175 / 103 /  45 /  20 /   1 =35.8"));
  EXPECT_EQ(player.clubs, MakeClubs({350, 175, 103, 45, 20, 1}));
  // The state keeps the table of the player's new set, not of a club line or the suggestion.
  StrokeTable own;
  EvaluateClubSetInto(game.state, player.clubs, kEvaluationCeiling, own);
  EXPECT_TRUE(game.state.strokeTable == own);
  EXPECT_EQ(player.expectedValue, EvaluateClubSet(game.state, player.clubs, kEvaluationCeiling));
  // He had 0 saved, gained 1 for this move and used it: 0 + 1 - 1 = 0.
  EXPECT_EQ(player.savedSwaps, 0);
}

// Zero swaps per move selects the mode in which a whole set is typed. The old set holds no 90, so
// a suggestion to change 90 can only come from the new set: the set has to be read before the
// search runs, although the suggestion stands above it on the screen.
TEST(ScorePlayerTest, SetModeAsksTheSetThenSuggestsForIt) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 0;
  game.state.settings.offerSwapSuggestion = true;
  PlayerRecord& player = AddPlayer(game, "Nordwind", MakeClubs({300, 250, 120, 80, 40, 10}), 3);
  ScreenConsole screen;
  // Typed out of order on purpose: row 12 keeps the order of typing, while row 14 and the stored
  // clubs are sorted from longest to shortest.
  screen.Type("1\r20\r350\r45\r175\r90\r");

  DialogueSource dialogue(screen);
  ScorePlayer(game, screen, dialogue, 1, player, false, false);

  EXPECT_EQ(screen.Row(10), kSuggestionLine);
  EXPECT_EQ(screen.Row(12), Cp437(" Neuer Schlägersatz: 1 - 20 - 350 - 45 - 175 - 90"));
  EXPECT_EQ(screen.Row(14), Cp437(" Neue Schläger: 350 / 175 /  90 /  45 /  20 /   1 =43.9"));
  EXPECT_EQ(screen.Row(21), Cp437(kResultLine));
  EXPECT_EQ(player.clubs, SampleClubs());  // the suggestion is only shown
  // Saved swaps play no part in this mode, so the count stays as it was.
  EXPECT_EQ(player.savedSwaps, 3);
}

// Row 12, where a present player's set would be asked, stays empty. His -1 also stays, whereas the
// swap mode would have added the move's swaps to it.
TEST(ScorePlayerTest, SetModeNewcomerIsNotAskedForASet) {
  Game game = MakeGame();
  game.state.settings.swapsPerMove = 0;
  PlayerRecord& player = AddPlayer(game, "Neu", SampleClubs(), -1);
  ScreenConsole screen;

  DialogueSource dialogue(screen);
  ScorePlayer(game, screen, dialogue, 1, player, false, true);

  EXPECT_EQ(screen.Row(12), "");
  EXPECT_EQ(screen.Row(21), Cp437(kResultLine));
  EXPECT_EQ(player.savedSwaps, -1);
}

}  // namespace
}  // namespace wibo::testing
