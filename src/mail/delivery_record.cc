// The record of delivered mails: a file per mail, found again by the hash of its key.
#include "mail/delivery_record.h"

#include <cstdint>
#include <sstream>

#include "base/run_end.h"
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

std::pair<std::string, std::optional<std::string>> DeliveryRecord::Find(DeliveryWay way,
                                                                        std::string_view key) {
  const std::string head = WayWord(way) + "\n" + OneLine(key) + "\n";
  const std::string stem = folder_ + "/" + HashName(head);
  for (int n = 1; n <= kMostCollisions; ++n) {
    const std::string name = stem + (n > 1 ? "-" + std::to_string(n) : "") + ".txt";
    if (!files_.HasEntry(name)) return {name, std::nullopt};
    std::optional<std::string> held = files_.ReadAll(name);
    if (held && held->starts_with(head)) return {name, std::move(held)};
  }
  return {stem + "-" + std::to_string(kMostCollisions + 1) + ".txt", std::nullopt};
}

bool DeliveryRecord::Has(DeliveryWay way, std::string_view key) {
  const std::optional<std::string> held = Find(way, key).second;
  if (!held) return false;
  if (way == DeliveryWay::kSent) return true;
  // After the way and the key: the Message-ID, the mail's file, its size.
  std::istringstream lines(*held);
  std::string line, mail, size;
  for (int i = 0; i < 3; ++i) std::getline(lines, line);
  std::getline(lines, mail);
  std::getline(lines, size);
  // A record without its mail's size is one the disk did not keep whole.
  if (size.empty() || size.find_first_not_of("0123456789") != std::string::npos) return false;
  if (!IsOutboxFile(mail) || !files_.HasEntry(mail)) return true;
  try {
    const std::optional<std::string> bytes = files_.ReadAll(mail);
    return !bytes || std::to_string(bytes->size()) == size;
  } catch (const FatalError&) {
    // No file the program can read (the game master's now): delivered.
    return true;
  }
}

bool DeliveryRecord::IsOutboxFile(const std::string& name) const {
  const std::string outbox = folder_.substr(0, folder_.rfind('/') + 1);
  return name.starts_with(outbox) && name.find('/', outbox.size()) == std::string::npos &&
         name.ends_with(".eml");
}

void DeliveryRecord::Add(DeliveryWay way, std::string_view key, const std::string& messageId,
                         const std::string& where, std::size_t size) {
  const auto [name, held] = Find(way, key);
  // A record found stays, unless it is of a mail of the outbox found broken.
  if (held && way == DeliveryWay::kSent) return;
  if (held) files_.Remove(name);
  std::string record =
      WayWord(way) + "\n" + OneLine(key) + "\n" + OneLine(messageId) + "\n" + OneLine(where) + "\n";
  if (way == DeliveryWay::kOutbox) record += std::to_string(size) + "\n";
  WriteOutboxFile(files_, name, record, playerFile_, /*durable=*/way == DeliveryWay::kSent);
}

}  // namespace wibo
