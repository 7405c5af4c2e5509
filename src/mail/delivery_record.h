// The record of the mails delivered, by their keys, so that none is delivered twice.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "state/file_system.h"

namespace wibo {

/// The folder of the record inside the outbox: one small file per mail delivered, named by a
/// hash of its way and key (never by what a mail holds), holding the way, the key, the
/// Message-ID, where it went and, for a mail put into the outbox, its size. One file per mail
/// keeps a run of thousands of mails from rewriting one growing file.
///
/// The record of a mail sent waits for the disk, as the send cannot be taken back. A mail put
/// into the outbox and its record do not (thousands of waits would take most of a run): the
/// journal of the file system keeps their entries in order, so after a power cut a record is
/// there only with its mail, and a mail whose data did not reach the disk has not its recorded
/// size: it counts as not delivered and is written again. A mail the game master has removed
/// from the outbox (sent by hand) stays delivered.
std::string RecordFolderName(const std::string& fileBaseName);

/// How a mail left: into the outbox or to the submission command. A mail put into the outbox may
/// still be sent; one sent is not sent again.
enum class DeliveryWay { kOutbox, kSent };

class DeliveryRecord {
 public:
  /// The record of the game `fileBaseName` (its outbox prepared).
  DeliveryRecord(FileSystem& files, const std::string& fileBaseName);

  /// True when a mail of `key` went `way` before (and, into the outbox, is not found broken).
  bool Has(DeliveryWay way, std::string_view key);
  /// Records that the mail `messageId` of `key` went `way`: sent with the command `where`, or
  /// put into the outbox as the file `where` of `size` bytes.
  void Add(DeliveryWay way, std::string_view key, const std::string& messageId,
           const std::string& where, std::size_t size = 0);

 private:
  /// The record file of `key` going `way`, and what it holds when it is there for that key.
  std::pair<std::string, std::optional<std::string>> Find(DeliveryWay way, std::string_view key);

  /// True for the name of a mail file in the outbox, as a record names it.
  bool IsOutboxFile(const std::string& name) const;

  FileSystem& files_;
  std::string folder_;
  std::string playerFile_;
};

}  // namespace wibo
