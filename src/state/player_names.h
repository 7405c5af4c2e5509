// The rules of a player's name, wherever one is entered.
#pragma once

#include <string_view>

#include "state/game.h"

namespace wibo {

/// The rules of a player's name, wherever one is entered (a newcomer, a rename).

/// A name of blanks only (or none) names nobody.
bool IsBlankName(std::string_view name);

/// True when a player of the table other than `except` (none: nullptr) has `name` byte for byte,
/// as names are stored (cut to kMaxPlayerNameLength).
bool NameIsTaken(const PlayerTable& table, std::string_view name, const PlayerRecord* except);

}  // namespace wibo
