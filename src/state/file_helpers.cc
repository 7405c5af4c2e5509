#include "state/file_helpers.h"

#include "base/console_dialogs.h"
#include "base/run_end.h"

namespace wibo {

bool FileExists(FileSystem& files, const std::string& name) { return files.CanRead(name); }

void DeleteFile(FileSystem& files, const std::string& name) {
  if (FileExists(files, name)) files.Remove(name);
}

std::string OpenForReading(FileSystem& files, Console& console, const std::string& name) {
  std::optional<std::string> contents = files.ReadAll(name);
  if (!contents) {
    WriteLine(console, "");
    WriteLine(console, " FILE " + name + " NOT FOUND!");
    WriteLine(console, " PROGRAM TERMINATED");
    WaitForReturn(console);
    throw OrderlyEnd{0};
  }
  return *std::move(contents);
}

std::unique_ptr<WritableFile> CreateForWriting(FileSystem& files, const std::string& name) {
  DeleteFile(files, name);
  return files.Create(name);
}

}  // namespace wibo
