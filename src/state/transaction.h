// Transaction: the files of a game changed together or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/file_system.h"
#include "state/journal.h"

namespace wibo {

/// The files of one game change together or not at all. Each new file is first written beside
/// its final name and synced; the commit then records every change in the game's journal
/// (synced before the first rename), moves the new files in, keeps each old file as its ".alt"
/// copy, syncs the folder and removes the journal. A crash at any moment leaves either the old
/// files, or a journal from which RecoverInterruptedChange finishes the change at the next start.
class Transaction {
 public:
  Transaction(FileSystem& files, std::string baseName);
  /// Removes the staged files of a transaction that was never committed.
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  /// Writes `contents` as the new `finalName` (one of the game's files), complete on disk when
  /// this returns. Nothing visible under the final name changes before Commit. A final name that
  /// is another user's link, or a staged file of another user in the way, is a fatal error.
  void Stage(const std::string& finalName, std::string_view contents);
  /// Removes the game's file `name` (the dice written at the roll) with the change, when it is
  /// there.
  void Remove(const std::string& name);
  /// Moves the game's file `name` to its ".alt" copy with the change, with no new file in its
  /// place, as a file of the generation that this change does not write (the moves file of a
  /// run typed in the dialogue). A link stays as it is.
  void Retire(const std::string& name);
  /// The commit goes ahead only while `lock` (the game's, held by this run) is in place.
  void RequireLock(FileLock& lock);
  /// The commit goes ahead only while `name` still holds `contents` (as this run loaded it).
  void RequireUnchanged(const std::string& name, std::string contents);
  /// The commit goes ahead only while there is no entry `name` (a new game's files).
  void RequireAbsent(const std::string& name);
  /// Replaces every staged file's final file in one change that survives a crash. Before the
  /// journal is written, the requirements above and every creation, rename and removal of the
  /// change are checked; a change that could not complete is a fatal error with all files old.
  void Commit();

 private:
  /// Throws FatalError when a requirement no longer holds.
  void RefuseChangedGame();
  /// Throws FatalError when an entry that the commit would replace or remove as its own (the
  /// journal, its staged file, the copy of old contents beside a link) is another user's.
  void RefusePlantedBookkeeping();
  /// Notes for each step whether there is an old file (and, through a link, stages the copy of
  /// its contents that becomes the backup).
  void NoteOldContents();

  FileSystem& files_;
  std::string baseName_;
  Journal journal_;
  /// Where each step's file is (FileSystem::CanonicalPath), in the order of the steps.
  std::vector<std::string> paths_;
  /// The staged files this transaction wrote (or began to), which go again without a commit.
  std::vector<std::string> written_;
  FileLock* lock_ = nullptr;
  std::vector<std::pair<std::string, std::string>> unchanged_;
  std::vector<std::string> absent_;
  bool committed_ = false;
};

/// Refuses (FatalError, nothing saved) when `lock`, the game's lock held by this run, is no longer
/// in place: another run may have changed the game meanwhile.
void RefuseLostLock(FileLock& lock, const std::string& baseName);

/// Refuses (FatalError, nothing saved) when one of `names`, a new game's files, is there: the
/// game was set up by another run while this one went on.
void RefuseFilesMadeMeanwhile(FileSystem& files, const std::vector<std::string>& names);

/// Refuses (FatalError) a game whose next save could not complete: one of its files is a link to
/// one of the game's own bookkeeping names, a dice file is a link or another user's
/// (RefuseForeignDiceFile), or this user may not create, rename or replace one of the entries a
/// save touches. Changes nothing; Commit checks again.
void RefuseUnsavableGame(FileSystem& files, const std::string& baseName);

}  // namespace wibo
