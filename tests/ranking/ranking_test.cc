// The ranking: points from shared places and full histories, the tolerance, the sort, dropouts.
#include "ranking/ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ranking/placing.h"

namespace wibo::testing {
namespace {

// Checks how places become ranking points, how points become an order, and how players with too
// many NMRs leave the table. The fixture holds one game, initialised before each of its tests;
// helpers append records and fill their place slots, of which slot 10 is the current tournament.
// Over a tournament the calls follow a fixed order: points before it, shift of the history, new
// places in slot 10, points after it. The tests of the comparison and of plain dropouts need no
// game and build their own data.
class RankingTest : public ::testing::Test {
 protected:
  void SetUp() override { InitGameState(game_); }

  // Resets the record first, because a test may set playerCount back to 0 and use the positions
  // again. The reference names a position, not a player: after a sort another record may stand
  // there.
  PlayerRecord& Add(const std::string& name) {
    PlayerRecord& record = game_.table.players[++game_.table.playerCount];
    record = PlayerRecord{};
    record.name = name;
    return record;
  }

  // An unshared place has the same number in `from` and `to`.
  static void SetPlace(PlayerRecord& record, int slot, int from, int to) {
    record.placeFrom[slot] = static_cast<int16_t>(from);
    record.placeTo[slot] = static_cast<int16_t>(to);
  }

  std::string Order() const {
    std::string order;
    for (int i = 1; i <= game_.table.playerCount; ++i) order += game_.table.players[i].name;
    return order;
  }

