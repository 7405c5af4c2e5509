// The dice: draws rejected and mapped, a seeded source in range, and the hole lengths rolled.
#include "engine/dice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/run_end.h"
#include "engine/scripted_random.h"
#include "support/random_seed.h"

namespace wibo {
namespace {

using ::wibo::testing::ScriptedRandom;

// Feeds the dice scripted draws to fix which are rejected, which face the others give and how many
// are consumed, then checks a seeded source and the hole lengths built from base plus dice. The
// scripted source counts its calls, which shows that no draw is skipped or wasted.
TEST(RollDieTest, RejectsTheTopDrawsAndMapsTheRest) {
  struct Case {
    const char* name;
    int faces;
    std::vector<int> draws;
    int expected;
    std::size_t calls;
  };
  // The expected faces follow from a cutoff, the largest multiple of the faces up to 32767. For
  // 201 faces it is 163 x 201 = 32763, so 32762 is accepted and gives 32762 % 201 + 1 = 201.
  const Case cases[] = {
      {"one face", 1, {12345}, 1, 1},
      {"one face, 32767 rejected", 1, {32767, 32766}, 1, 2},
      {"two faces, even", 2, {0}, 1, 1},
      {"two faces, odd", 2, {32765}, 2, 1},
      {"two faces, top two rejected", 2, {32767, 32766, 7}, 2, 3},
      {"three faces, top two rejected", 3, {32767, 32766, 32765}, 3, 3},
      {"seven faces divide 32767, which is still rejected", 7, {32767, 32766}, 7, 2},
      {"six faces, top rejected", 6, {32766, 32765}, 6, 2},
      {"201 faces, from 32763 rejected", 201, {32763, 32562}, 1, 2},
      {"201 faces, highest accepted draw", 201, {32762}, 201, 1},
  };
  for (const Case& c : cases) {
    ScriptedRandom random(c.draws, -1);
    EXPECT_EQ(RollDie(random, c.faces), c.expected) << c.name;
    EXPECT_EQ(random.calls(), c.calls) << c.name;
  }
}

TEST(RollDieTest, SeededSourceStaysInRange) {
  const testing::RandomSeed seed(1);
  auto random = MakeSeededRandom(seed.value());
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 6000; ++i) {
    const int draw = random->Next();
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, 32767);
    const int face = RollDie(*random, 6);
    ASSERT_GE(face, 1);
    ASSERT_LE(face, 6);
    ++seen[face];
  }
  // 6000 rolls give about 1000 for each face; 800 leaves wide room for chance.
  for (int face = 1; face <= 6; ++face) EXPECT_GT(seen[face], 800) << "face " << face;
}

TEST(RollHoleLengthsTest, LengthsSpanTheDiceRanges) {
  Game game;
  InitGameState(game);
  for (int h = 1; h <= 10; ++h) game.state.holeBases[h] = 350;
  game.state.holeBases[1] = 150;
  // All draws 0: every die shows 1. All draws just below the limit: every die its top face.
  ScriptedRandom low({}, 0);
  RollHoleLengths(game.state, low);
  // Five holes roll one die, three roll two and two roll three: 5 + 6 + 6 = 17 draws.
  EXPECT_EQ(low.calls(), 17u);
  const int lowest[] = {151, 351, 351, 351, 351, 352, 352, 352, 353, 353};
  for (int h = 1; h <= 10; ++h) EXPECT_EQ(game.state.holeLengths[h], lowest[h - 1]) << "hole " << h;

  // 32759 is one below a multiple of 2, 3, 4, 5 and 6 (32760 = lcm 60 x 546).
  ScriptedRandom high({}, 32759);
  // The fill repeats forever, so a draw rejected for one of these dice would keep its roll from
  // ending.
  RollHoleLengths(game.state, high);
  const int highest[] = {152, 353, 354, 355, 356, 354, 356, 358, 356, 359};
  for (int h = 1; h <= 10; ++h) {
    EXPECT_EQ(game.state.holeLengths[h], highest[h - 1]) << "hole " << h;
  }
  EXPECT_EQ(game.state.holeBases[10], 350) << "bases stay";
}

TEST(RollHoleLengthsTest, OverflowingLengthIsFatal) {
  Game game;
  InitGameState(game);
  // Even the lowest roll gives 32768, one more than a signed 16-bit value can hold.
  game.state.holeBases[4] = 32767;
  ScriptedRandom random({}, 0);
  EXPECT_THROW(RollHoleLengths(game.state, random), FatalError);
}

}  // namespace
}  // namespace wibo
