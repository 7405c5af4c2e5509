#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "state/file_system.h"

namespace wibo::testing {

/// Files kept in memory. `failWhen` makes chosen operations fail as a full or broken disk
/// would: it is asked before every operation with the operation's name ("create", "write",
/// "close", "rename", "remove", "read") and the file name.
class MemoryFileSystem : public FileSystem {
 public:
  std::map<std::string, std::string> files;
  std::function<bool(const std::string& operation, const std::string& name)> failWhen;

  bool Has(const std::string& name) const { return files.count(name) != 0; }
  const std::string& Contents(const std::string& name) const { return files.at(name); }

  bool CanRead(const std::string& name) override;
  std::optional<std::string> ReadAll(const std::string& name) override;
  void Remove(const std::string& name) override;
  std::unique_ptr<WritableFile> Create(const std::string& name) override;
  void Rename(const std::string& from, const std::string& to) override;

  /// Throws the fatal error of a failed operation when `failWhen` says so.
  void MaybeFail(const std::string& operation, const std::string& name);
};

}  // namespace wibo::testing
