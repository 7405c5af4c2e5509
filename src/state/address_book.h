// The mail addresses of a game: the game master's own, his submission command, each player's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wibo {

/// One player's address; the player is named as in the player file. An address belongs to the
/// name: players who share a name share it.
struct PlayerAddress {
  std::string playerName;  ///< CP437, as PlayerRecord::name.
  std::string address;     ///< UTF-8, an RFC 5322 address, bare (as "anna@example.org").
  bool operator==(const PlayerAddress&) const = default;
};

/// What the game's address file holds. Empty for a game without one.
struct AddressBook {
  std::string masterAddress;      ///< UTF-8; the sender of every mail. Empty: none set.
  std::string submissionCommand;  ///< UTF-8; empty: "sendmail -t -i" found on the PATH.
  /// At most one entry per name.
  std::vector<PlayerAddress> players;
  bool operator==(const AddressBook&) const = default;
};

/// The address kept for the players named `playerName` (CP437); nullptr when there is none.
const std::string* AddressOf(const AddressBook& book, std::string_view playerName);

/// Keeps `address` (UTF-8) for the name `playerName`, in place of its old one; an empty address
/// removes the name's entry.
void SetAddress(AddressBook& book, std::string_view playerName, std::string address);

/// True when the book holds nothing that needs the address file.
bool IsEmpty(const AddressBook& book);

}  // namespace wibo
