#include "state/transaction.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "base/cp437.h"
#include "base/run_end.h"
#include "state/change_checks.h"
#include "state/file_helpers.h"
#include "state/game_files.h"

namespace wibo {
namespace {

std::string JournalName(const std::string& baseName) {
  return GameFileName(baseName, kJournalExtension);
}

std::string Staged(const std::string& name) { return name + std::string(kStagedSuffix); }
std::string Backup(const std::string& name) { return name + std::string(kBackupSuffix); }

bool Linked(const JournalStep& step) { return !step.link.empty(); }

// The two files without which there is no game; a report may be missing.
bool IsStateFile(std::string_view extension) {
  return extension == kPlayerFileExtension || extension == kTournamentFileExtension;
}

bool Holds(FileSystem& files, const std::string& name, std::uint64_t size, std::uint64_t checksum) {
  const std::optional<std::string> contents = files.ReadAll(name);
  return contents && contents->size() == size && ContentChecksum(*contents) == checksum;
}

bool Holds(FileSystem& files, const std::string& name, const JournalStep& step) {
  return Holds(files, name, step.size, step.checksum);
}

// The name of the game's file that a step changes.
const std::string& GameFileOf(const JournalStep& step) {
  return Linked(step) ? step.link : step.target;
}

// The copy of the old contents of a linked file on its way to `backup`.
std::string StagedBackup(const JournalStep& step) { return Staged(step.backup); }

[[noreturn]] void RefuseJournal(const std::string& journalName, const std::string& why) {
  throw FatalError("Fataler Fehler: Das Journal \"" + journalName + "\" ist unbrauchbar (" + why +
                   "); es wurde nichts umbenannt.");
}

// Every step must still be possible (or already done) before the first rename: a journal whose
// files are gone or changed is not followed at all, nor one whose link no longer leads to the
// path it names (so a journal cannot send the contents anywhere but where the game's link does).
void CheckSteps(FileSystem& files, const Journal& journal, const std::string& journalName) {
  for (const JournalStep& step : journal.steps) {
    if (Linked(step) && files.LinkTarget(step.link) != step.target) {
      RefuseJournal(journalName, Cp437("die Verknüpfung \"") + step.link +
                                     Cp437("\" führt nicht zu \"") + step.target + "\"");
    }
    bool possible = true;
    if (step.kind == JournalStep::Kind::kReplace) {
      const bool pending = files.CanRead(step.staged);
      possible = pending ? Holds(files, step.staged, step) : Holds(files, step.target, step);
      if (possible && pending && Linked(step) && step.hadOld) {
        const std::string& copy =
            files.CanRead(StagedBackup(step)) ? StagedBackup(step) : step.backup;
        possible = Holds(files, copy, step.oldSize, step.oldChecksum);
      }
    } else if (Linked(step) && step.hadOld) {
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

// A linked file stays a link: its target gets the new contents, and the old ones reach the
// backup as a copy made beforehand.
void ApplyLinkedStep(FileSystem& files, const JournalStep& step) {
  if (step.kind == JournalStep::Kind::kReplace) {
    if (!files.CanRead(step.staged)) return;
    if (!step.hadOld) {
      RemoveEntry(files, step.backup);
    } else if (files.CanRead(StagedBackup(step))) {
      files.Rename(StagedBackup(step), step.backup);
    }
    files.Rename(step.staged, step.target);
  } else if (step.hadOld) {
    if (files.CanRead(step.staged)) files.Rename(step.staged, step.target);
    RemoveEntry(files, step.backup);
  } else {
    DeleteFile(files, step.target);
  }
}

// Does what is left of each step; a step already done is skipped, so a broken-off run of the
// steps can be repeated from the start.
void ApplySteps(FileSystem& files, const Journal& journal) {
  for (const JournalStep& step : journal.steps) {
    if (Linked(step)) {
      ApplyLinkedStep(files, step);
    } else if (step.kind == JournalStep::Kind::kReplace) {
      if (!files.CanRead(step.staged)) continue;
      if (step.hadOld) {
        if (files.CanRead(step.target)) files.Rename(step.target, step.backup);
      } else {
        // No old file: an ".alt" copy of an older generation must not pass for its backup.
        RemoveEntry(files, step.backup);
      }
      files.Rename(step.staged, step.target);
    } else if (step.hadOld) {
      if (files.CanRead(step.backup)) files.Rename(step.backup, step.target);
    } else {
      DeleteFile(files, step.target);
    }
  }
}

// The journal's fields are separated by tabs and its lines by CR LF.
void RefuseUnjournalablePath(const std::string& link, const std::string& target) {
  if (target.find_first_of("\t\r\n") == std::string::npos) return;
  throw FatalError(Cp437("Fataler Fehler: Die Verknüpfung \"") + link +
                   Cp437("\" führt zu einem Pfad mit Steuerzeichen."));
}

// Where the step's file is, spelled one way only.
std::string PathOf(FileSystem& files, const JournalStep& step) {
  return Linked(step) ? step.target : files.CanonicalPath(step.target);
}

// Two of the game's files that are one file (a link to another of them, or two links to one
// file): the contents of the second would replace those of the first.
void RefuseOneFileForTwo(const std::vector<std::string>& paths,
                         const std::vector<JournalStep>& steps, const std::string& path,
                         const JournalStep& step) {
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i] != path) continue;
    throw FatalError(Cp437("Fataler Fehler: Die Dateien \"") + GameFileOf(steps[i]) + "\" und \"" +
                     GameFileOf(step) + Cp437("\" führen zur selben Datei \"") + path + "\".");
  }
}

void WriteAndClose(std::unique_ptr<WritableFile> file, std::string_view contents) {
  file->Write(contents);
  file->Close();
}

// A staged file gets the access of the game's file `model` that it is to replace.
void WriteDurably(FileSystem& files, const std::string& name, std::string_view contents,
                  const std::string& model) {
  RemoveEntry(files, name);
  WriteAndClose(files.CreateLike(name, model), contents);
}

// The journal is the program's alone: nobody else may read or change it.
void WriteDurablyPrivate(FileSystem& files, const std::string& name, std::string_view contents) {
  RemoveEntry(files, name);
  WriteAndClose(files.CreatePrivate(name), contents);
}

// Every entry that the change creates, renames, replaces or removes, the journal's included.
std::vector<std::string> EntriesTouched(const Journal& journal) {
  const std::string journalName = JournalName(journal.baseName);
  std::vector<std::string> names = {journalName, Staged(journalName)};
  for (const JournalStep& step : journal.steps) {
    names.insert(names.end(), {step.target, step.backup});
    if (!step.staged.empty()) names.push_back(step.staged);
    if (Linked(step)) names.push_back(StagedBackup(step));
  }
  return names;
}

// Another user's files are not followed: a journal must be the user's alone, and the files it
// names may be written by nobody else beyond what the game's files allow anyway.
void RefuseForeignFilesOf(FileSystem& files, const Journal& journal) {
  for (const JournalStep& step : journal.steps) {
    const unsigned allowedWrite = AllowedWriteOfStaged(files, GameFileOf(step));
    if (!step.staged.empty()) RefuseForeignBookkeeping(files, step.staged, allowedWrite);
    if (Linked(step)) RefuseForeignBookkeeping(files, StagedBackup(step), allowedWrite);
    if (step.kind == JournalStep::Kind::kRestore) {
      RefuseForeignBackup(files, step.backup, GameFileOf(step));
    }
  }
}

// The folders other than the game's that a link of the change leads into: a creation or rename
// there is only durable once that folder is synced.
void SyncFoldersOfLinks(FileSystem& files, const Journal& journal) {
  for (const JournalStep& step : journal.steps) {
    if (Linked(step)) files.SyncFolderOf(step.target);
  }
}

void SyncFolders(FileSystem& files, const Journal& journal) {
  files.SyncFolder();
  SyncFoldersOfLinks(files, journal);
}

// The commit point: once the journal stands under its name, the change counts as made. The files
// staged beside the targets of links are on disk by then, so the journal finds them after a
// crash.
void WriteJournal(FileSystem& files, const Journal& journal) {
  const std::string journalName = JournalName(journal.baseName);
  WriteDurablyPrivate(files, Staged(journalName), FormatJournal(journal));
  // The staged files' names must be on disk before the journal that names them is.
  files.SyncFolder();
  SyncFoldersOfLinks(files, journal);
  files.Rename(Staged(journalName), journalName);
}

// Everything after the commit point. A failure before the renames are known to be on disk
// leaves the journal, from which the next start finishes the change; the message says so.
// After that the change is complete: a journal that cannot be removed is finished again,
// harmlessly, by the next start.
void FinishChange(FileSystem& files, const Journal& journal) {
  const std::string journalName = JournalName(journal.baseName);
  try {
    SyncFolders(files, journal);
    ApplySteps(files, journal);
    SyncFolders(files, journal);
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
      RemoveEntry(files_, step.staged);
      if (Linked(step)) RemoveEntry(files_, StagedBackup(step));
    } catch (...) {
    }
  }
}

namespace {

// The step that replaces the game's file `finalName`, its contents still to be given. A link to
// one of the game's own bookkeeping names is refused.
JournalStep ReplacingStep(FileSystem& files, const std::string& baseName,
                          const std::string& finalName) {
  JournalStep step;
  step.kind = JournalStep::Kind::kReplace;
  step.target = finalName;
  if (std::optional<std::string> target = files.LinkTarget(finalName)) {
    step.link = finalName;
    step.target = *std::move(target);
    RefuseUnjournalablePath(step.link, step.target);
  }
  step.staged = Staged(step.target);
  step.backup = Backup(finalName);
  RefuseLinkToOwnName(files, baseName, step);
  return step;
}

}  // namespace

void RefuseUnsavableGame(FileSystem& files, const std::string& baseName) {
  Journal journal;
  journal.baseName = baseName;
  for (std::string_view extension : kGenerationExtensions) {
    journal.steps.push_back(ReplacingStep(files, baseName, GameFileName(baseName, extension)));
  }
  RefuseImpossibleChange(files, EntriesTouched(journal));
}

void Transaction::Stage(const std::string& finalName, std::string_view contents) {
  JournalStep step = ReplacingStep(files_, baseName_, finalName);
  step.size = contents.size();
  step.checksum = ContentChecksum(contents);
  const std::string path = PathOf(files_, step);
  RefuseOneFileForTwo(paths_, journal_.steps, path, step);
  paths_.push_back(path);
  journal_.steps.push_back(step);
  // A leftover of an earlier broken-off save is replaced.
  WriteDurably(files_, step.staged, contents, finalName);
}

void Transaction::RequireLock(FileLock& lock) { lock_ = &lock; }

void Transaction::RequireUnchanged(const std::string& name, std::string contents) {
  unchanged_.emplace_back(name, std::move(contents));
}

void Transaction::RequireAbsent(const std::string& name) { absent_.push_back(name); }

void Transaction::RefuseChangedGame() {
  if (lock_ != nullptr && !lock_->InPlace()) {
    throw FatalError(Cp437("Fataler Fehler: Die Sperrdatei \"") +
                     GameFileName(baseName_, kLockExtension) +
                     Cp437("\" wurde während dieses Laufs gelöscht oder ersetzt; ein anderer Lauf "
                           "kann die Partie inzwischen geändert haben. Es wurde nichts "
                           "gespeichert."));
  }
  for (const auto& [name, contents] : unchanged_) {
    if (files_.ReadAll(name) == contents) continue;
    throw FatalError(Cp437("Fataler Fehler: Die Datei \"") + name +
                     Cp437("\" ist nicht mehr die, die dieser Lauf gelesen hat (ein anderer Lauf "
                           "hat sie geändert?). Es wurde nichts gespeichert."));
  }
  for (const std::string& name : absent_) {
    if (!files_.HasEntry(name)) continue;
    throw FatalError(Cp437("Fataler Fehler: Die Datei \"") + name +
                     Cp437("\" gibt es inzwischen; die Partie wurde während dieses Laufs "
                           "angelegt. Es wurde nichts gespeichert."));
  }
}

void Transaction::Commit() {
  if (committed_) return;
  for (JournalStep& step : journal_.steps) {
    if (Linked(step)) {
      // The copy of the old contents must be complete before the journal counts.
      const std::optional<std::string> old = files_.ReadAll(step.target);
      step.hadOld = old.has_value();
      if (old) {
        step.oldSize = old->size();
        step.oldChecksum = ContentChecksum(*old);
        WriteDurably(files_, StagedBackup(step), *old, step.link);
      }
      continue;
    }
    // An old file must be one that can be read back: a folder in its place, or a file this run
    // may not read, is a fatal error here, before anything is renamed.
    step.hadOld = files_.ReadAll(step.target).has_value();
  }
  RefuseImpossibleChange(files_, EntriesTouched(journal_));
  RefuseChangedGame();
  WriteJournal(files_, journal_);
  // From here on the staged files belong to the journal and must stay.
  committed_ = true;
  FinishChange(files_, journal_);
}

namespace {

// What a change that was broken off before its journal may have staged.
std::vector<std::string> LeftoversOfUnjournaledChange(FileSystem& files,
                                                      const std::string& baseName) {
  std::vector<std::string> names = {Staged(JournalName(baseName))};
  for (std::string_view extension : kGenerationExtensions) {
    const std::string name = GameFileName(baseName, extension);
    names.insert(names.end(), {Staged(name), Staged(Backup(name))});
    if (std::optional<std::string> target = files.LinkTarget(name)) {
      names.push_back(Staged(*target));
    }
  }
  std::erase_if(names, [&](const std::string& name) { return !files.HasEntry(name); });
  return names;
}

}  // namespace

InterruptedChange RecoverInterruptedChange(FileSystem& files, const std::string& baseName) {
  const std::string journalName = JournalName(baseName);
  // The program only ever renames its journal into place; a link there is not one of its own.
  if (files.LinkTarget(journalName)) RefuseJournal(journalName, Cp437("es ist eine Verknüpfung"));
  RefuseForeignBookkeeping(files, journalName);
  const std::optional<std::string> contents = files.ReadAll(journalName);
  if (!contents) {
    // A change that never reached its journal did not happen; what it staged is thrown away,
    // but only what this user staged: another user's files stay for him.
    const std::vector<std::string> leftovers = LeftoversOfUnjournaledChange(files, baseName);
    for (const std::string& name : leftovers) {
      RefuseForeignBookkeeping(files, name, kGroupMayWrite | kOthersMayWrite);
    }
    for (const std::string& name : leftovers) RemoveEntry(files, name);
    return InterruptedChange::kNone;
  }
  const Journal journal = ParseJournal(*contents, journalName, baseName);
  RefuseForeignFilesOf(files, journal);
  CheckSteps(files, journal, journalName);
  RefuseImpossibleChange(files, EntriesTouched(journal));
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
    if (FileExists(files, Backup(name))) {
      generation.files.push_back(name);
    } else if (IsStateFile(extension)) {
      generation.missing.push_back(name);
    }
  }
  return generation;
}

