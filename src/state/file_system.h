// FileSystem: the operations on files and folders that the program needs, passed in to it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/run_end.h"

namespace wibo {

/// No file of a game comes near this size (a player file of 100 players has some 30 KB); a
/// larger one is refused rather than read.
inline constexpr std::size_t kMaxFileSize = 1024 * 1024;

/// A failure of the file system: "Fataler Fehler: Die Datei "name" " and why. The why alone is
/// kept for a list that names the file itself.
class FileError : public FatalError {
 public:
  enum class Kind {
    /// The system refused an operation; the reason ends with the system's error text.
    kRefused,
    /// A folder, a FIFO, a device: no file of a game.
    kNoRegularFile,
    /// More than kMaxFileSize bytes.
    kTooLarge,
  };
  /// `shownName` as messages show it (CP437); `reason` such as "kann nicht gelesen werden: ...".
  FileError(const std::string& shownName, Cp437View reason, Kind kind = Kind::kRefused)
      : FatalError("Fataler Fehler: Die Datei \"" + shownName + "\" " +
                   std::string(reason.bytes())),
        reason_(reason.bytes()),
        kind_(kind) {}
  const std::string& reason() const { return reason_; }
  Kind kind() const { return kind_; }

 private:
  std::string reason_;
  Kind kind_;
};

/// A file open for writing. Every failure is a fatal error naming the file and the system's error.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual void Write(std::string_view bytes) = 0;
  /// Flushes and closes; a file is closed once.
  virtual void Close() = 0;
  /// Closes as Close does, but without waiting for the data to reach the disk (Close syncs it):
  /// for the many small files whose loss in a power cut the program finds out itself (the mails
  /// of the outbox, checked against their record). Where the system cannot tell the two apart,
  /// it is Close.
  virtual void CloseUnsynced() { Close(); }
};

/// A lock on one file, held until the object is destroyed (or the process ends, however it
/// ends: a lock of a killed run never blocks the next one).
class FileLock {
 public:
  virtual ~FileLock() = default;
  /// True while the lock file on disk is still the file this lock holds: one deleted or
  /// replaced behind the program's back no longer keeps another run away.
  virtual bool InPlace() { return true; }
};

/// Who owns an entry and who may write it, as far as the program needs it to decide whether
/// another user could have planted or changed the entry.
struct EntryOwnership {
  /// The entry belongs to the user who runs the program.
  bool ownedByUser = true;
  /// The owner's name, or his number when the system knows no name, for messages.
  std::string owner;
  /// The permission bits (as POSIX spells them: 0777 is everyone everything).
  unsigned permissions = 0600;
  /// The entry's folder lets only the owner of an entry move or replace it (the sticky bit):
  /// there an entry of another user cannot have replaced one of the game's, only been put where
  /// none was.
  bool inStickyFolder = false;
};

/// Bits of EntryOwnership::permissions.
inline constexpr unsigned kGroupMayWrite = 0020;
inline constexpr unsigned kOthersMayWrite = 0002;

/// ListFolder's `stemKey` for every entry of the folder.
inline constexpr std::string_view kEveryEntry;

/// What FileSystem::CanRead found: a file that can be opened for reading, no file at all, or one
/// that cannot be read, whose reading names the system's reason.
class Readability {
 public:
  enum class Found { kReadable, kNoFile, kUnreadable };
  constexpr Readability(Found found) : found_(found) {}  // NOLINT: the findings are its values
  explicit operator bool() const { return found_ == Found::kReadable; }
  /// There is no file to read: no entry, a link that leads to none or a folder that is missing.
  bool noFile() const { return found_ == Found::kNoFile; }

 private:
  Found found_;
};

/// Who besides its owner may use a file that FileSystem::Create makes.
struct NewFileAccess {
  enum class Kind {
    /// As the process's umask says.
    kAsUmask,
    /// Only its owner may read or write the file, whatever the umask says.
    kOwnerOnly,
    /// The permissions and, where the system permits it, the group of the existing file `model`
    /// (through its links); as kAsUmask when there is no `model`.
    kLikeModel,
  };
  Kind kind = Kind::kAsUmask;
  std::string model;

  static NewFileAccess AsUmask() { return {}; }
  static NewFileAccess OwnerOnly() { return {Kind::kOwnerOnly, {}}; }
  static NewFileAccess Like(std::string model) { return {Kind::kLikeModel, std::move(model)}; }
};

