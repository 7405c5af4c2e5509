// The players' addresses following renames of the table.
#include "state/player_addresses.h"

#include <gtest/gtest.h>

namespace wibo::testing {
namespace {

PlayerTable TableOf(std::initializer_list<const char*> names) {
  PlayerTable table;
  for (const char* name : names) table.players[++table.playerCount].name = name;
  return table;
}

TEST(PlayerAddressesTest, ARenameTakesTheAddressAlongUnlessTheOldNameStaysOrTheNewHasOne) {
  static const struct {
    std::initializer_list<const char*> namesAfter;  // the table once Anna is renamed to Berta
    std::vector<PlayerAddress> before;
    std::vector<PlayerAddress> after;
  } kCases[] = {
      {{"Berta", "Carl"}, {{"Anna", "a@x.org"}}, {{"Berta", "a@x.org"}}},
      // Another Anna keeps the name and so the address.
      {{"Berta", "Anna"}, {{"Anna", "a@x.org"}}, {{"Anna", "a@x.org"}}},
      // Berta had one already: the renamed player shares it, his own goes.
      {{"Berta", "Berta"}, {{"Anna", "a@x.org"}, {"Berta", "b@x.org"}}, {{"Berta", "b@x.org"}}},
      {{"Berta", "Carl"}, {{"Carl", "c@x.org"}}, {{"Carl", "c@x.org"}}},
  };
  for (const auto& c : kCases) {
    AddressBook book{"m@x.org", "", c.before};
    FollowRename(book, TableOf(c.namesAfter), "Anna", "Berta");
    EXPECT_EQ(book.players, c.after);
    EXPECT_EQ(book.masterAddress, "m@x.org");
  }
}

TEST(PlayerAddressesTest, AnEmptyAddressClearsTheEntry) {
  AddressBook book;
  SetAddress(book, "Anna", "a@x.org");
  SetAddress(book, "Anna", "b@x.org");
  ASSERT_NE(AddressOf(book, "Anna"), nullptr);
  EXPECT_EQ(*AddressOf(book, "Anna"), "b@x.org");
  EXPECT_EQ(book.players.size(), 1u);
  SetAddress(book, "Anna", "");
  EXPECT_TRUE(IsEmpty(book));
}

}  // namespace
}  // namespace wibo::testing
