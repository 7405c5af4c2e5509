// The mail addresses of a game: the game master's own, his submission command, each player's.
#pragma once

#include <string>
#include <vector>

namespace wibo {

/// One player's address; the player is named as in the player file.
struct PlayerAddress {
  std::string playerName;  ///< CP437, as PlayerRecord::name.
  std::string address;     ///< UTF-8, an RFC 5322 address.
  bool operator==(const PlayerAddress&) const = default;
};

/// What the game's address file holds. Empty for a game without one.
struct AddressBook {
  std::string masterAddress;      ///< UTF-8; the sender of every mail. Empty: none set.
  std::string submissionCommand;  ///< UTF-8; empty: "sendmail -t -i" found on the PATH.
  std::vector<PlayerAddress> players;
  bool operator==(const AddressBook&) const = default;
};

}  // namespace wibo
