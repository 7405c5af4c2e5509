// The players' addresses following the table: the save's selection and a rename.
#include "state/player_addresses.h"

#include <string>

#include "state/player_names.h"

namespace wibo {

AddressBook AddressesOfTable(const AddressBook& book, const PlayerTable& table) {
  AddressBook kept{book.masterAddress, book.submissionCommand, {}};
  for (int i = 1; i <= table.playerCount; ++i) {
    const std::string& name = table.players[i].name;
    const std::string* address = AddressOf(book, name);
    // Players can share a name: the entry is set at the first of them, and later ones find it in
    // `kept`.
    if (address != nullptr && AddressOf(kept, name) == nullptr) SetAddress(kept, name, *address);
  }
  return kept;
}

void FollowRename(AddressBook& book, const PlayerTable& table, std::string_view oldName,
                  std::string_view newName) {
  const std::string* address = AddressOf(book, oldName);
  // The table already holds the new name, so a match on the old one is another player and nobody
  // needs excepting.
  if (address == nullptr || oldName == newName || NameIsTaken(table, oldName, nullptr)) return;
  // Copied first, as `address` may not outlast the change to the old entry.
  std::string moved = *address;
  SetAddress(book, oldName, "");
  if (AddressOf(book, newName) == nullptr) SetAddress(book, newName, std::move(moved));
}

}  // namespace wibo
