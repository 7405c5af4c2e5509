// MemoryFileSystem: the tests' file system in memory, with injected failures and crashes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/file_system.h"

namespace wibo::testing {

/// Thrown when the file system has stopped dead: the program is gone at that moment, as after a
/// kill or a power cut. Deliberately no std::exception, so nothing in the program catches it.
struct SimulatedCrash {};

/// Files kept in memory, with symbolic links that reading follows and every other operation
/// takes as themselves; Create is exclusive. `failWhen` makes chosen operations fail as a full or
/// broken disk would: it is asked before every operation with the operation's name ("create",
/// "write", "close", "rename", "remove", "read", "syncdir", "lock") and the file name. With
/// `stopAt` the operation of that index (counted from 0) and every later one throw SimulatedCrash
/// and change nothing.
///
/// With StartPowerLossModel it also keeps what a power cut would leave on a disk without ordered
/// metadata: per folder the entries that are durable, and the directory operations (create,
/// rename, remove, mkdir, rmdir, a lock file made) that are not yet, because their folder has not
/// been synced since. A power cut may keep or lose each pending operation independently of every
/// other; a rename keeps or loses both its names at once. A file's contents are durable once it
/// is closed (Close syncs, as the real file systems do); a file never closed is empty after a
/// power cut.
class MemoryFileSystem : public FileSystem {
 public:
  struct Operation {
    std::string operation;
    std::string name;
  };
  /// What a durable directory entry is: a file (its identity, whose synced contents it holds), a
  /// link or a folder.
  struct DurableEntry {
    int identity = 0;
    std::optional<std::string> linkTarget;
    bool folder = false;
    friend auto operator<=>(const DurableEntry&, const DurableEntry&) = default;
  };
  /// One directory operation not yet durable: what it makes of the entries of its folder (by
  /// full name; nothing for an entry it removes).
  struct PendingChange {
    std::string folder;
    std::vector<std::pair<std::string, std::optional<DurableEntry>>> entries;
  };
  /// PowerLossStates enumerates the subsets of pending operations name by name: operations on
  /// different names (a rename counts for both of its) are independent, so each group of
  /// operations that share names is enumerated alone (2^n subsets for n operations) and the
  /// distinct outcomes of the groups are combined. More operations in one group, or more
  /// combinations, than these are refused: a change of the game syncs its folders long before.
  static constexpr std::size_t kMostChangesOfOneGroup = 16;
  static constexpr std::size_t kMostStates = std::size_t{1} << 16;

  std::map<std::string, std::string> files;
  /// Symbolic links: name -> the name they lead to (a file, another link or nothing).
  std::map<std::string, std::string> links;
  /// Folders inside the game's folder (their files are named "folder/name").
  std::set<std::string> folders;
  std::function<bool(const std::string& operation, const std::string& name)> failWhen;
  std::optional<std::size_t> stopAt;
  /// Every operation asked for, in order (also those that failed or met the stop).
  std::vector<Operation> operations;
  /// Lock files held by another process.
  std::set<std::string> lockedElsewhere;
  /// Lock files held by this process (the FileLock objects still alive): a second lock of one
  /// excludes the first, as two locks of the real file systems do.
  std::shared_ptr<std::set<std::string>> heldLocks = std::make_shared<std::set<std::string>>();
  /// Files that are there but that this process may not open for reading (as without the
  /// permission): CanRead says no, ReadAll fails. A rename takes the mark along.
  std::set<std::string> unreadable;

  /// The owners of entries that belong to another user (by name); every other entry is the
  /// user's own.
  std::map<std::string, std::string> owners;
  /// The permission bits of files; a file not named here has newFilePermissions.
  std::map<std::string, unsigned> permissions;
  unsigned newFilePermissions = 0644;
  /// The game's folder has the sticky bit: only owners move or replace their entries.
  bool stickyFolder = false;
  /// Entries that this user may not create, rename, replace or remove, with the reason.
  std::map<std::string, std::string> obstacles;
  /// Each file's identity (as an inode): a lock is in place while its file keeps its identity.
  std::map<std::string, int> identities;
  int lastIdentity = 0;
  /// Lock files given the group of another file (TryLock): name -> model.
  std::map<std::string, std::string> sharedWithGroupOf;
  /// How often the folder itself was listed (ListFolder; ListFolderIn is not counted).
  std::size_t listings = 0;

