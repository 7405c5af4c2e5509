#include "state/staged_files.h"

#include <cstddef>

#include "base/run_end.h"
#include "state/file_helpers.h"

namespace wibo {
namespace {

constexpr const char* kNewSuffix = ".neu";
constexpr const char* kBackupSuffix = ".alt";

}  // namespace

struct StagedFiles::Entry {
  std::string finalName;
  std::string newName;
  std::string backupName;
  std::unique_ptr<WritableFile> file;
  bool closed = false;
  bool hasBackup = false;   // backupName holds a copy of the old final file
  bool moved = false;       // newName has replaced finalName
  bool keepBackup = false;  // putting the old file back failed: the copy is all that is left
};

StagedFiles::StagedFiles(FileSystem& files) : files_(files) {}

StagedFiles::~StagedFiles() {
  for (Entry& entry : entries_) {
    entry.file.reset();
    // Cleaning up must not hide the error that got us here, so its own failures are dropped.
    try {
      if (!committed_ && !entry.moved && files_.CanRead(entry.newName)) {
        files_.Remove(entry.newName);
      }
      if (entry.hasBackup && !entry.keepBackup && files_.CanRead(entry.backupName)) {
        files_.Remove(entry.backupName);
      }
    } catch (...) {
    }
  }
}

WritableFile& StagedFiles::Stage(const std::string& finalName) {
  Entry entry;
  entry.finalName = finalName;
  entry.newName = finalName + kNewSuffix;
  entry.backupName = finalName + kBackupSuffix;
  // A leftover of an earlier broken save is replaced.
  entry.file = CreateForWriting(files_, entry.newName);
  entries_.push_back(std::move(entry));
  return *entries_.back().file;
}

void StagedFiles::Commit() {
  if (committed_) return;
  for (Entry& entry : entries_) {
    if (entry.closed) continue;
    entry.file->Close();
    entry.closed = true;
  }
  if (entries_.empty()) {
    committed_ = true;
    return;
  }

  // Every old file but the last is copied first: the last one is replaced in one step or not
  // at all, but when its move fails the earlier ones, already replaced, must be put back. A
  // copy (rather than moving the old file aside) keeps a whole file under the final name at
  // every moment.
  for (std::size_t i = 0; i + 1 < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    std::optional<std::string> old = files_.ReadAll(entry.finalName);
    if (!old) continue;
    entry.hasBackup = true;
    std::unique_ptr<WritableFile> backup = files_.Create(entry.backupName);
    backup->Write(*old);
    backup->Close();
  }

  // Puts back the files moved before entry `failed` and ends with the error of the failed move.
  auto rollBack = [this](std::size_t failed, const FatalError& error) {
    std::string message = error.what();
    for (std::size_t i = failed; i-- > 0;) {
      Entry& entry = entries_[i];
      try {
        if (entry.hasBackup) {
          files_.Rename(entry.backupName, entry.finalName);
          entry.hasBackup = false;
        } else {
          // There was no old file: the new one must not stay beside the other old files.
          files_.Remove(entry.finalName);
        }
        entry.moved = false;
      } catch (const FatalError& restoreError) {
        message += std::string("\n") + restoreError.what();
        if (entry.hasBackup) {
          entry.keepBackup = true;
          message += "\nDie alte Datei \"" + entry.finalName + "\" liegt noch als \"" +
                     entry.backupName + "\" vor.";
        }
      }
    }
    throw FatalError(message);
  };

  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    try {
      files_.Rename(entry.newName, entry.finalName);
    } catch (const FatalError& error) {
      rollBack(i, error);
    }
    entry.moved = true;
  }
  committed_ = true;

  // The save is complete; a copy that cannot be removed is only clutter, not a failure.
  for (Entry& entry : entries_) {
    if (!entry.hasBackup) continue;
    try {
      files_.Remove(entry.backupName);
      entry.hasBackup = false;
    } catch (const FatalError&) {
    }
  }
}

}  // namespace wibo
