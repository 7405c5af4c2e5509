// Which folders a change has changed since each was last synced, so that each sync makes
// something durable and no folder is synced twice with nothing changed in between.
#pragma once

#include <map>
#include <string>

#include "state/file_system.h"

namespace wibo {

class FolderSyncs {
 public:
  explicit FolderSyncs(FileSystem& files) : files_(files) {}

  /// The entry `name` (a name in the game's folder or a path) was created, renamed, replaced or
  /// removed: its folder must be synced before that counts as done.
  void Changed(const std::string& name);
  /// Syncs every folder changed since its last sync, each once.
  void SyncChanged();

  /// Removes the entry `name` when there is one (as RemoveEntry) and notes the change.
  void RemoveEntry(const std::string& name);
  /// Renames `from` to `to` and notes the change of both folders.
  void Rename(const std::string& from, const std::string& to);

 private:
  FileSystem& files_;
  /// For each changed folder one name in it; the game's folder under "".
  std::map<std::string, std::string> changed_;
};

}  // namespace wibo
