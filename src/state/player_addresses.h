// The addresses of a game's players kept in step with its table: renames, removals, the save.
#pragma once

#include <string_view>

#include "state/address_book.h"
#include "state/game.h"

namespace wibo {

/// The book as the game keeps it: the game master's lines, and the entry of each name a player
/// of `table` has, in the table's order. The entries of names no player has any more (a player
/// removed, one who left after his 10th NMR in a row, a newcomer who never joined) go.
AddressBook AddressesOfTable(const AddressBook& book, const PlayerTable& table);

/// A player of `table` (already renamed there) was renamed from `oldName` to `newName`: the
/// address of the old name goes with him, unless another player still has the old name (it stays
/// theirs) or the new name has an address already (he shares that one).
void FollowRename(AddressBook& book, const PlayerTable& table, std::string_view oldName,
                  std::string_view newName);

}  // namespace wibo
