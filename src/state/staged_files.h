#pragma once

#include <memory>
#include <string>
#include <vector>

#include "state/file_system.h"

namespace wibo {

/// Saving never loses a game: the state files are written to new files in the same folder and
/// moved over the old ones only when all of them are complete, in the order they were staged.
/// A failure at any point leaves the previous files readable and whole; a failed later move
/// puts the earlier ones back.
class StagedFiles {
 public:
  explicit StagedFiles(FileSystem& files);
  ~StagedFiles();  ///< Removes the new files of an uncommitted save.

  /// A new, empty file that will replace `finalName` on Commit.
  WritableFile& Stage(const std::string& finalName);
  /// Closes every staged file and moves them over the old ones.
  void Commit();

 private:
  struct Entry;
  FileSystem& files_;
  std::vector<Entry> entries_;
  bool committed_ = false;
};

}  // namespace wibo
