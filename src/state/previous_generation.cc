// The undo's change: the previous generation of a game's files put back in one step.
#include "state/previous_generation.h"

#include <optional>
#include <utility>

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "state/change_checks.h"
#include "state/change_steps.h"
#include "state/file_helpers.h"
#include "state/game_files.h"

namespace wibo {
namespace {

// The two files without which there is no game; a report may be missing.
bool IsStateFile(std::string_view extension) {
  return extension == kPlayerFileExtension || extension == kTournamentFileExtension;
}

// Contents that go back through a link, staged beside its target before the journal.
struct RestoredCopy {
  std::string name;
  std::string contents;
  /// The game's file whose access the copy takes.
  std::string model;
};

// The step that puts back the copy of the game's file `gameFile`, with its paths resolved and
// checked: the copy must be the program's own, and the file must not lead to one of the game's
// own names or to the file of another step.
JournalStep RestoringStep(FileSystem& files, const std::string& baseName,
                          const std::string& gameFile) {
  JournalStep step;
  step.kind = JournalStep::Kind::kRestore;
  step.target = gameFile;
  step.backup = Backup(gameFile);
  if (files.LinkTarget(step.backup)) {
    // The program makes its copies itself; one that leads elsewhere would bring in a foreign
    // file's contents.
    throw FatalError("Fataler Fehler: Die Datei \""_cp437 + step.backup +
                     "\" ist eine Verknüpfung und wird nicht zurückgeholt."_cp437);
  }
  RefuseForeignLink(files, gameFile);
  if (std::optional<std::string> target = files.LinkTarget(gameFile)) {
    step.link = gameFile;
    step.target = *std::move(target);
    step.staged = Staged(step.target);
    RefuseUnjournalablePath(step.link, step.target);
  }
  RefuseLinkToOwnName(files, baseName, step);
  RefuseForeignBackup(files, step.backup, gameFile);
  return step;
}

// Notes what the step puts back; a state file without its copy is a fatal error, as the step
// would remove the game's file.
void NoteRestoredContents(FileSystem& files, JournalStep& step, bool isStateFile,
                          std::vector<RestoredCopy>& copies) {
  std::optional<std::string> backup = files.ReadAll(step.backup);
  if (!backup && isStateFile) {
    throw FatalError("Fataler Fehler: Die Datei \""_cp437 + step.backup +
                     "\" fehlt; es wurde nichts zurückgeholt."_cp437);
  }
  step.hadOld = backup.has_value();
  if (!backup) return;
  step.size = backup->size();
  step.checksum = ContentChecksum(*backup);
  if (const StepPaths paths = PathsOf(step); paths.linked) {
    copies.push_back({paths.staged, *std::move(backup), paths.gameFile});
  }
}

// Step 1 of the undo: the copies that go back through links. A leftover of another user in a
// copy's place is refused before any is written; a failure removes those already written, so
// nothing is left behind.
void StageRestoredCopies(FileSystem& files, const std::vector<RestoredCopy>& copies) {
  for (const RestoredCopy& copy : copies) {
    RefuseForeignBookkeeping(files, copy.name, kGroupMayWrite | kOthersMayWrite);
  }
  try {
    for (const RestoredCopy& copy : copies) StageFile(files, copy.name, copy.contents, copy.model);
  } catch (const FatalError&) {
    for (const RestoredCopy& copy : copies) {
      try {
        RemoveEntry(files, copy.name);
      } catch (const FatalError&) {
      }
    }
    throw;
  }
}

// The step that gives the file `name` (one the program writes only itself, never through a
// link) new contents, its old ones kept as its copy.
JournalStep WritingStep(FileSystem& files, const std::string& name, const std::string& contents) {
  if (files.LinkTarget(name)) {
    throw FatalError("Fataler Fehler: Die Datei \""_cp437 + name +
                     "\" ist eine Verknüpfung; es wurde nichts zurückgeholt."_cp437);
  }
  JournalStep step;
  step.kind = JournalStep::Kind::kReplace;
  step.target = name;
  step.staged = Staged(name);
  step.backup = Backup(name);
  step.hadOld = files.HasEntry(name);
  step.size = contents.size();
  step.checksum = ContentChecksum(contents);
  return step;
}

}  // namespace

PreviousGeneration FindPreviousGeneration(FileSystem& files, const std::string& baseName) {
  PreviousGeneration generation;
  for (std::string_view extension : kGenerationExtensions) {
    if (extension == kKeptDiceExtension) continue;
    const std::string name = GameFileName(baseName, extension);
    if (FileExists(files, Backup(name))) {
      generation.files.push_back(name);
    } else if (IsStateFile(extension)) {
      generation.missing.push_back(name);
    } else if (FileExists(files, name)) {
      generation.withoutCopy.push_back(name);
    }
  }
  return generation;
}

void RestorePreviousGeneration(FileSystem& files, const std::string& baseName,
                               const std::vector<std::string>& removed,
                               const std::vector<std::pair<std::string, std::string>>& written) {
  Journal journal;
  journal.baseName = baseName;
  std::vector<RestoredCopy> copies;
  std::vector<std::string> paths;
  for (std::string_view extension : kGenerationExtensions) {
    // The dice of the run taken back stay for the run that evaluates its tournament again.
    if (extension == kKeptDiceExtension) continue;
    JournalStep step = RestoringStep(files, baseName, GameFileName(baseName, extension));
    const std::string path = CanonicalPathOf(files, step);
    RefuseOneFileForTwo(paths, journal.steps, path, step);
    paths.push_back(path);
    NoteRestoredContents(files, step, IsStateFile(extension), copies);
    journal.steps.push_back(step);
  }
  for (const std::string& name : removed) journal.steps.push_back(RemovingStep(name));
  for (const auto& [name, contents] : written) {
    journal.steps.push_back(WritingStep(files, name, contents));
    copies.push_back({journal.steps.back().staged, contents, name});
  }
  RefuseImpossibleChange(files, EntriesTouched(journal));
  StageRestoredCopies(files, copies);
  FolderSyncs unsynced = WriteJournal(files, journal);
  SwitchAndCleanUp(files, journal, std::move(unsynced));
}

}  // namespace wibo