  Game game_;
};

TEST_F(RankingTest, PointsBeforeAndAfterATournamentWithASharedPlace) {
  PlayerRecord& player = Add("A");
  SetPlace(player, 10, 1, 1);
  PlayerRecord& never = Add("Z");

  // With true the points go to previousRankingPoints; the later call with false fills
  // rankingPoints and tournamentPoints and leaves the earlier value alone.
  ComputeRankingPoints(game_, true);
  EXPECT_NEAR(player.previousRankingPoints, 10000 / 3.5L, 1e-9L);
  EXPECT_EQ(never.previousRankingPoints, 0);

  // Must come before the new place is set, or the result in slot 10 would be overwritten without
  // having reached slot 9.
  ShiftPlaceHistory(game_.table);
  EXPECT_EQ(player.placeFrom[9], 1);
  EXPECT_EQ(player.placeTo[9], 1);
  EXPECT_EQ(player.placeFrom[10], 1) << "slot 10 keeps its contents until the placing";

  SetPlace(player, 10, 2, 3);
  ComputeRankingPoints(game_, false);
  // A place p is worth 10000 / (p + 2.5), and a shared range the mean of its places: 2222.22 for
  // place 2 and 1818.18 for place 3 give 2020.20.
  const Real shared = (1 / 4.5L + 1 / 5.5L) / 2;
  // The old place 1 now counts with the weight 0.98 of slot 9, so the sum is 2800 + 2020.20 =
  // 4820.20.
  EXPECT_NEAR(player.rankingPoints, 10000 * (0.98L / 3.5L + shared), 1e-9L);
  EXPECT_EQ(player.tournamentPoints, 2020);  // 2020.20...
  EXPECT_NEAR(player.previousRankingPoints, 10000 / 3.5L, 1e-9L) << "kept from the first call";
  EXPECT_EQ(never.rankingPoints, 0);
  EXPECT_EQ(never.tournamentPoints, 0);
}

TEST_F(RankingTest, TournamentPointsAndFullHistories) {
  struct Case {
    const char* label;
    int from, to;
    int tournamentPoints;
  };
  // Tournament points are rounded, not cut: places 1 to 2 give 2539.68 and so 2540. The backward
  // range 3 to 2 takes place 3 alone, 10000 / 5.5 = 1818.18.
  const std::vector<Case> cases = {
      {"place 1", 1, 1, 2857},        // 2857.14
      {"place 2", 2, 2, 2222},        // 2222.22
      {"place 10", 10, 10, 800},      // exactly 800
      {"places 1 to 2", 1, 2, 2540},  // 2539.68
      {"a range given backwards counts as its first place", 3, 2, 1818},
  };
  for (const Case& c : cases) {
    PlayerRecord player;
    SetPlace(player, 10, c.from, c.to);
    ComputePlayerPoints(game_.state, player, false);
    EXPECT_EQ(player.tournamentPoints, c.tournamentPoints) << c.label;
    // Slot 10 has the weight 1 and the other slots are empty, so the two values differ by the
    // rounding alone.
    EXPECT_NEAR(player.rankingPoints, player.tournamentPoints, 0.5L) << c.label;
  }

  PlayerRecord champion;
  // Place 1 in all ten slots adds up the weights, which come to 6.70, or about 19142.86 points.
  for (int k = 1; k <= 10; ++k) SetPlace(champion, k, 1, 1);
  ComputePlayerPoints(game_.state, champion, false);
  EXPECT_NEAR(champion.rankingPoints, 6.70L * 10000 / 3.5L, 1e-9L);
}

TEST(RankingPointsCompareTest, DifferencesBelowTheToleranceAreEqual) {
  struct Case {
    Real a, b;
    bool equal, greater;
  };
  // The pairs enclose the tolerance: a difference of 5e-7 still counts as equal, 2e-6 does not.
  // Each is tried in both directions, as the smaller value must be neither equal nor greater.
  const std::vector<Case> cases = {
      {2000, 2000, true, false},          {2000 + 5e-7L, 2000, true, false},
      {2000, 2000 + 5e-7L, true, false},  {2000 + 2e-6L, 2000, false, true},
      {2000, 2000 + 2e-6L, false, false}, {2001, 2000, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RankingPointsEqual(c.a, c.b), c.equal) << c.a - c.b;
    EXPECT_EQ(RankingPointsGreater(c.a, c.b), c.greater) << c.a - c.b;
  }
}

TEST_F(RankingTest, SortPutsHighestFirstAndNumbersThePlaces) {
  // The records are added out of order, so an untouched table would read "CAB".
  Add("C").rankingPoints = 1000;
  Add("A").rankingPoints = 3000;
  Add("B").rankingPoints = 2000;
  SortByRankingPoints(game_.table);
  EXPECT_EQ(Order(), "ABC");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(game_.table.players[i].rankingPlace, i) << i;
}

// Place 1 in slots 1 and 5 weighs 0.10 + 0.70, place 1 in slot 6 weighs 0.80: equal in exact
// arithmetic, but the first sum comes out a few units of the last digit higher. Whichever record
// comes first in the table must be ranked first, in both table orders.
TEST_F(RankingTest, PointsEqualOnlyInExactArithmeticKeepTheTableOrder) {
  for (bool splitFirst : {true, false}) {
    // Empties the table for the second pass; Add resets the records that are used again.
    game_.table.playerCount = 0;
    // H stands first with fewer points, so the sort meets X and Y only after an exchange.
    Add("H").rankingPoints = 100;
    PlayerRecord& first = Add("X");
    PlayerRecord& second = Add("Y");
    // The split record has the slightly higher sum. When it stands second, a plain comparison
    // would rank Y before X, and this pass would fail.
    PlayerRecord& split = splitFirst ? first : second;
    PlayerRecord& single = splitFirst ? second : first;
    SetPlace(split, 1, 1, 1);
    SetPlace(split, 5, 1, 1);
    SetPlace(single, 6, 1, 1);
    ComputePlayerPoints(game_.state, split, false);
    ComputePlayerPoints(game_.state, single, false);
    const std::string label = splitFirst ? "slots 1+5 first" : "slot 6 first";
    // The order below says something about ties only if the two sums count as equal, so the test
    // stops here otherwise.
    ASSERT_TRUE(RankingPointsEqual(split.rankingPoints, single.rankingPoints)) << label;
    SortByRankingPoints(game_.table);
    // The sort first exchanges H with X, then H with Y, so the tied records end up in the order
    // they had before.
    EXPECT_EQ(Order(), "XYH") << label;
    EXPECT_EQ(game_.table.players[1].rankingPlace, 1) << label;
    EXPECT_EQ(game_.table.players[2].rankingPlace, 2) << label;
  }
}

TEST(RemoveDropoutsTest, DropoutsAreRemovedAndNamedTheLastRecordFillingTheGap) {
  struct Case {
    const char* label;
    std::vector<int> nmrCounts;  // of the players A, B, C, ...
    std::string order;
    std::vector<std::string> removed;
  };
  // The limit lies at 10 NMRs: 9 stays, while 10 and 12 go. In the middle case C moves into B's
  // position.
  const std::vector<Case> cases = {
      {"nobody", {0, 9, 3}, "ABC", {}},
      {"one in the middle", {0, 10, 3}, "AC", {"B"}},
      // D goes first; then C, the last record left, fills A's gap.
      {"first and last", {10, 1, 2, 12}, "CB", {"D", "A"}},
  };
  for (const Case& c : cases) {
    PlayerTable table;
    for (std::size_t i = 0; i < c.nmrCounts.size(); ++i) {
      PlayerRecord& record = table.players[++table.playerCount];
      record.name = std::string(1, static_cast<char>('A' + i));
      record.nmrCount = static_cast<int16_t>(c.nmrCounts[i]);
    }
    // The names come in the order of removal, from the end of the table to its start, hence D
    // before A.
    EXPECT_EQ(RemoveDropouts(table), c.removed) << c.label;
    std::string order;
    for (int i = 1; i <= table.playerCount; ++i) order += table.players[i].name;
    EXPECT_EQ(order, c.order) << c.label;
  }
}

// With ten or more saving moves allowed a player can reach ten NMRs as a participant. He leaves
// the game; the others keep their placing order and are placed again without him.
TEST_F(RankingTest, ADropoutWithAResultLeavesTheParticipantsInOrder) {
  PlayerTable& table = game_.table;
  const std::vector<int> totals = {20, 22, 22, 25};
  for (int i = 0; i < 4; ++i) {
    PlayerRecord& record = Add(std::string(1, static_cast<char>('A' + i)));
    record.totalStrokes = static_cast<int16_t>(totals[i]);
    record.expectedRank = static_cast<int16_t>(i + 1);
  }
  // N has no result and stands behind the four participants, so he must stay last after the
  // removal.
  Add("N").totalStrokes = kNoResultStrokes;
  table.players[5].expectedRank = 5;
  table.participantCount = 4;
  // Gives B and C the shared places 2 to 3 first, so the test can tell whether C is placed anew
  // once B is gone.
  AssignPlaces(table);
  table.players[2].nmrCount = 10;

  EXPECT_EQ(RemoveDropouts(table), std::vector<std::string>{"B"});

  // Filling the gap with the last record would give "ANCD" and put N among the participants.
  EXPECT_EQ(Order(), "ACDN");
  EXPECT_EQ(table.participantCount, 3);
  // C no longer shares and holds place 2 alone; D moves up from 4 to 3.
  const std::vector<std::pair<int, int>> places = {{1, 1}, {2, 2}, {3, 3}};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(table.players[i].placeFrom[10], places[i - 1].first) << table.players[i].name;
    EXPECT_EQ(table.players[i].placeTo[10], places[i - 1].second) << table.players[i].name;
  }
  // B's expected rank 2 is closed up, so the ranks left over, 1, 3, 4 and 5, become 1 to 4.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(table.players[i].expectedRank, i) << i;
}

}  // namespace
}  // namespace wibo::testing
