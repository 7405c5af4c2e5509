// The places of a tournament: the sorts, their ties, shared places and expected ranks.
#include "ranking/placing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wibo::testing {
namespace {

// Checks the exchange of records, the two sorts and the sharing of places on small tables built by
// hand. Entry lists become tables whose records start at position 1, the functions under test
// rearrange or fill them, and the record names joined in table order show the result. Sorting and
// placing are tested separately, so the placing cases must list their totals in ascending order
// themselves.
struct Entry {
  std::string name;
  int totalStrokes;
  int expectedValue;
};

// The count is raised before it is used as an index, so the first entry lands in players[1]. The
// number of participants is given separately because entries can include players without a result.
PlayerTable MakeTable(const std::vector<Entry>& entries, int participantCount) {
  PlayerTable table;
  for (const Entry& entry : entries) {
    PlayerRecord& record = table.players[++table.playerCount];
    record.name = entry.name;
    record.totalStrokes = static_cast<int16_t>(entry.totalStrokes);
    record.expectedValue = entry.expectedValue;
  }
  table.participantCount = static_cast<int16_t>(participantCount);
  return table;
}

// The joined names tell the positions apart when each name is a single letter.
std::string Order(const PlayerTable& table) {
  std::string order;
  for (int i = 1; i <= table.playerCount; ++i) order += table.players[i].name;
  return order;
}

TEST(ExchangeRecordsTest, ExchangesWholeRecordsAndLeavesASelfExchangeAlone) {
  PlayerTable table = MakeTable({{"P", 27, 100}, {"Q", 25, 200}}, 2);
  // These two fields are no sort keys; they show that the exchange moves the complete record.
  table.players[1].placeFrom[3] = 4;
  table.players[1].rankingPoints = 1.5L;
  ExchangeRecords(table, 1, 2);
  EXPECT_EQ(Order(table), "QP");
  EXPECT_EQ(table.players[2].placeFrom[3], 4);
  EXPECT_EQ(table.players[2].rankingPoints, 1.5L);
  ExchangeRecords(table, 2, 2);
  EXPECT_EQ(table.players[2].name, "P");
  EXPECT_EQ(table.players[2].expectedValue, 100);
}

// The selection sort is not stable: the first exchange can carry a record behind another with
// the same key, and the reports show the order it leaves.
TEST(SortTest, TieOrderIsTheSelectionSortsOrder) {
  PlayerTable table = MakeTable({{"P", 27, 100}, {"Q", 27, 200}, {"R", 25, 300}}, 3);
  SortByExpectedValue(table);
  EXPECT_EQ(Order(table), "PQR");
  // R with 25 changes places with P at the front, which puts P behind Q although both have 27. The
  // expected ranks travel with their records, so R still carries 3.
  SortByTotalStrokes(table);
  EXPECT_EQ(Order(table), "RQP");
  EXPECT_EQ(table.players[1].expectedRank, 3);
  EXPECT_EQ(table.players[2].expectedRank, 2);
  EXPECT_EQ(table.players[3].expectedRank, 1);
}

TEST(SortTest, ExpectedRankNumbersParticipantsFirstThenThePlayersWithoutResult) {
  PlayerTable table = MakeTable({{"N", kNoResultStrokes, 200000},
                                 {"A", 30, 90000},
                                 {"M", kNoResultStrokes, 200000},
                                 {"B", 28, 80000}},
                                2);
  // B has the lowest value and changes places with N, giving B, A, M, N; the remaining values are
  // then already in ascending order.
  SortByExpectedValue(table);
  // The first exchange carries N behind M, his equal.
  EXPECT_EQ(Order(table), "BAMN");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(table.players[i].expectedRank, i) << "position " << i;
  // The players without a result must also sort behind the totals 28 and 30, so nothing moves.
  SortByTotalStrokes(table);
  EXPECT_EQ(Order(table), "BAMN");
}

TEST(AssignPlacesTest, EqualTotalsShareTheRangeOfPlacesTheyOccupy) {
  struct Case {
    const char* label;
    std::vector<int> totals;
    std::vector<std::pair<int, int>> places;
  };
  const std::vector<Case> cases = {
      {"mixed", {25, 27, 27, 30}, {{1, 1}, {2, 3}, {2, 3}, {4, 4}}},
      {"all equal", {40, 40, 40}, {{1, 3}, {1, 3}, {1, 3}}},
      {"single", {33}, {{1, 1}}},
      {"tie at the end", {20, 21, 21}, {{1, 1}, {2, 3}, {2, 3}}},
  };
  for (const Case& c : cases) {
    std::vector<Entry> entries;
    for (int total : c.totals) entries.push_back({"x", total, 0});
    // Stands behind the participants and is not counted in participantCount, so the placing must
    // stop before this record.
    entries.push_back({"absent", kNoResultStrokes, 999999});
    PlayerTable table = MakeTable(entries, static_cast<int>(c.totals.size()));
    AssignPlaces(table);
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      const PlayerRecord& record = table.players[static_cast<int>(i) + 1];
      // With totals 25, 27, 27, 30 the two 27s occupy places 2 and 3, so both records get the
      // range 2 to 3 and the next one gets 4.
      EXPECT_EQ(record.placeFrom[10], c.places[i].first) << c.label << ", record " << i + 1;
      EXPECT_EQ(record.placeTo[10], c.places[i].second) << c.label << ", record " << i + 1;
    }
    const PlayerRecord& absent = table.players[table.playerCount];
    EXPECT_EQ(absent.placeFrom[10], 0) << c.label << ", absent player";
    EXPECT_EQ(absent.placeTo[10], 0) << c.label << ", absent player";
  }
}

TEST(AssignPlacesTest, WritesNoPlaceWithoutParticipants) {
  PlayerTable table = MakeTable({{"A", kNoResultStrokes, 999999}}, 0);
  // Values other than 0 reveal a placing that clears the slot as well as one that fills it.
  table.players[1].placeFrom[10] = 7;  // left over from the loaded history
  table.players[1].placeTo[10] = 8;
  AssignPlaces(table);
  EXPECT_EQ(table.players[1].placeFrom[10], 7);
  EXPECT_EQ(table.players[1].placeTo[10], 8);
}

}  // namespace
}  // namespace wibo::testing
