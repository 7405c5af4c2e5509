// Where a game's dice wait between runs: the dice of a run written at its roll, and the dice
// that a run finds kept for its tournament.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/file_system.h"
#include "state/kept_dice.h"

namespace wibo {

/// Writes the dice of the run under way as PendingDiceFileName, durably (the file and the
/// folder synced) when this returns, in place of any earlier such file. Outside any change: a
/// file of its own name, never taken for a half-done change, that the next run of the
/// tournament of `tournamentFile` uses when this one is broken off before its save. Only while
/// `lock` (the game's, held by this run) is in place; otherwise FatalError, nothing written.
void KeepPendingDice(FileSystem& files, FileLock& lock, const std::string& baseName,
                     std::string_view tournamentFile, const KeptDice& dice);

/// Where the dice that a run uses come from.
enum class KeptDiceSource {
  /// A run of this tournament broken off before its save (PendingDiceFileName).
  kBrokenOffRun,
  /// The run that an undo took back (KeptDiceFileName).
  kRunTakenBack,
};

struct FoundDice {
  KeptDiceSource source = KeptDiceSource::kBrokenOffRun;
  KeptDice dice;
};

/// What a run of the tournament of `tournamentFile` (whose bases are `bases`) finds of dice.
struct DiceFound {
  /// The dice to use: those of a broken-off run first, as they are the later ones.
  std::optional<FoundDice> kept;
  /// The name of the dice file of a broken-off run of another tournament or game: it is not
  /// used, and this run's own replaces it.
  std::optional<std::string> pendingIgnored;
};

/// Reads both dice files of the game. A damaged one (its checksum does not match), a link, or
/// one that another user could have planted is a FatalError naming it, and says how to go on;
/// one of another tournament or game is not used.
DiceFound FindKeptDice(FileSystem& files, const std::string& baseName,
                       std::string_view tournamentFile, const HoleBases& bases);

/// RefuseForeignDiceFile for both dice files of the game; `tournamentFile` is its name.
void RefuseForeignDiceFiles(FileSystem& files, const std::string& baseName,
                            const std::string& tournamentFile);

}  // namespace wibo
