// RealFileSystem: the FileSystem of the operating system (POSIX).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/encoding.h"
#include "base/system_text.h"
#include "state/file_system.h"

namespace wibo {

/// The file system of the operating system (POSIX). Names are taken relative to the current
/// folder and go to the system byte for byte, as the system spells them (the SystemText that
/// SystemFiles hands over). Every failure throws
/// FatalError with a German message naming the operation, the file (shown in CP437) and the
/// system's error text.
class RealFileSystem : public FileSystem {
 public:
  /// `names` is the locale's encoding, in which messages read the names of files that are not
  /// UTF-8.
  explicit RealFileSystem(TextEncoding names = TextEncoding::kUtf8);

  /// open(2) for reading; ENOENT and ENOTDIR: no file.
  Readability CanRead(const std::string& name) override;
  /// The whole contents; nothing when the file does not exist. Any other failure is fatal.
  std::optional<std::string> ReadAll(const std::string& name) override;
  /// lstat(2).
  bool HasEntry(const std::string& name) override;
  /// readlink(2) as long as a link leads to a link; the folder of the last one made absolute
  /// with realpath(3). A loop of links or a folder that cannot be resolved is fatal.
  std::optional<std::string> LinkTarget(const std::string& name) override;
  /// LinkTarget for a link; otherwise the name in its folder made absolute with realpath(3).
  std::string CanonicalPath(const std::string& name) override;
  /// lstat(2); the owner's name from getpwuid(3).
  std::optional<EntryOwnership> Ownership(const std::string& name) override;
  /// 0666 without the bits of umask(2).
  unsigned NewFilePermissions() override;
  /// access(2) of the folder for writing; in a sticky folder, the owner of the entry.
  std::optional<std::string> ChangeObstacle(const std::string& name) override;
  /// mkdir(2) with mode 0700, then chown(2) and chmod(2) after the folder that holds it.
  void MakeFolder(const std::string& name) override;
  /// rmdir(2).
  void RemoveFolder(const std::string& name) override;
  /// unlink(2).
  void Remove(const std::string& name) override;
  /// open(2) with O_CREAT | O_EXCL | O_NOFOLLOW. Writes are buffered and go to disk by Close,
  /// which also syncs, so a closed file is complete on disk before anything is moved over an
  /// old one. A file for its owner only gets mode 0600; one like a model is made with mode 0600,
  /// then given the group of `model` (fchown(2)) and its permissions (fchmod(2)); where the
  /// group cannot be given, the group gets no access.
  std::unique_ptr<WritableFile> Create(const std::string& name,
                                       const NewFileAccess& access) override;
  /// rename(2): replaces `to` in one step.
  void Rename(const std::string& from, const std::string& to) override;
  /// fsync(2) of the folder that holds `path`.
  void SyncFolderOf(const std::string& path) override;
  /// flock(2) on the file, kept open for as long as the lock lives; the system drops it when the
  /// process ends, however it ends. The file is opened with O_NOFOLLOW (read-only where the
  /// game's group may only read it) and must be a regular file; a new one gets mode 0600. The
  /// lock is InPlace while the path still names the open file (device and inode). The group of
  /// `groupModel` is given with fchown(2) and fchmod(2) of the open lock file.
  std::unique_ptr<FileLock> TryLock(const std::string& name,
                                    const std::optional<std::string>& groupModel) override;
  /// readdir(3) of the current folder, without "." and "..".
  std::vector<std::string> ListFolder(std::string_view) override;
  std::vector<std::string> ListFolderIn(const std::string& folder) override;

  /// `name` as the system spells it, as a message shows it: in CP437, read in the locale's
  /// encoding.
  std::string Shown(const SystemText& name) const;

 private:
  TextEncoding names_;
};

}  // namespace wibo
