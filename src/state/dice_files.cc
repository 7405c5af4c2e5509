// Writing the dice of a run at its roll, and finding the dice kept for a run's tournament.
#include "state/dice_files.h"

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "state/change_checks.h"
#include "state/change_steps.h"
#include "state/game_files.h"
#include "state/transaction.h"

namespace wibo {
namespace {

// The dice a file holds for this tournament; nothing when there is none or it is of another.
// A file that cannot be trusted stops the run before anything changes.
std::optional<KeptDice> ReadDiceFile(FileSystem& files, const std::string& name,
                                     const std::string& baseName, std::string_view tournamentFile,
                                     const HoleBases& bases, bool& otherTournament) {
  const std::optional<std::string> contents = files.ReadAll(name);
  if (!contents) return std::nullopt;
  const ParsedDice parsed = ParseKeptDice(*contents, baseName, tournamentFile, bases);
  if (parsed.fit == DiceFileFit::kDamaged) {
    throw FatalError(
        "Fataler Fehler: Die Datei \""_cp437 + name +
        "\" ist beschädigt oder von Hand geändert (ihre Prüfsumme stimmt nicht) und wird "
        "nicht verwendet. Wer neu würfeln will, entfernt sie. Es wurde nichts geändert."_cp437);
  }
  otherTournament = parsed.fit == DiceFileFit::kOtherTournament;
  if (otherTournament) return std::nullopt;
  return parsed.dice;
}

}  // namespace

void KeepPendingDice(FileSystem& files, FileLock& lock, const std::string& baseName,
                     std::string_view tournamentFile, const KeptDice& dice) {
  // A run that lost its lock would replace the dice of the run that took the game over.
  RefuseLostLock(lock, baseName);
  const std::string name = PendingDiceFileName(baseName);
  const std::string staged = Staged(name);
  // Written beside and renamed into place, so that a crash leaves the old file or the new one,
  // never a torn one; a staged leftover of a crash is cleared by the next start.
  StageFile(files, staged, FormatKeptDice(baseName, tournamentFile, dice),
            GameFileName(baseName, kTournamentFileExtension));
  files.Rename(staged, name);
  files.SyncFolderOf(name);
}

void RefuseForeignDiceFiles(FileSystem& files, const std::string& baseName,
                            const std::string& tournamentFile) {
  for (const std::string& name : {PendingDiceFileName(baseName), KeptDiceFileName(baseName)}) {
    if (files.HasEntry(name)) RefuseForeignDiceFile(files, name, tournamentFile);
  }
}

DiceFound FindKeptDice(FileSystem& files, const std::string& baseName,
                       std::string_view tournamentFile, const HoleBases& bases) {
  RefuseForeignDiceFiles(files, baseName, GameFileName(baseName, kTournamentFileExtension));
  DiceFound found;
  const std::string pendingName = PendingDiceFileName(baseName);
  bool otherTournament = false;
  const std::optional<KeptDice> pending =
      ReadDiceFile(files, pendingName, baseName, tournamentFile, bases, otherTournament);
  if (otherTournament) found.pendingIgnored = pendingName;
  // The file of the generation is read all the same: a damaged one is refused either way.
  const std::optional<KeptDice> kept = ReadDiceFile(files, KeptDiceFileName(baseName), baseName,
                                                    tournamentFile, bases, otherTournament);
  if (pending) {
    found.kept = FoundDice{KeptDiceSource::kBrokenOffRun, *pending};
  } else if (kept) {
    found.kept = FoundDice{KeptDiceSource::kRunTakenBack, *kept};
  }
  return found;
}

}  // namespace wibo
