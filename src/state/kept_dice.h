// The dice file of a run (NAME.WRF, and the same format for the dice of a run not yet saved):
// the hole lengths it rolled, the bases it drew, the tournament they belong to, a checksum.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/game.h"

namespace wibo {

/// The dice of one run: the hole lengths it rolled and, once it has drawn them, the bases of the
/// next tournament. A later run of the same tournament (after an undo, or after a run broken
/// off before its save) uses them instead of rolling, so results once shown cannot be rolled
/// again and a correction changes only what the corrected answers reach.
struct KeptDice {
  HoleValues holeLengths;
  /// Missing in the dice of a run broken off before it drew them.
  std::optional<HoleBases> nextHoleBases;
};

/// fileBaseName + ".WRF": the dice of the run that wrote the game's generation.
std::string KeptDiceFileName(const std::string& fileBaseName);

/// fileBaseName + ".WRF.offen": the dice of a run from their roll until its save.
std::string PendingDiceFileName(const std::string& fileBaseName);

/// The file's bytes (CP437 text, CR LF): the dice, the tournament they belong to (its number,
/// name and bases as read from `tournamentFile`, which the run has loaded, whatever the settings
/// behind them or the file's line ends), and a checksum of everything before it, so that a file
/// changed by hand is noticed.
std::string FormatKeptDice(const std::string& fileBaseName, std::string_view tournamentFile,
                           const KeptDice& dice);

/// What a dice file is to the run of the tournament file `tournamentFile`.
enum class DiceFileFit {
  /// The dice of this game and tournament, every length a roll of its hole's dice on `bases`,
  /// every next base one that can be drawn.
  kThisTournament,
  /// Whole, but of another tournament or game (or written by an older version).
  kOtherTournament,
  /// Its checksum does not match, or it is no dice file at all: it cannot be trusted.
  kDamaged,
};

struct ParsedDice {
  DiceFileFit fit = DiceFileFit::kDamaged;
  /// Only with kThisTournament.
  KeptDice dice;
};

/// Reads a dice file for the game `fileBaseName` and the tournament of `tournamentFile`
/// (whose bases are `bases`).
ParsedDice ParseKeptDice(std::string_view contents, const std::string& fileBaseName,
                         std::string_view tournamentFile, const HoleBases& bases);

}  // namespace wibo
