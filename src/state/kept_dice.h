#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/game.h"

namespace wibo {

/// The dice of a run that an undo took back: the hole lengths it rolled and the bases it drew
/// for the next tournament. The next run of the same tournament uses them instead of rolling,
/// so a correction changes only what the corrected answers reach.
struct KeptDice {
  HoleValues holeLengths;
  HoleBases nextHoleBases;
};

/// fileBaseName + ".WRF".
std::string KeptDiceFileName(const std::string& fileBaseName);

/// The file's bytes (CP437 text, CR LF): the dice, and the tournament they belong to, which is
/// named by lines 2 to 13 of `tournamentFile` (number, name and bases; the settings behind them
/// may change in between).
std::string FormatKeptDice(const std::string& fileBaseName, std::string_view tournamentFile,
                           const KeptDice& dice);

/// The dice a file holds, when it is whole and belongs to the game `fileBaseName` and to the
/// tournament of `tournamentFile` (whose bases are `bases`): every length a roll of its hole's
/// dice on its base, every next base in 150..350. Nothing otherwise.
std::optional<KeptDice> ParseKeptDice(std::string_view contents, const std::string& fileBaseName,
                                      std::string_view tournamentFile, const HoleBases& bases);

}  // namespace wibo
