// SystemFiles: the system's file system seen with its own names, which are no CP437 text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/system_text.h"
#include "state/file_system.h"

namespace wibo {

/// The file system that spells names as the system does (RealFileSystem, WindowsFileSystem, the
/// tests' MemoryFileSystem under a GameFolder), taken with SystemText names only: a CP437 name
/// of the program reaches it only spelled (SystemFileName, GameFolder::SystemName), and a name it
/// gives back is SystemText, which the console and the CP437 files refuse until it is read
/// (ReadFileName, ProgramFileName). Where a failure names a file, the file system shows it in
/// CP437 already. Each call is the FileSystem's call of the same name.
class SystemFiles {
 public:
  explicit SystemFiles(FileSystem& files) : files_(files) {}

  Readability CanRead(const SystemText& name) { return files_.CanRead(name.bytes()); }
  std::optional<std::string> ReadAll(const SystemText& name) {
    return files_.ReadAll(name.bytes());
  }
  bool HasEntry(const SystemText& name) { return files_.HasEntry(name.bytes()); }
  std::optional<SystemText> LinkTarget(const SystemText& name) {
    std::optional<std::string> target = files_.LinkTarget(name.bytes());
    if (!target) return std::nullopt;
    return SystemText(*std::move(target));
  }
  SystemText CanonicalPath(const SystemText& name) {
    return SystemText(files_.CanonicalPath(name.bytes()));
  }
  std::optional<EntryOwnership> Ownership(const SystemText& name) {
    return files_.Ownership(name.bytes());
  }
  unsigned NewFilePermissions() { return files_.NewFilePermissions(); }
  std::optional<std::string> ChangeObstacle(const SystemText& name) {
    return files_.ChangeObstacle(name.bytes());
  }
  void MakeFolder(const SystemText& name) { files_.MakeFolder(name.bytes()); }
  void RemoveFolder(const SystemText& name) { files_.RemoveFolder(name.bytes()); }
  void Remove(const SystemText& name) { files_.Remove(name.bytes()); }
  /// `model`: the file whose access a file of NewFileAccess::Kind::kLikeModel takes.
  std::unique_ptr<WritableFile> Create(const SystemText& name, NewFileAccess::Kind access,
                                       const SystemText& model = SystemText()) {
    return files_.Create(name.bytes(), NewFileAccess{access, model.bytes()});
  }
  void Rename(const SystemText& from, const SystemText& to) {
    files_.Rename(from.bytes(), to.bytes());
  }
  void SyncFolderOf(const SystemText& path) { files_.SyncFolderOf(path.bytes()); }
  std::unique_ptr<FileLock> TryLock(const SystemText& name,
                                    const std::optional<SystemText>& groupModel) {
    std::optional<std::string> model;
    if (groupModel) model = groupModel->bytes();
    return files_.TryLock(name.bytes(), model);
  }
  std::vector<SystemText> ListFolder(std::string_view stemKey) {
    std::vector<SystemText> names;
    for (std::string& name : files_.ListFolder(stemKey)) names.emplace_back(std::move(name));
    return names;
  }
  std::vector<SystemText> ListFolderIn(const SystemText& folder) {
    std::vector<SystemText> names;
    for (std::string& name : files_.ListFolderIn(folder.bytes()))
      names.emplace_back(std::move(name));
    return names;
  }

 private:
  FileSystem& files_;
};

}  // namespace wibo
