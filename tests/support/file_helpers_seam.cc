// Stand-ins for the shared file helpers while this branch does not yet hold their real
// definitions. They are weak: as soon as the library's own definitions are linked in, those win.
// Delete this file once the library defines DeleteFile and CreateForWriting.
#include "state/file_helpers.h"

namespace wibo {

[[gnu::weak]] void DeleteFile(FileSystem& files, const std::string& name) {
  if (files.CanRead(name)) files.Remove(name);
}

[[gnu::weak]] std::unique_ptr<WritableFile> CreateForWriting(FileSystem& files,
                                                             const std::string& name) {
  DeleteFile(files, name);
  return files.Create(name);
}

}  // namespace wibo