void RestorePreviousGeneration(FileSystem& files, const std::string& baseName) {
  Journal journal;
  journal.baseName = baseName;
  // The contents that go back through a link, staged beside its target before the journal, with
  // the game's file whose access they take.
  std::vector<std::tuple<std::string, std::string, std::string>> staged;
  std::vector<std::string> paths;
  for (std::string_view extension : kGenerationExtensions) {
    JournalStep step;
    step.kind = JournalStep::Kind::kRestore;
    step.target = GameFileName(baseName, extension);
    step.backup = Backup(step.target);
    if (files.LinkTarget(step.backup)) {
      // The program makes its copies itself; one that leads elsewhere would bring in a foreign
      // file's contents.
      throw FatalError(Cp437("Fataler Fehler: Die Datei \"") + step.backup +
                       Cp437("\" ist eine Verknüpfung und wird nicht zurückgeholt."));
    }
    if (std::optional<std::string> target = files.LinkTarget(step.target)) {
      step.link = step.target;
      step.target = *std::move(target);
      step.staged = Staged(step.target);
      RefuseUnjournalablePath(step.link, step.target);
    }
    RefuseLinkToOwnName(files, baseName, step);
    RefuseForeignBackup(files, step.backup, GameFileOf(step));
    const std::string path = PathOf(files, step);
    RefuseOneFileForTwo(paths, journal.steps, path, step);
    paths.push_back(path);
    std::optional<std::string> backup = files.ReadAll(step.backup);
    if (!backup && IsStateFile(extension)) {
      // Without it the step would remove the game's file.
      throw FatalError(Cp437("Fataler Fehler: Die Datei \"") + step.backup +
                       Cp437("\" fehlt; es wurde nichts zurückgeholt."));
    }
    step.hadOld = backup.has_value();
    if (backup) {
      step.size = backup->size();
      step.checksum = ContentChecksum(*backup);
      if (Linked(step)) staged.emplace_back(step.staged, *std::move(backup), step.link);
    }
    journal.steps.push_back(step);
  }
  RefuseImpossibleChange(files, EntriesTouched(journal));
  try {
    for (const auto& [name, contents, model] : staged) {
      WriteDurably(files, name, contents, model);
    }
  } catch (const FatalError&) {
    for (const auto& [name, contents, model] : staged) {
      try {
        RemoveEntry(files, name);
      } catch (const FatalError&) {
      }
    }
    throw;
  }
  WriteJournal(files, journal);
  FinishChange(files, journal);
}

}  // namespace wibo
