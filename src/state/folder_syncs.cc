// Syncs of the folders that a change wrote in, once per change of each folder.
#include "state/folder_syncs.h"

namespace wibo {
namespace {

// The folder of `name` as a key: "" for the game's folder, otherwise the path up to the last "/".
std::string FolderKey(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace

void FolderSyncs::Changed(const std::string& name) { changed_.emplace(FolderKey(name), name); }

void FolderSyncs::SyncChanged() {
  while (!changed_.empty()) {
    files_.SyncFolderOf(changed_.begin()->second);
    // A folder whose sync failed stays changed.
    changed_.erase(changed_.begin());
  }
}

void FolderSyncs::RemoveEntry(const std::string& name) {
  if (!files_.HasEntry(name)) return;
  files_.Remove(name);
  Changed(name);
}

void FolderSyncs::Rename(const std::string& from, const std::string& to) {
  files_.Rename(from, to);
  Changed(from);
  Changed(to);
}

}  // namespace wibo
