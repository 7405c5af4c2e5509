// The steps of a change of the game's files: staging, the journal, the renames, the clean-up.
#include "state/change_steps.h"

#include <memory>
#include <optional>

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "state/change_checks.h"
#include "state/file_helpers.h"
#include "state/folder_syncs.h"
#include "state/game_files.h"

namespace wibo {
namespace {

void WriteAndClose(std::unique_ptr<WritableFile> file, std::string_view contents) {
  file->Write(contents);
  file->Close();
}

// Where a step puts its new contents before the journal: they, and the journal itself, must be
// on disk before the journal that names them counts.
void NoteStagedEntries(const Journal& journal, FolderSyncs& syncs) {
  syncs.Changed(Staged(JournalName(journal.baseName)));
  for (const JournalStep& step : journal.steps) {
    const StepPaths paths = PathsOf(step);
    if (!paths.staged.empty()) syncs.Changed(paths.staged);
    if (paths.linked && step.kind == JournalStep::Kind::kReplace) syncs.Changed(paths.oldContents);
  }
}

// The first half of a replacement: the old file becomes the backup. Nothing is done when the
// staged file is gone: the step was done before.
void SetAsideReplaced(FileSystem& files, FolderSyncs& syncs, const JournalStep& step,
                      const StepPaths& paths) {
  if (!files.CanRead(paths.staged)) return;
  if (!step.hadOld) {
    // No old file: an ".alt" copy of an older generation must not pass for its backup.
    syncs.RemoveEntry(paths.backup);
  } else if (files.CanRead(paths.oldContents)) {
    syncs.Rename(paths.oldContents, paths.backup);
  }
}

// The old file becomes the backup with nothing in its place.
void SetAsideRetired(FileSystem& files, FolderSyncs& syncs, const JournalStep& step,
                     const StepPaths& paths) {
  if (!step.hadOld) {
    syncs.RemoveEntry(paths.backup);
  } else if (files.CanRead(paths.contents)) {
    syncs.Rename(paths.contents, paths.backup);
  }
}

// The backup's contents go back; a file that had none (a report the run before did not write)
// is removed.
void PutBackRestored(FileSystem& files, FolderSyncs& syncs, const JournalStep& step,
                     const StepPaths& paths) {
  if (!step.hadOld) {
    if (FileExists(files, paths.contents)) syncs.RemoveEntry(paths.contents);
    return;
  }
  if (files.CanRead(paths.restoredContents)) syncs.Rename(paths.restoredContents, paths.contents);
  // Through a link the backup's copy went back; the backup itself goes as it would by a rename.
  if (paths.linked) syncs.RemoveEntry(paths.backup);
}

// Step 3a: every old file to its backup, every stale backup away. Each step already done is
// skipped, so a broken-off switch can be repeated from the start.
void SetAsideOldFiles(FileSystem& files, FolderSyncs& syncs, const Journal& journal) {
  for (const JournalStep& step : journal.steps) {
    const StepPaths paths = PathsOf(step);
    if (step.kind == JournalStep::Kind::kReplace) {
      SetAsideReplaced(files, syncs, step, paths);
    } else if (step.kind == JournalStep::Kind::kRetire) {
      SetAsideRetired(files, syncs, step, paths);
    }
  }
}

// Step 3b: the new contents into place, the backups of a restore back, the removed files away.
void PutNewFilesInPlace(FileSystem& files, FolderSyncs& syncs, const Journal& journal) {
  for (const JournalStep& step : journal.steps) {
    const StepPaths paths = PathsOf(step);
    if (step.kind == JournalStep::Kind::kReplace) {
      if (files.CanRead(paths.staged)) syncs.Rename(paths.staged, paths.contents);
    } else if (step.kind == JournalStep::Kind::kRestore) {
      PutBackRestored(files, syncs, step, paths);
    } else if (step.kind == JournalStep::Kind::kRemove) {
      syncs.RemoveEntry(paths.contents);
    }
  }
}

// Step 4. The change is complete: a journal that cannot be removed is finished again,
// harmlessly, by the next start.
void CleanUp(FileSystem& files, const Journal& journal) {
  try {
    FolderSyncs syncs(files);
    syncs.RemoveEntry(JournalName(journal.baseName));
    syncs.SyncChanged();
  } catch (const FatalError&) {
  }
}

}  // namespace

JournalStep RemovingStep(const std::string& name) {
  JournalStep step;
  step.kind = JournalStep::Kind::kRemove;
  step.target = name;
  return step;
}

std::string JournalName(const std::string& baseName) {
  return GameFileName(baseName, kJournalExtension);
}

std::string Staged(const std::string& name) { return name + std::string(kStagedSuffix); }
std::string Backup(const std::string& name) { return name + std::string(kBackupSuffix); }

StepPaths PathsOf(const JournalStep& step) {
  StepPaths paths;
  paths.linked = !step.link.empty();
  paths.gameFile = paths.linked ? step.link : step.target;
  paths.contents = step.target;
  paths.staged = step.staged;
  paths.backup = step.backup;
  paths.oldContents = paths.linked ? Staged(step.backup) : step.target;
  paths.restoredContents = paths.linked ? step.staged : step.backup;
  return paths;
}

std::string AccessModelOf(const std::string& baseName, const std::string& gameFile) {
  return gameFile == GameFileName(baseName, kKeptDiceExtension)
             ? GameFileName(baseName, kTournamentFileExtension)
             : gameFile;
}

bool Holds(FileSystem& files, const std::string& name, std::uint64_t size, std::uint64_t checksum) {
  const std::optional<std::string> contents = files.ReadAll(name);
  return contents && contents->size() == size && ContentChecksum(*contents) == checksum;
}

void StageFile(FileSystem& files, const std::string& name, std::string_view contents,
               const std::string& model) {
  // A leftover of an earlier broken-off change is replaced.
  RemoveEntry(files, name);
  WriteAndClose(files.Create(name, NewFileAccess::Like(model)), contents);
}

void RefuseUnjournalablePath(const std::string& link, const std::string& target) {
  if (target.find_first_of("\t\r\n") == std::string::npos) return;
  throw FatalError("Fataler Fehler: Die Verknüpfung \""_cp437 + link +
                   "\" führt zu einem Pfad mit Steuerzeichen."_cp437);
}

void RefuseOneFileForTwo(const std::vector<std::string>& paths,
                         const std::vector<JournalStep>& steps, const std::string& path,
                         const JournalStep& step) {
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i] != path) continue;
    throw FatalError("Fataler Fehler: Die Dateien \""_cp437 + PathsOf(steps[i]).gameFile +
                     "\" und \"" + PathsOf(step).gameFile + "\" führen zur selben Datei \""_cp437 +
                     path + "\".");
  }
}

