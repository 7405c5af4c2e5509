#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wibo {

/// A file open for writing. Every failure is a fatal error naming the file and the system's error.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual void Write(std::string_view bytes) = 0;
  /// Flushes and closes; a file is closed once.
  virtual void Close() = 0;
};

/// A lock on one file, held until the object is destroyed (or the process ends, however it
/// ends: a lock of a killed run never blocks the next one).
class FileLock {
 public:
  virtual ~FileLock() = default;
};

/// The one way to the file system. Names are relative to the game's folder. Every operation
/// either completes or throws FatalError naming the file and the system's error text.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// True when the file can be opened for reading. Never fails.
  virtual bool CanRead(const std::string& name) = 0;
  /// The whole contents, or nothing when the file does not exist.
  virtual std::optional<std::string> ReadAll(const std::string& name) = 0;
  /// Deletes an existing file.
  virtual void Remove(const std::string& name) = 0;
  /// Creates the file empty (replacing one of that name).
  virtual std::unique_ptr<WritableFile> Create(const std::string& name) = 0;
  /// Moves `from` over `to` in one step, replacing `to`.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  /// Makes the folder's entries (creations, renames, removals) durable.
  virtual void SyncFolder() = 0;
  /// Takes an exclusive lock on `name`, creating the file when needed; nothing when another
  /// process holds it.
  virtual std::unique_ptr<FileLock> TryLock(const std::string& name) = 0;
  /// The names of the folder's entries, in no particular order.
  virtual std::vector<std::string> ListFolder() = 0;
};

}  // namespace wibo
