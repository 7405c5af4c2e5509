// The transaction of a save, and the refusals that keep a save from starting when it could not
// finish.
#include "state/transaction.h"

#include <optional>
#include <utility>

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "state/change_checks.h"
#include "state/change_steps.h"
#include "state/dice_files.h"
#include "state/file_helpers.h"
#include "state/game_files.h"

namespace wibo {
namespace {

// The step that replaces the game's file `finalName`, its contents still to be given. A link to
// one of the game's own bookkeeping names is refused.
JournalStep ReplacingStep(FileSystem& files, const std::string& baseName,
                          const std::string& finalName) {
  JournalStep step;
  step.kind = JournalStep::Kind::kReplace;
  step.target = finalName;
  RefuseForeignLink(files, finalName);
  if (finalName == KeptDiceFileName(baseName) && files.HasEntry(finalName)) {
    RefuseForeignDiceFile(files, finalName, GameFileName(baseName, kTournamentFileExtension));
  }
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

// A leftover of the user's own is replaced, whatever its access; another user's is neither
// used nor his to remove.
constexpr unsigned kAnyWrite = kGroupMayWrite | kOthersMayWrite;

[[noreturn]] void RefuseSave(const std::string& name, Cp437Literal why) {
  throw FatalError("Fataler Fehler: Die "_cp437 + name + " " + why +
                   " Es wurde nichts gespeichert.");
}

}  // namespace

void RefuseUnsavableGame(FileSystem& files, const std::string& baseName) {
  RefuseForeignDiceFiles(files, baseName, GameFileName(baseName, kTournamentFileExtension));
  Journal journal;
  journal.baseName = baseName;
  for (std::string_view extension : kGenerationExtensions) {
    journal.steps.push_back(ReplacingStep(files, baseName, GameFileName(baseName, extension)));
  }
  std::vector<std::string> names = EntriesTouched(journal);
  // A run writes its dice as soon as it has rolled them, outside the change.
  const std::string pending = PendingDiceFileName(baseName);
  names.insert(names.end(), {pending, Staged(pending)});
  RefuseImpossibleChange(files, names);
}

Transaction::Transaction(FileSystem& files, std::string baseName)
    : files_(files), baseName_(std::move(baseName)) {
  journal_.baseName = baseName_;
}

Transaction::~Transaction() {
  if (committed_) return;
  // Cleaning up must not hide the error that got us here, so its own failures are dropped.
  for (const std::string& name : written_) {
    try {
      RemoveEntry(files_, name);
    } catch (...) {
    }
  }
}

void Transaction::Stage(const std::string& finalName, std::string_view contents) {
  JournalStep step = ReplacingStep(files_, baseName_, finalName);
  step.size = contents.size();
  step.checksum = ContentChecksum(contents);
  const std::string path = CanonicalPathOf(files_, step);
  RefuseOneFileForTwo(paths_, journal_.steps, path, step);
  RefuseForeignBookkeeping(files_, step.staged, kAnyWrite);
  paths_.push_back(path);
  journal_.steps.push_back(step);
  written_.push_back(step.staged);
  StageFile(files_, step.staged, contents, AccessModelOf(baseName_, finalName));
}

void Transaction::Remove(const std::string& name) {
  if (files_.HasEntry(name)) journal_.steps.push_back(RemovingStep(name));
}

void Transaction::Retire(const std::string& name) {
  if (files_.LinkTarget(name) || (!files_.HasEntry(name) && !files_.HasEntry(Backup(name)))) {
    return;
  }
  JournalStep step;
  step.kind = JournalStep::Kind::kRetire;
  step.target = name;
  step.backup = Backup(name);
  journal_.steps.push_back(step);
}

void Transaction::RequireLock(FileLock& lock) { lock_ = &lock; }

void Transaction::RequireUnchanged(const std::string& name, std::string contents) {
  unchanged_.emplace_back(name, std::move(contents));
}

void Transaction::RequireAbsent(const std::string& name) { absent_.push_back(name); }

void RefuseLostLock(FileLock& lock, const std::string& baseName) {
  if (lock.InPlace()) return;
  RefuseSave("Sperrdatei \"" + GameFileName(baseName, kLockExtension) + "\"",
             "wurde während dieses Laufs gelöscht oder ersetzt; ein anderer Lauf kann die "
             "Partie inzwischen geändert haben."_cp437);
}

void Transaction::RefuseChangedGame() {
  if (lock_ != nullptr) RefuseLostLock(*lock_, baseName_);
  for (const auto& [name, contents] : unchanged_) {
    if (files_.ReadAll(name) == contents) continue;
    RefuseSave("Datei \"" + name + "\"",
               "ist nicht mehr die, die dieser Lauf gelesen hat (ein anderer Lauf hat sie "
               "geändert?)."_cp437);
  }
  RefuseFilesMadeMeanwhile(files_, absent_);
}

void RefuseFilesMadeMeanwhile(FileSystem& files, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (!files.HasEntry(name)) continue;
    RefuseSave("Datei \"" + name + "\"",
               "gibt es inzwischen; die Partie wurde während dieses Laufs angelegt."_cp437);
  }
}

void Transaction::NoteOldContents() {
  for (JournalStep& step : journal_.steps) {
    if (step.kind == JournalStep::Kind::kRemove) continue;
    const StepPaths paths = PathsOf(step);
    // An old file must be one that can be read back: a folder in its place, or a file this run
    // may not read, is a fatal error here, before anything is renamed.
    const std::optional<std::string> old = files_.ReadAll(paths.contents);
    step.hadOld = old.has_value();
    if (step.kind == JournalStep::Kind::kRetire && old) {
      step.size = old->size();
      step.checksum = ContentChecksum(*old);
    }
    if (!paths.linked || !old) continue;
    // Through a link the copy of the old contents must be complete before the journal counts.
    step.oldSize = old->size();
    step.oldChecksum = ContentChecksum(*old);
    written_.push_back(paths.oldContents);
    StageFile(files_, paths.oldContents, *old, paths.gameFile);
  }
}

void Transaction::RefusePlantedBookkeeping() {
  const std::string journalName = JournalName(baseName_);
  RefuseForeignBookkeeping(files_, journalName, kAnyWrite);
  RefuseForeignBookkeeping(files_, Staged(journalName), kAnyWrite);
  for (const JournalStep& step : journal_.steps) {
    if (const StepPaths paths = PathsOf(step); paths.linked && !paths.staged.empty()) {
      RefuseForeignBookkeeping(files_, paths.oldContents, kAnyWrite);
    }
  }
}

void Transaction::Commit() {
  if (committed_) return;
  RefusePlantedBookkeeping();
  NoteOldContents();
  RefuseImpossibleChange(files_, EntriesTouched(journal_));
  RefuseChangedGame();
  FolderSyncs unsynced = WriteJournal(files_, journal_);
  // From here on the staged files belong to the journal and must stay.
  committed_ = true;
  SwitchAndCleanUp(files_, journal_, std::move(unsynced));
}

}  // namespace wibo
