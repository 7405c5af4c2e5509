// Small file operations on the FileSystem: whether a file or a link is there, its removal.
#include "state/file_helpers.h"

#include "base/run_end.h"

namespace wibo {

bool FileExists(FileSystem& files, const std::string& name) {
  return static_cast<bool>(files.CanRead(name));
}

bool EntryExists(FileSystem& files, const std::string& name) {
  // Only a link that leads to no file is an entry without a file. A circle of links or a file
  // that cannot be read is there: reading it names the system's reason.
  return files.HasEntry(name) && !files.CanRead(name).noFile();
}

bool IsSymbolicLink(FileSystem& files, const std::string& name) {
  try {
    return files.LinkTarget(name).has_value();
  } catch (const FatalError&) {
    // Only a link can fail to be followed.
    return true;
  }
}

void RemoveEntry(FileSystem& files, const std::string& name) {
  if (files.HasEntry(name)) files.Remove(name);
}

}  // namespace wibo
