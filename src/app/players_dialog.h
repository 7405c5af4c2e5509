// wibo --players: the game master renames or removes players between runs.
#pragma once

#include <optional>
#include <string>

#include "base/console.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// wibo --players: lists the players in ranking order (with their mail addresses, when any has
/// one) and lets the game master rename one (by the rules of a newcomer's name), set or clear
/// his address, or remove one (as if he had left the game after 10 NMRs in a row), and at entry
/// 0 set his own address and the submission command, as often as he likes; the changes are saved
/// after a last question as a generation of their own. Nothing is saved without that J. A build
/// without the mail library says so at an address.
void ChangePlayers(Game& game, Console& console, FileSystem& files,
                   const std::optional<std::string>& gameName);

}  // namespace wibo
