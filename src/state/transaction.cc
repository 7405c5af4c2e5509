#include "state/transaction.h"

#include <algorithm>
#include <optional>

#include "base/cp437.h"
#include "base/run_end.h"
#include "state/file_helpers.h"
#include "state/game_files.h"

namespace wibo {
namespace {

std::string JournalName(const std::string& baseName) {
  return GameFileName(baseName, kJournalExtension);
}

std::string Staged(const std::string& name) { return name + std::string(kStagedSuffix); }
std::string Backup(const std::string& name) { return name + std::string(kBackupSuffix); }

bool Holds(FileSystem& files, const std::string& name, const JournalStep& step) {
  const std::optional<std::string> contents = files.ReadAll(name);
  return contents && contents->size() == step.size && ContentChecksum(*contents) == step.checksum;
}

[[noreturn]] void RefuseJournal(const std::string& journalName, const std::string& why) {
  throw FatalError("Fataler Fehler: Das Journal \"" + journalName + "\" ist unbrauchbar (" + why +
                   "); es wurde nichts umbenannt.");
}

// Every step must still be possible (or already done) before the first rename: a journal whose
// files are gone or changed is not followed at all.
void CheckSteps(FileSystem& files, const Journal& journal, const std::string& journalName) {
  for (const JournalStep& step : journal.steps) {
    bool possible = true;
    if (step.kind == JournalStep::Kind::kReplace) {
      possible = files.CanRead(step.staged) ? Holds(files, step.staged, step)
                                            : Holds(files, step.target, step);
    } else if (step.hadOld) {
      possible = files.CanRead(step.backup) ? Holds(files, step.backup, step)
                                            : Holds(files, step.target, step);
    }
    if (!possible) {
      RefuseJournal(journalName, Cp437("die Datei \"") + step.target +
                                     Cp437("\" passt nicht zu ihm oder fehlt"));
    }
  }
}

// Does what is left of each step; a step already done is skipped, so a broken-off run of the
// steps can be repeated from the start.
void ApplySteps(FileSystem& files, const Journal& journal) {
  for (const JournalStep& step : journal.steps) {
    if (step.kind == JournalStep::Kind::kReplace) {
      if (!files.CanRead(step.staged)) continue;
      if (step.hadOld) {
        if (files.CanRead(step.target)) files.Rename(step.target, step.backup);
      } else {
        // No old file: an ".alt" copy of an older generation must not pass for its backup.
        DeleteFile(files, step.backup);
      }
      files.Rename(step.staged, step.target);
    } else if (step.hadOld) {
      if (files.CanRead(step.backup)) files.Rename(step.backup, step.target);
    } else {
      DeleteFile(files, step.target);
    }
  }
}

void WriteDurably(FileSystem& files, const std::string& name, std::string_view contents) {
  std::unique_ptr<WritableFile> file = CreateForWriting(files, name);
  file->Write(contents);
  file->Close();
}

// The commit point: once the journal stands under its name, the change counts as made.
void WriteJournal(FileSystem& files, const Journal& journal) {
  const std::string journalName = JournalName(journal.baseName);
  WriteDurably(files, Staged(journalName), FormatJournal(journal));
  files.Rename(Staged(journalName), journalName);
}

// Everything after the commit point. A failure before the renames are known to be on disk
// leaves the journal, from which the next start finishes the change; the message says so.
// After that the change is complete: a journal that cannot be removed is finished again,
// harmlessly, by the next start.
void FinishChange(FileSystem& files, const Journal& journal) {
  const std::string journalName = JournalName(journal.baseName);
  try {
    files.SyncFolder();
    ApplySteps(files, journal);
    files.SyncFolder();
  } catch (const FatalError& error) {
    throw FatalError(std::string(error.what()) + "\n" +
                     Cp437("Die Änderung steht vollständig im Journal \"") + journalName +
                     Cp437("\"; der nächste Start der Partie schließt sie ab."));
  }
  try {
    files.Remove(journalName);
    files.SyncFolder();
  } catch (const FatalError&) {
  }
}

}  // namespace

Transaction::Transaction(FileSystem& files, std::string baseName)
    : files_(files), baseName_(std::move(baseName)) {
  journal_.baseName = baseName_;
}

Transaction::~Transaction() {
  if (committed_) return;
  // Cleaning up must not hide the error that got us here, so its own failures are dropped.
  for (const JournalStep& step : journal_.steps) {
    try {
      DeleteFile(files_, step.staged);
    } catch (...) {
    }
  }
}

void Transaction::Stage(const std::string& finalName, std::string_view contents) {
  JournalStep step;
  step.kind = JournalStep::Kind::kReplace;
  step.target = finalName;
  step.staged = Staged(finalName);
  step.backup = Backup(finalName);
  step.size = contents.size();
  step.checksum = ContentChecksum(contents);
  journal_.steps.push_back(step);
  // A leftover of an earlier broken-off save is replaced.
  WriteDurably(files_, step.staged, contents);
}

void Transaction::Commit() {
  if (committed_) return;
  for (JournalStep& step : journal_.steps) {
    // An old file must be one that can be read back: a folder in its place is a fatal error
    // here, before anything is renamed.
    step.hadOld = FileExists(files_, step.target) && files_.ReadAll(step.target).has_value();
  }
  WriteJournal(files_, journal_);
  // From here on the staged files belong to the journal and must stay.
  committed_ = true;
  FinishChange(files_, journal_);
}

InterruptedChange RecoverInterruptedChange(FileSystem& files, const std::string& baseName) {
  const std::string journalName = JournalName(baseName);
  const std::optional<std::string> contents = files.ReadAll(journalName);
  if (!contents) {
    // A change that never reached its journal did not happen; what it staged is thrown away.
    DeleteFile(files, Staged(journalName));
    for (std::string_view extension : kGenerationExtensions) {
      DeleteFile(files, Staged(GameFileName(baseName, extension)));
    }
    return InterruptedChange::kNone;
  }
  const Journal journal = ParseJournal(*contents, journalName, baseName);
  CheckSteps(files, journal, journalName);
  FinishChange(files, journal);
  const bool undo = std::any_of(journal.steps.begin(), journal.steps.end(), [](const auto& step) {
    return step.kind == JournalStep::Kind::kRestore;
  });
  return undo ? InterruptedChange::kUndoFinished : InterruptedChange::kSaveFinished;
}

PreviousGeneration FindPreviousGeneration(FileSystem& files, const std::string& baseName) {
  PreviousGeneration generation;
  for (std::string_view extension : kGenerationExtensions) {
    const std::string name = GameFileName(baseName, extension);
    if (FileExists(files, Backup(name))) generation.files.push_back(name);
  }
  generation.complete = FileExists(files, Backup(GameFileName(baseName, kPlayerFileExtension))) &&
                        FileExists(files, Backup(GameFileName(baseName, kTournamentFileExtension)));
  return generation;
}

void RestorePreviousGeneration(FileSystem& files, const std::string& baseName) {
  Journal journal;
  journal.baseName = baseName;
  for (std::string_view extension : kGenerationExtensions) {
    JournalStep step;
    step.kind = JournalStep::Kind::kRestore;
    step.target = GameFileName(baseName, extension);
    step.backup = Backup(step.target);
    const std::optional<std::string> backup = files.ReadAll(step.backup);
    step.hadOld = backup.has_value();
    if (backup) {
      step.size = backup->size();
      step.checksum = ContentChecksum(*backup);
    }
    journal.steps.push_back(step);
  }
  WriteJournal(files, journal);
  FinishChange(files, journal);
}

}  // namespace wibo