  /// The power-loss model (see above), kept while `powerLossModel` is on.
  bool powerLossModel = false;
  /// For each folder ("." for the game's, "A" for "A/x") its durable entries by full name.
  std::map<std::string, std::map<std::string, DurableEntry>> durableFolders;
  std::vector<PendingChange> pendingChanges;
  /// Each file's contents (by identity) as it was last closed.
  std::map<int, std::string> syncedContents;
  /// The folders synced since the model started, and each sync of a folder that had nothing
  /// pending since its last one (a sync that made nothing durable).
  std::set<std::string> syncedFolders;
  std::vector<std::string> repeatedSyncs;
  /// Counts every change of what a power cut would leave: PowerLossStates gives the same states
  /// while it stays the same.
  std::size_t powerLossChanges = 0;
  /// Called before every operation that MaybeFail records, with the file system as a power cut
  /// at that moment would find it (PowerLossStates).
  std::function<void(const MemoryFileSystem&)> beforeOperation;

  bool Has(const std::string& name) const { return files.count(name) != 0; }
  const std::string& Contents(const std::string& name) const { return files.at(name); }

  Readability CanRead(const std::string& name) override;
  std::optional<std::string> ReadAll(const std::string& name) override;
  bool HasEntry(const std::string& name) override;
  std::optional<std::string> LinkTarget(const std::string& name) override;
  /// Resolve: the memory's paths have one spelling each.
  std::string CanonicalPath(const std::string& name) override;
  std::optional<EntryOwnership> Ownership(const std::string& name) override;
  unsigned NewFilePermissions() override { return newFilePermissions; }
  std::optional<std::string> ChangeObstacle(const std::string& name) override;
  /// Recorded as "mkdir" and "rmdir".
  void MakeFolder(const std::string& name) override;
  void RemoveFolder(const std::string& name) override;
  void Remove(const std::string& name) override;
  /// Recorded as "create"; a file for its owner only gets 0600, one like a model the model's
  /// permissions.
  std::unique_ptr<WritableFile> Create(const std::string& name,
                                       const NewFileAccess& access) override;
  void Rename(const std::string& from, const std::string& to) override;
  /// Recorded as "syncdir" of the folder part of `path` ("../web" for "../web/x.htm"), "." for a
  /// name without a "/".
  void SyncFolderOf(const std::string& path) override;
  /// The lock is in place while its file keeps the identity it had when it was taken.
  std::unique_ptr<FileLock> TryLock(const std::string& name,
                                    const std::optional<std::string>& groupModel) override;
  /// The permissions of the file `name` (newFilePermissions when not set).
  unsigned PermissionsOf(const std::string& name) const;
  /// The names of files, links and folders without a "/" (those of the folder itself).
  std::vector<std::string> ListFolder(std::string_view) override;
  /// The names of the files, links and folders right inside the folder `folder`; fails where
  /// `failWhen` says so for the operation "list".
  std::vector<std::string> ListFolderIn(const std::string& folder) override;

  /// Takes everything there now as durable and starts the power-loss model.
  void StartPowerLossModel();
  /// Every state a power cut at this moment could leave, each distinct one once: the durable
  /// entries with each subset of the pending operations carried out in order (enumerated as
  /// kMostChangesOfOneGroup says). The states are plain file systems (owners, obstacles and the
  /// like as here, permissions by file identity) whose power-loss model is off.
  std::vector<MemoryFileSystem> PowerLossStates() const;
  /// The folder that the entry `name` is in, as SyncFolderOf names it.
  static std::string FolderOf(const std::string& name);

  /// Records the operation; throws SimulatedCrash once stopped, and the fatal error of a failed
  /// operation when `failWhen` says so.
  void MaybeFail(const std::string& operation, const std::string& name);
  bool stopped() const { return stopAt && operations.size() > *stopAt; }
  /// Where `name` leads through its links; `name` itself when it is no link. A circle of links
  /// is a fatal error.
  std::string Resolve(const std::string& name) const;
  /// As Resolve, but nothing for a circle of links.
  std::optional<std::string> Follow(const std::string& name) const;

 private:
  /// Notes that the entry `name` became `entry` (or was removed) in its folder.
  void NoteChange(const std::string& name, std::optional<DurableEntry> entry);
  void NoteFolderSynced(const std::string& folder);
  /// The file system a power cut leaves with `entries` (by folder) on disk.
  MemoryFileSystem AfterPowerLoss(
      const std::map<std::string, std::map<std::string, DurableEntry>>& entries) const;
};

}  // namespace wibo::testing
