// Small file operations on the FileSystem: whether a file is there, its removal.
#include "state/file_helpers.h"

#include <optional>

#include "base/run_end.h"

namespace wibo {

bool FileExists(FileSystem& files, const std::string& name) { return files.CanRead(name); }

bool EntryExists(FileSystem& files, const std::string& name) {
  if (!files.HasEntry(name)) return false;
  try {
    const std::optional<std::string> target = files.LinkTarget(name);
    return !target || files.HasEntry(*target);
  } catch (const FatalError&) {
    // A loop of links, or a link that cannot be read: the entry is there, and reading it tells
    // why it cannot be read (it is no missing file).
    return true;
  }
}

void RemoveEntry(FileSystem& files, const std::string& name) {
  if (files.HasEntry(name)) files.Remove(name);
}

}  // namespace wibo
