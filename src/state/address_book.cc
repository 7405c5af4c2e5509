// Looking up and changing the addresses of a game's players by their names.
#include "state/address_book.h"

#include <algorithm>

namespace wibo {
namespace {

// Takes the book's vector as non-const, because SetAddress writes through the iterator or erases
// with it; it is end() when the name has no entry.
auto EntryOf(std::vector<PlayerAddress>& players, std::string_view playerName) {
  return std::find_if(players.begin(), players.end(),
                      [&](const PlayerAddress& entry) { return entry.playerName == playerName; });
}

}  // namespace

// The pointer leads into the book itself, so a later SetAddress that adds or removes an entry can
// leave it dangling.
const std::string* AddressOf(const AddressBook& book, std::string_view playerName) {
  for (const PlayerAddress& entry : book.players) {
    if (entry.playerName == playerName) return &entry.address;
  }
  return nullptr;
}

void SetAddress(AddressBook& book, std::string_view playerName, std::string address) {
  const auto entry = EntryOf(book.players, playerName);
  // Removing the address of a name that has none changes nothing.
  if (address.empty()) {
    if (entry != book.players.end()) book.players.erase(entry);
  } else if (entry != book.players.end()) {
    entry->address = std::move(address);
  } else {
    // Reached when the search found no entry, which keeps the names unique; a new name goes to the
    // end, and the file lists the entries in that order.
    book.players.push_back({std::string(playerName), std::move(address)});
  }
}

bool IsEmpty(const AddressBook& book) {
  return book.masterAddress.empty() && book.submissionCommand.empty() && book.players.empty();
}

}  // namespace wibo
