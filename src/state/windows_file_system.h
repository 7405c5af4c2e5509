// WindowsFileSystem: the FileSystem of Windows, with names in UTF-16.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/encoding.h"
#include "state/file_system.h"

namespace wibo {

/// The file system of Windows. Names are relative to the current folder and spelled in UTF-8, as
/// GameFolder spells them for a system that keeps its names in Unicode; they go to Windows as
/// UTF-16. Files are read and written as bytes, without any line end translation. Every failure
/// throws FatalError with a German message naming the operation, the file (shown in CP437) and
/// the system's error text. A virus scanner or indexer often holds a file open for a moment just
/// after it was written: a creation, rename or removal that meets a file in use is tried again for
/// about a second before it counts as failed.
class WindowsFileSystem : public FileSystem {
 public:
  /// Windows spells every name in Unicode: there is no other encoding to read them in.
  explicit WindowsFileSystem(TextEncoding = TextEncoding::kUtf8) {}

  /// CreateFileW for reading; a file or folder that is not found is no file.
  Readability CanRead(const std::string& name) override;
  /// The whole contents; nothing when the file (or its folder) does not exist. A folder, a
  /// device or a file of more than kMaxFileSize bytes is a fatal error.
  std::optional<std::string> ReadAll(const std::string& name) override;
  /// GetFileAttributesW, which does not follow a link.
  bool HasEntry(const std::string& name) override;
  /// For a symbolic link: the final path of the file it leads to (GetFinalPathNameByHandleW),
  /// with "/" between its parts. A link that leads nowhere is a fatal error here.
  std::optional<std::string> LinkTarget(const std::string& name) override;
  /// LinkTarget for a link; the final path of an existing file (in the case the folder spells
  /// it), or of the folder of one that is not there yet.
  std::string CanonicalPath(const std::string& name) override;
  /// Windows keeps access in lists that the game's folder gives its files; every entry counts as
  /// the user's own and as his alone.
  std::optional<EntryOwnership> Ownership(const std::string& name) override;
  unsigned NewFilePermissions() override { return 0644; }
  /// A failing rename is found by the rename itself.
  std::optional<std::string> ChangeObstacle(const std::string&) override { return std::nullopt; }
  /// CreateDirectoryW.
  void MakeFolder(const std::string& name) override;
  /// RemoveDirectoryW.
  void RemoveFolder(const std::string& name) override;
  /// DeleteFileW; a link is removed itself.
  void Remove(const std::string& name) override;
  /// Creates a new file (CREATE_NEW, a link not followed). Writes are buffered and go to the disk
  /// by Close, which also flushes the system's buffers, so a closed file is complete on disk before
  /// anything is moved over an old one. Every new file takes the access list of its folder, as a
  /// model did: the access asked for changes nothing.
  std::unique_ptr<WritableFile> Create(const std::string& name, const NewFileAccess&) override;
  /// MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH: replaces `to` in one
  /// step and returns when the change is on the disk.
  void Rename(const std::string& from, const std::string& to) override;
  /// Flushes the folder that holds `path` where the system allows it; the renames are written
  /// through already, so a folder that cannot be flushed is no failure.
  void SyncFolderOf(const std::string& path) override;
  /// LockFileEx on the file (a link in its place is removed first), kept open for as long as the
  /// lock lives; the system drops the lock when the process ends, however it ends. The lock file
  /// takes the access list of its folder, as `groupModel` did.
  std::unique_ptr<FileLock> TryLock(const std::string& name,
                                    const std::optional<std::string>& groupModel) override;
  /// FindFirstFileW of the current folder, without "." and "..".
  std::vector<std::string> ListFolder(std::string_view) override;
  std::vector<std::string> ListFolderIn(const std::string& folder) override;
};

}  // namespace wibo
