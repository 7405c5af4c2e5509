// The protocol of every change of a game's files, shared by the save, the recovery and the undo.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/file_system.h"
#include "state/folder_syncs.h"
#include "state/journal.h"

namespace wibo {

/// The protocol that every change of a game's files follows, shared by a run's save, the
/// recovery at the next start and the undo:
///   1. stage: every new contents is written beside its final name and synced;
///   2. journal: the journal naming every step is written and renamed into place, and that is
///      synced (the commit point: from here on the change counts as made);
///   3. switch: (a) the old contents go to their ".alt" copies, and the folders are synced;
///      (b) only then the new contents take the files' names, and the folders are synced;
///   4. clean up: the journal is removed.
/// A crash between 2 and 4 leaves the journal, from which the recovery repeats 3 and 4. Every
/// folder is synced once after each of these steps that changed it, and only then: a power cut
/// may keep any directory operation not yet synced and lose any other, so no new file may take
/// its name while its old contents could still be lost on the way to their copy.

/// The paths one step works on, its link resolved once: every function of the protocol reads
/// these instead of asking whether the step goes through a link.
struct StepPaths {
  /// The game's file that the step changes: the link itself when it is one.
  std::string gameFile;
  /// Where the contents are: the path the link leads to, or the game's file.
  std::string contents;
  /// The new contents on their way to `contents` (for a restore through a link: the copy's).
  std::string staged;
  /// The game's file + ".alt", in the game's folder.
  std::string backup;
  /// Where the old contents wait before they become `backup`: through a link a copy made
  /// beforehand (the link's target stays where it is), otherwise the file itself.
  std::string oldContents;
  /// What a restore puts back as `contents`: the copy staged beside a link's target, otherwise
  /// the backup itself.
  std::string restoredContents;
  bool linked = false;
};
StepPaths PathsOf(const JournalStep& step);

/// The step that removes the game's file `name` for good.
JournalStep RemovingStep(const std::string& name);

std::string JournalName(const std::string& baseName);
std::string Staged(const std::string& name);
std::string Backup(const std::string& name);

/// True when `name` holds exactly the contents of this size and checksum.
bool Holds(FileSystem& files, const std::string& name, std::uint64_t size, std::uint64_t checksum);

/// The game's file whose access a new `gameFile` of the game `baseName` takes: the tournament
/// file's for the dice (which RefuseForeignDiceFile judges by it, whatever the umask gave an
/// earlier dice file), its own for every other file.
std::string AccessModelOf(const std::string& baseName, const std::string& gameFile);

/// Step 1 for one file: `contents` as the new file `name`, complete on disk when this returns,
/// with the access of the game's file `model` that it is to replace.
void StageFile(FileSystem& files, const std::string& name, std::string_view contents,
               const std::string& model);

/// A link's target that the journal could not spell (its fields are separated by tabs and its
/// lines by CR LF) is a fatal error.
void RefuseUnjournalablePath(const std::string& link, const std::string& target);

/// Two steps that reach one file (a link to another of the game's files, or two links to one
/// file) are a fatal error: the contents of the second would replace those of the first.
/// `paths` are the canonical paths of `steps` so far, `path` that of `step`.
void RefuseOneFileForTwo(const std::vector<std::string>& paths,
                         const std::vector<JournalStep>& steps, const std::string& path,
                         const JournalStep& step);

/// Where the step's file is, spelled one way only.
std::string CanonicalPathOf(FileSystem& files, const JournalStep& step);

/// Every entry that the change creates, renames, replaces or removes, the journal's included.
std::vector<std::string> EntriesTouched(const Journal& journal);

/// Another user's files are not followed: the files a journal names may be written by nobody
/// else beyond what the game's files allow anyway, and none in the game's archive is reached
/// through a link in the folder's place.
void RefuseForeignFilesOf(FileSystem& files, const Journal& journal);

/// Step 2, the commit point: the staged files are on disk before the journal takes its name.
/// Returns what is still to be synced before step 3 (the journal's rename); the change counts
/// as made from here on, whether that sync succeeds or not.
FolderSyncs WriteJournal(FileSystem& files, const Journal& journal);

/// Every folder that the change of `journal` touches, for the recovery: what a broken-off run
/// did there (a process killed, not a power cut, leaves its renames to the system) must be on
/// disk before the switch goes on from what it sees.
FolderSyncs UnsyncedFoldersOf(FileSystem& files, const Journal& journal);

/// Steps 3 and 4, after `unsynced` (of WriteJournal or UnsyncedFoldersOf) is synced. A failure
/// before the renames are known to be on disk leaves the journal, from which the next start
/// finishes the change; the message says so.
void SwitchAndCleanUp(FileSystem& files, const Journal& journal, FolderSyncs unsynced);

}  // namespace wibo
