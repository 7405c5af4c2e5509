// The record of delivered mails: a file per mail, found again by the hash of its key.
#include "mail/delivery_record.h"

#include <cstdint>

#include "mail/outbox.h"
#include "state/game_files.h"

namespace wibo {
namespace {

// Names taken by other keys of the same hash: far more than any game meets.
constexpr int kMostCollisions = 100;

std::string WayWord(DeliveryWay way) { return way == DeliveryWay::kSent ? "gesendet" : "abgelegt"; }

// The key on one line: a line break in it would end it early in the file.
std::string OneLine(std::string_view key) {
  std::string line;
  for (const char c : key) line += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  return line;
}

std::string HashName(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) hex[i] = kDigits[hash & 15];
  return hex;
}

}  // namespace

std::string RecordFolderName(const std::string& fileBaseName) {
  return OutboxFolderName(fileBaseName) + "/versandt";
}

DeliveryRecord::DeliveryRecord(FileSystem& files, const std::string& fileBaseName)
    : files_(files),
      folder_(RecordFolderName(fileBaseName)),
      playerFile_(GameFileName(fileBaseName, kPlayerFileExtension)) {}

std::pair<std::string, bool> DeliveryRecord::Find(DeliveryWay way, std::string_view key) {
  const std::string head = WayWord(way) + "\n" + OneLine(key) + "\n";
  const std::string stem = folder_ + "/" + HashName(head);
  for (int n = 1; n <= kMostCollisions; ++n) {
    const std::string name = stem + (n > 1 ? "-" + std::to_string(n) : "") + ".txt";
    if (!files_.HasEntry(name)) return {name, false};
    const std::optional<std::string> held = files_.ReadAll(name);
    if (held && held->starts_with(head)) return {name, true};
  }
  return {stem + "-" + std::to_string(kMostCollisions + 1) + ".txt", false};
}

bool DeliveryRecord::Has(DeliveryWay way, std::string_view key) { return Find(way, key).second; }

void DeliveryRecord::Add(DeliveryWay way, std::string_view key, const std::string& messageId,
                         const std::string& where) {
  const auto [name, there] = Find(way, key);
  if (there) return;
  WriteOutboxFile(
      files_, name,
      WayWord(way) + "\n" + OneLine(key) + "\n" + OneLine(messageId) + "\n" + OneLine(where) + "\n",
      playerFile_);
}

}  // namespace wibo
