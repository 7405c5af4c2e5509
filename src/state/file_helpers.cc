#include "state/file_helpers.h"

namespace wibo {

bool FileExists(FileSystem& files, const std::string& name) { return files.CanRead(name); }

void DeleteFile(FileSystem& files, const std::string& name) {
  if (FileExists(files, name)) files.Remove(name);
}

void RemoveEntry(FileSystem& files, const std::string& name) {
  if (files.HasEntry(name)) files.Remove(name);
}

std::unique_ptr<WritableFile> CreateForWriting(FileSystem& files, const std::string& name) {
  RemoveEntry(files, name);
  return files.Create(name);
}

}  // namespace wibo
