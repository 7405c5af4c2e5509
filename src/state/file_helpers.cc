#include "state/file_helpers.h"

namespace wibo {

bool FileExists(FileSystem& files, const std::string& name) {
  return static_cast<bool>(files.CanRead(name));
}

bool EntryExists(FileSystem& files, const std::string& name) {
  // Only a link that leads to no file is an entry without a file. A circle of links or a file
  // that cannot be read is there: reading it names the system's reason.
  return files.HasEntry(name) && !files.CanRead(name).noFile();
}

void DeleteFile(FileSystem& files, const std::string& name) {
  if (FileExists(files, name)) files.Remove(name);
}

void RemoveEntry(FileSystem& files, const std::string& name) {
  if (files.HasEntry(name)) files.Remove(name);
}

std::unique_ptr<WritableFile> CreateForWriting(FileSystem& files, const std::string& name) {
  RemoveEntry(files, name);
  return files.Create(name, NewFileAccess::AsUmask());
}

}  // namespace wibo
