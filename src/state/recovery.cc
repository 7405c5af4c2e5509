// The completion, at a start, of a change that a crash broke off, and the removal of what a change
// left that never reached its journal.
#include "state/recovery.h"

#include <algorithm>
#include <optional>

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "state/change_checks.h"
#include "state/change_steps.h"
#include "state/file_helpers.h"
#include "state/game_files.h"
#include "state/player_file.h"
#include "state/report_archive.h"
#include "state/season_page_names.h"
#include "state/tournament_file.h"

namespace wibo {
namespace {

[[noreturn]] void RefuseJournal(const std::string& journalName, const std::string& why) {
  throw FatalError("Fataler Fehler: Das Journal \"" + journalName + "\" ist unbrauchbar (" + why +
                   "); es wurde nichts umbenannt.");
}

bool HoldsResult(FileSystem& files, const std::string& name, const JournalStep& step) {
  return Holds(files, name, step.size, step.checksum);
}

// A replacement is possible while its staged file holds the new contents (and, through a link,
// the copy of the old ones is whole), or done once the file holds them.
bool ReplacementPossible(FileSystem& files, const JournalStep& step, const StepPaths& paths) {
  if (!files.CanRead(paths.staged)) return HoldsResult(files, paths.contents, step);
  if (!HoldsResult(files, paths.staged, step)) return false;
  if (!paths.linked || !step.hadOld) return true;
  const std::string& copy = files.CanRead(paths.oldContents) ? paths.oldContents : paths.backup;
  return Holds(files, copy, step.oldSize, step.oldChecksum);
}

// A restore is possible while what it puts back holds the old contents, or done once the file
// holds them; one that removes is always possible.
bool RestorePossible(FileSystem& files, const JournalStep& step, const StepPaths& paths) {
  if (!step.hadOld) return true;
  return files.CanRead(paths.restoredContents) ? HoldsResult(files, paths.restoredContents, step)
                                               : HoldsResult(files, paths.contents, step);
}

// A retirement is possible while the file holds its old contents, or done once its backup does.
bool RetirementPossible(FileSystem& files, const JournalStep& step, const StepPaths& paths) {
  if (!step.hadOld) return true;
  return files.CanRead(paths.contents) ? HoldsResult(files, paths.contents, step)
                                       : HoldsResult(files, paths.backup, step);
}

bool StepPossible(FileSystem& files, const JournalStep& step, const StepPaths& paths) {
  switch (step.kind) {
    case JournalStep::Kind::kReplace:
      return ReplacementPossible(files, step, paths);
    case JournalStep::Kind::kRestore:
      return RestorePossible(files, step, paths);
    case JournalStep::Kind::kRetire:
      return RetirementPossible(files, step, paths);
    case JournalStep::Kind::kRemove:
      return true;
  }
  return false;
}

// Every step must still be possible (or already done) before the first rename: a journal whose
// files are gone or changed is not followed at all, nor one whose link no longer leads to the
// path it names (so a journal cannot send the contents anywhere but where the game's link does).
void CheckSteps(FileSystem& files, const Journal& journal, const std::string& journalName) {
  for (const JournalStep& step : journal.steps) {
    const StepPaths paths = PathsOf(step);
    if (paths.linked && files.LinkTarget(paths.gameFile) != paths.contents) {
      RefuseJournal(journalName, "die Verknüpfung \""_cp437 + paths.gameFile +
                                     "\" führt nicht zu \""_cp437 + paths.contents + "\"");
    }
    const bool possible = StepPossible(files, step, paths);
    if (!possible) {
      RefuseJournal(journalName, "die Datei \""_cp437 + paths.contents +
                                     "\" passt nicht zu ihm oder fehlt"_cp437);
    }
  }
}

// Where the link `name` leads; nothing for a file, and for a link that cannot be followed (a
// loop), which leads to no file that a copy could have been staged beside: loading it says why.
std::optional<std::string> FollowedLink(FileSystem& files, const std::string& name) {
  try {
    return files.LinkTarget(name);
  } catch (const FatalError&) {
    return std::nullopt;
  }
}

// The players of the player file and of its staged successor (a broken-off run's newcomers are
// only there), whose pages the run may have staged; a file that cannot be read names none.
std::vector<std::string> PlayersOfEitherFile(FileSystem& files, const std::string& baseName) {
  std::vector<std::string> players;
  const std::string playerFile = GameFileName(baseName, kPlayerFileExtension);
  for (const std::string& name : {playerFile, Staged(playerFile)}) {
    try {
      const std::optional<std::string> contents = files.ReadAll(name);
      if (!contents) continue;
      const PlayerTable table = ParsePlayerFile(*contents, name);
      for (int i = 1; i <= table.playerCount; ++i) players.push_back(table.players[i].name);
    } catch (const FatalError&) {
      // Broken or not to be read: its players' pages, if any, are left for the next run.
    }
  }
  return players;
}

// What a change that was broken off before its journal may have staged.
std::vector<std::string> LeftoversOfUnjournaledChange(FileSystem& files,
                                                      const std::string& baseName) {
  // The staged files of the game's bookkeeping: those of the generation's files and their
  // copies, of the journal, and of the dice of a run on their way to their file; the dice file
  // itself stays for the next run of its tournament.
  std::vector<std::string> names;
  for (const std::string& suffix : BookkeepingSuffixes()) {
    if (suffix.ends_with(kStagedSuffix)) names.push_back(GameFileName(baseName, suffix));
  }
  for (std::string_view extension : kGenerationExtensions) {
    const std::string name = GameFileName(baseName, extension);
    // Another user's link could lead to any file of the user's beside which "staged" is his.
    RefuseForeignLink(files, name);
    if (std::optional<std::string> target = FollowedLink(files, name)) {
      names.push_back(Staged(*target));
    }
  }
  std::erase_if(names, [&](const std::string& name) { return !files.HasEntry(name); });
  // The tournament file is still the one the broken-off run evaluated.
  const std::string tournamentFile = GameFileName(baseName, kTournamentFileExtension);
  try {
    if (const std::optional<std::string> tournament = files.ReadAll(tournamentFile)) {
      const int number = ParseTournamentFile(*tournament, tournamentFile).tournamentNo;
      for (std::string& name : StagedArchivedReports(files, baseName, number)) {
        names.push_back(std::move(name));
      }
    }
  } catch (const StateFileError&) {
  } catch (const SwitchLineError&) {
  }
  for (std::string& name :
       StagedSeasonPages(files, baseName, PlayersOfEitherFile(files, baseName))) {
    names.push_back(std::move(name));
  }
  return names;
}

// A change that never reached its journal did not happen; what it staged is thrown away, but
// only what this user staged: another user's files stay for him.
void ThrowAwayUnjournaledChange(FileSystem& files, const std::string& baseName) {
  const std::vector<std::string> leftovers = LeftoversOfUnjournaledChange(files, baseName);
  for (const std::string& name : leftovers) {
    RefuseForeignBookkeeping(files, name, kGroupMayWrite | kOthersMayWrite);
  }
  for (const std::string& name : leftovers) RemoveEntry(files, name);
}

}  // namespace

InterruptedChange RecoverInterruptedChange(FileSystem& files, const std::string& baseName) {
  const std::string journalName = JournalName(baseName);
  // The program only ever renames its journal into place; a link there is not one of its own.
  if (files.LinkTarget(journalName)) RefuseJournal(journalName, "es ist eine Verknüpfung"_cp437);
  RefuseForeignBookkeeping(files, journalName);
  const std::optional<std::string> contents = files.ReadAll(journalName);
  if (!contents) {
    ThrowAwayUnjournaledChange(files, baseName);
    return InterruptedChange::kNone;
  }
  const Journal journal = ParseJournal(*contents, journalName, baseName);
  RefuseForeignFilesOf(files, journal);
  CheckSteps(files, journal, journalName);
  RefuseImpossibleChange(files, EntriesTouched(journal));
  SwitchAndCleanUp(files, journal, UnsyncedFoldersOf(files, journal));
  const bool undo = std::any_of(journal.steps.begin(), journal.steps.end(), [](const auto& step) {
    return step.kind == JournalStep::Kind::kRestore;
  });
  return undo ? InterruptedChange::kUndoFinished : InterruptedChange::kSaveFinished;
}

}  // namespace wibo
