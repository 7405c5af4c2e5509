// The checks of a player's name.
#include "state/player_names.h"

namespace wibo {

bool IsBlankName(std::string_view name) {
  // Only the space counts as blank; a tab makes a name.
  return name.find_first_not_of(' ') == std::string_view::npos;
}

bool NameIsTaken(const PlayerTable& table, std::string_view name, const PlayerRecord* except) {
  for (int i = 1; i <= table.playerCount; ++i) {
    const PlayerRecord& other = table.players[i];
    // Compared by address: `except` must point into `table`, since a copy would match its own
    // record.
    if (&other != except && other.name == name) return true;
  }
  return false;
}

}  // namespace wibo