std::string CanonicalPathOf(FileSystem& files, const JournalStep& step) {
  const StepPaths paths = PathsOf(step);
  return paths.linked ? paths.contents : files.CanonicalPath(paths.contents);
}

std::vector<std::string> EntriesTouched(const Journal& journal) {
  const std::string journalName = JournalName(journal.baseName);
  std::vector<std::string> names = {journalName, Staged(journalName)};
  for (const JournalStep& step : journal.steps) {
    const StepPaths paths = PathsOf(step);
    names.push_back(paths.contents);
    if (!paths.backup.empty()) names.push_back(paths.backup);
    if (!paths.staged.empty()) names.push_back(paths.staged);
    if (paths.linked) names.push_back(paths.oldContents);
  }
  return names;
}

void RefuseForeignFilesOf(FileSystem& files, const Journal& journal) {
  for (const JournalStep& step : journal.steps) {
    const StepPaths paths = PathsOf(step);
    // A step in the game's archive is not done through a link put in the folder's place.
    if (!paths.linked) RefuseLinkedFolderOf(files, paths.contents);
    if (step.kind == JournalStep::Kind::kRemove) continue;
    const unsigned allowedWrite =
        AllowedWriteOfStaged(files, AccessModelOf(journal.baseName, paths.gameFile));
    if (!paths.staged.empty()) RefuseForeignBookkeeping(files, paths.staged, allowedWrite);
    if (paths.linked) RefuseForeignBookkeeping(files, paths.oldContents, allowedWrite);
    if (step.kind == JournalStep::Kind::kRestore) {
      RefuseForeignBackup(files, paths.backup, paths.gameFile);
    }
  }
}

FolderSyncs WriteJournal(FileSystem& files, const Journal& journal) {
  const std::string journalName = JournalName(journal.baseName);
  // The journal is the program's alone: nobody else may read or change it.
  RemoveEntry(files, Staged(journalName));
  WriteAndClose(files.Create(Staged(journalName), NewFileAccess::OwnerOnly()),
                FormatJournal(journal));
  FolderSyncs syncs(files);
  NoteStagedEntries(journal, syncs);
  syncs.SyncChanged();
  syncs.Rename(Staged(journalName), journalName);
  return syncs;
}

FolderSyncs UnsyncedFoldersOf(FileSystem& files, const Journal& journal) {
  FolderSyncs syncs(files);
  for (const std::string& name : EntriesTouched(journal)) syncs.Changed(name);
  return syncs;
}

void SwitchAndCleanUp(FileSystem& files, const Journal& journal, FolderSyncs unsynced) {
  try {
    unsynced.SyncChanged();
    // The old files must be at their backups' names on disk before a new file takes one of
    // theirs: a power cut may keep any rename not yet synced and lose another.
    SetAsideOldFiles(files, unsynced, journal);
    unsynced.SyncChanged();
    PutNewFilesInPlace(files, unsynced, journal);
    unsynced.SyncChanged();
  } catch (const FatalError& error) {
    throw FatalError(
        std::string(error.what()) + "\n" + "Die Änderung steht vollständig im Journal \""_cp437 +
        JournalName(journal.baseName) + "\"; der nächste Start der Partie schließt sie ab."_cp437);
  }
  CleanUp(files, journal);
}

}  // namespace wibo
