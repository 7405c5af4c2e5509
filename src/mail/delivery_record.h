// The record of the mails delivered, by their keys, so that none is delivered twice.
#pragma once

#include <string>
#include <string_view>

#include "state/file_system.h"

namespace wibo {

/// The folder of the record inside the outbox: one small file per mail delivered, named by a
/// hash of its way and key (never by what a mail holds), holding the way, the key, the
/// Message-ID and where it went. One file per mail keeps a run of thousands of mails from
/// rewriting one growing file.
std::string RecordFolderName(const std::string& fileBaseName);

/// How a mail left: into the outbox or to the submission command. A mail put into the outbox may
/// still be sent; one sent is not sent again.
enum class DeliveryWay { kOutbox, kSent };

class DeliveryRecord {
 public:
  /// The record of the game `fileBaseName` (its outbox prepared).
  DeliveryRecord(FileSystem& files, const std::string& fileBaseName);

  /// True when a mail of `key` went `way` before.
  bool Has(DeliveryWay way, std::string_view key);
  /// Records that the mail `messageId` of `key` went `way`, to `where` (UTF-8).
  void Add(DeliveryWay way, std::string_view key, const std::string& messageId,
           const std::string& where);

 private:
  /// The record file of `key` going `way`, and whether it is there (holding that key).
  std::pair<std::string, bool> Find(DeliveryWay way, std::string_view key);

  FileSystem& files_;
  std::string folder_;
  std::string playerFile_;
};

}  // namespace wibo
