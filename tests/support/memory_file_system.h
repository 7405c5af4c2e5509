#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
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
class MemoryFileSystem : public FileSystem {
 public:
  struct Operation {
    std::string operation;
    std::string name;
  };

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
  /// Files given the group of another file by ShareWithGroupOf: name -> model.
  std::map<std::string, std::string> sharedWithGroupOf;
  /// How often the folder was listed.
  std::size_t listings = 0;

  bool Has(const std::string& name) const { return files.count(name) != 0; }
  const std::string& Contents(const std::string& name) const { return files.at(name); }

  bool CanRead(const std::string& name) override;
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
  std::unique_ptr<WritableFile> Create(const std::string& name) override;
  /// Recorded as "create"; the new file gets the permissions of `model`.
  std::unique_ptr<WritableFile> CreateLike(const std::string& name,
                                           const std::string& model) override;
  /// Recorded as "create"; the new file gets 0600.
  std::unique_ptr<WritableFile> CreatePrivate(const std::string& name) override;
  void Rename(const std::string& from, const std::string& to) override;
  /// Recorded as "syncdir" of ".".
  void SyncFolder() override;
  /// Recorded as "syncdir" of the folder part of `path` ("../web" for "../web/x.htm"), "." for a
  /// name without a "/".
  void SyncFolderOf(const std::string& path) override;
  /// The lock is in place while its file keeps the identity it had when it was taken.
  std::unique_ptr<FileLock> TryLock(const std::string& name) override;
  void ShareWithGroupOf(const std::string& name, const std::string& model) override;
  /// The permissions of the file `name` (newFilePermissions when not set).
  unsigned PermissionsOf(const std::string& name) const;
  /// The names of files and links without a "/" (those of the folder itself).
  std::vector<std::string> ListFolder() override;

  /// Records the operation; throws SimulatedCrash once stopped, and the fatal error of a failed
  /// operation when `failWhen` says so.
  void MaybeFail(const std::string& operation, const std::string& name);
  bool stopped() const { return stopAt && operations.size() > *stopAt; }
  /// Where `name` leads through its links; `name` itself when it is no link.
  std::string Resolve(const std::string& name) const;
};

}  // namespace wibo::testing