/// The one way to the file system. Names are relative to the game's folder; a name with a "/" is
/// a path (where a link leads). Every operation either completes or throws FatalError naming
/// the file and why (the system's error text): the system's file systems throw FileError, which
/// keeps the why apart from the name. Their one contract is tested in
/// tests/state/file_system_contract_test.cc. Reading follows symbolic links; removing, creating and
/// renaming never do: they act on the entry itself.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// Whether the file can be opened for reading; when not, whether there is no file (noFile) or
  /// one that cannot be read (no permission, a circle of links), whose reading says why. Never
  /// fails.
  virtual Readability CanRead(const std::string& name) = 0;
  /// The whole contents, or nothing when the file does not exist. A file that is not a regular
  /// file (a folder, a FIFO, a device) or that holds more than kMaxFileSize bytes is a fatal
  /// error.
  virtual std::optional<std::string> ReadAll(const std::string& name) = 0;
  /// True when there is an entry `name` of any kind; a symbolic link counts as itself, also one
  /// that leads nowhere. Never fails.
  virtual bool HasEntry(const std::string& name) = 0;
  /// When `name` is a symbolic link: the path of the file it leads to through every further
  /// link, in a folder without links (the file itself need not exist yet). Nothing when `name`
  /// is no link.
  virtual std::optional<std::string> LinkTarget(const std::string& name) = 0;
  /// The path of the entry that `name` stands for, spelled one way only: through every link, in
  /// a folder without links (as LinkTarget gives it), also for a name that is no link. Two names
  /// of one entry have the same path; the entry itself need not exist yet.
  virtual std::string CanonicalPath(const std::string& name) = 0;
  /// The owner and permissions of the entry `name` itself (a link is not followed); nothing
  /// when there is no such entry. Never fails.
  virtual std::optional<EntryOwnership> Ownership(const std::string& name) = 0;
  /// The permission bits of a file made by Create with NewFileAccess::AsUmask() (the process's
  /// umask applied).
  virtual unsigned NewFilePermissions() = 0;
  /// Why the entry `name` (there or not) could not be created, renamed, replaced or removed in
  /// its folder by this user (a folder he may not write, a sticky folder where the entry is
  /// another user's); nothing when it can. Never fails.
  virtual std::optional<std::string> ChangeObstacle(const std::string& name) = 0;
  /// Makes the folder `name` with the access of the folder that holds it (its group, where
  /// permitted, and its permissions, but no write permission for others); an entry of that name
  /// is a fatal error.
  virtual void MakeFolder(const std::string& name) = 0;
  /// Removes the empty folder `name`.
  virtual void RemoveFolder(const std::string& name) = 0;
  /// Deletes an existing entry; a symbolic link is removed itself, never where it leads.
  virtual void Remove(const std::string& name) = 0;
  /// Creates a new, empty file exclusively with the access `access`: an entry of that name, a link
  /// included, is a fatal error, and no link is followed.
  virtual std::unique_ptr<WritableFile> Create(const std::string& name,
                                               const NewFileAccess& access) = 0;
  /// Moves the entry `from` over `to` in one step, replacing the entry `to` (a link there is
  /// replaced, not followed).
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  /// Makes the entries of the folder that holds `path` durable: the game's folder for a name
  /// without a "/", another folder for a path where a link leads.
  virtual void SyncFolderOf(const std::string& path) = 0;
  /// Takes an exclusive lock on `name`, creating the file when needed with access for its owner
  /// only (a link in its place is removed, not followed); nothing when another process holds it.
  /// The lock returned is InPlace at that moment.
  /// With a `groupModel`, a lock file that this user owns then gets the group of that file and the
  /// read and write permissions it gives its group, where the system permits it and the model is
  /// there; nothing else changes, and that part never fails.
  virtual std::unique_ptr<FileLock> TryLock(const std::string& name,
                                            const std::optional<std::string>& groupModel) = 0;
  /// The names of the folder's entries, in no particular order. A caller that wants only the
  /// names of one game passes the key (FileNameKey) of its file base name up to the first dot as
  /// `stemKey`: a file system may then leave out every entry whose name cannot have that stem, as
  /// GameFolder does; the others list every entry anyway. kEveryEntry: all.
  virtual std::vector<std::string> ListFolder(std::string_view stemKey) = 0;
  /// The names of the entries of the folder `folder` inside the game's folder (such as its
  /// archive), in no particular order; a link in its place is followed. A folder that is not
  /// there or cannot be listed is a fatal error.
  virtual std::vector<std::string> ListFolderIn(const std::string& folder) = 0;
  /// The bytes under which the system knows (or will know) the file `name`, for a link to it in
  /// a page: the name itself where the system takes the program's names as they are.
  virtual std::string SpelledName(const std::string& name) { return name; }
};

}  // namespace wibo
