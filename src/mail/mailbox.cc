// A mailbox read from the system's folders: each entry checked as the game's files are (no link
// followed, no file another user could have put there), each mail read by GMime.
#include "mail/mailbox.h"

#include <dirent.h>
#include <fcntl.h>
#include <gmime/gmime.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "mail/mail_reading.h"
#include "mail/parsed_message.h"

namespace wibo {
namespace {

constexpr mode_t kWriteByOthers = S_IWGRP | S_IWOTH;

std::string OwnerOf(uid_t uid) {
  if (const passwd* user = ::getpwuid(uid)) return user->pw_name;
  return std::to_string(uid);
}

/// The folder that holds the entry `path` (as given, perhaps with a "/" at its end).
std::string FolderOf(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

/// Another user's entry in a folder that others than its owner may write: anybody there could
/// have put it in place of the user's own.
bool Foreign(const struct stat& entry, const std::string& folder) {
  if (entry.st_uid == ::geteuid()) return false;
  struct stat holder;
  if (::stat(folder.c_str(), &holder) != 0) return true;
  return (holder.st_mode & kWriteByOthers) != 0;
}

/// The whole file at `path`, opened without following a link and without waiting on a FIFO;
/// false with `problem` and `reason` set when it cannot be had.
bool ReadFile(const std::string& path, std::string& bytes, MailFileProblem& problem,
              std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = errno == ELOOP ? MailFileProblem::kLink : MailFileProblem::kUnreadable;
    reason = std::strerror(errno);
    return false;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    problem = MailFileProblem::kUnreadable;
    reason = "keine Datei";
    return false;
  }
  if (static_cast<std::size_t>(info.st_size) > kMaxMailFileSize) {
    ::close(fd);
    problem = MailFileProblem::kTooLarge;
    return false;
  }
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = MailFileProblem::kUnreadable;
      reason = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  ::close(fd);
  return true;
}

/// The mail in the file `name` of `folder`, or the reason it was not read.
MailboxEntry ReadMailFile(const std::string& folder, const std::string& name,
                          const std::string& shownName) {
  MailboxEntry entry;
  entry.mail.where = shownName;
  const std::string path = folder + "/" + name;
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    entry.problem = MailFileProblem::kUnreadable;
    entry.reason = std::strerror(errno);
    return entry;
  }
  if (S_ISLNK(info.st_mode)) {
    entry.problem = MailFileProblem::kLink;
    return entry;
  }
  if (Foreign(info, folder)) {
    entry.problem = MailFileProblem::kForeign;
    return entry;
  }
  std::string bytes;
  if (!ReadFile(path, bytes, entry.problem, entry.reason)) return entry;
  entry.mail = ReadMail(bytes);
  entry.mail.where = shownName;
  return entry;
}

bool EndsWithEml(const std::string& name) {
  if (name.size() < 5) return false;
  std::string end = name.substr(name.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(), [](char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return end == ".eml";
}

/// The names of the entries of `folder` that `wanted` takes, sorted; false when it cannot be
/// listed.
template <typename Wanted>
bool ListNames(const std::string& folder, Wanted wanted, std::vector<std::string>& names,
               std::string& reason) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    if (wanted(name)) names.push_back(name);
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return true;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void ReadMaildir(const std::string& path, MailboxReading& reading) {
  // The mails of "new" (not yet seen) and "cur" (seen) in the order of their delivery.
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* sub : {"new", "cur"}) {
    const std::string folder = path + "/" + sub;
    if (!IsFolder(folder)) continue;
    std::vector<std::string> names;
    if (!ListNames(
            folder, [](const std::string&) { return true; }, names, reading.reason)) {
      reading.outcome = MailboxReading::Outcome::kUnreadable;
      return;
    }
    for (std::string& name : names) files.emplace_back(std::move(name), sub);
  }
  std::sort(files.begin(), files.end());
  for (const auto& [name, sub] : files) {
    MailboxEntry entry = ReadMailFile(path + "/" + sub, name, std::string(sub) + "/" + name);
    // A folder among the mails is none of them.
    if (entry.problem == MailFileProblem::kUnreadable && IsFolder(path + "/" + sub + "/" + name)) {
      continue;
    }
    reading.entries.push_back(std::move(entry));
  }
}

void ReadEmlFolder(const std::string& path, MailboxReading& reading) {
  std::vector<std::string> names;
  if (!ListNames(path, EndsWithEml, names, reading.reason)) {
    reading.outcome = MailboxReading::Outcome::kUnreadable;
    return;
  }
  for (const std::string& name : names) reading.entries.push_back(ReadMailFile(path, name, name));
}

/// Where the next line that opens a mail of an mbox file ("From ...") begins after `after`; -1
/// when none does. The mbox file's framing only: what lies between is the library's to read.
gint64 NextFromLine(int fd, gint64 after) {
  constexpr std::string_view kOpening = "\nFrom ";
  std::string buffer;
  std::vector<char> chunk(64 * 1024);
  gint64 offset = after;
  for (;;) {
    const ssize_t got = ::pread(fd, chunk.data(), chunk.size(), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return -1;
    // The end of the chunk before is kept: an opening may span two chunks.
    const gint64 bufferStart = offset - static_cast<gint64>(buffer.size());
    buffer.append(chunk.data(), static_cast<std::size_t>(got));
    offset += got;
    const std::size_t found = buffer.find(kOpening);
    if (found != std::string::npos) return bufferStart + static_cast<gint64>(found) + 1;
    buffer.erase(0, buffer.size() - std::min(buffer.size(), kOpening.size() - 1));
  }
}

void ReadMbox(const std::string& path, MailboxReading& reading) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reading.outcome = MailboxReading::Outcome::kUnreadable;
    reading.reason = std::strerror(errno);
    return;
  }
  GMimeStream* stream = g_mime_stream_fs_new(fd);
  GMimeParser* parser = g_mime_parser_new_with_stream(stream);
  g_mime_parser_set_format(parser, GMIME_FORMAT_MBOX);
  int number = 0;
  while (!g_mime_parser_eos(parser)) {
    const gint64 start = g_mime_parser_tell(parser);
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    ++number;
    MailboxEntry entry;
    entry.mail.where = "Nr. " + std::to_string(number);
    if (message == nullptr) {
      // A mail the library cannot take is listed, and the reading goes on with the next mail;
      // without one after it, the rest is that one mail.
      entry.mail.fault = MailFault::kBroken;
      reading.entries.push_back(std::move(entry));
      const gint64 next = start < 0 ? -1 : NextFromLine(fd, start + 1);
      if (next < 0 || g_mime_stream_seek(stream, next, GMIME_STREAM_SEEK_SET) < 0) break;
      g_mime_parser_init_with_stream(parser, stream);
      g_mime_parser_set_format(parser, GMIME_FORMAT_MBOX);
      continue;
    }
    entry.mail = MailOfMessage(message);
    entry.mail.where = "Nr. " + std::to_string(number);
    g_object_unref(message);
    reading.entries.push_back(std::move(entry));
  }
  g_object_unref(parser);
  g_object_unref(stream);
}

}  // namespace

MailboxReading ReadMailbox(const std::string& path) {
  MailboxReading reading;
  using Outcome = MailboxReading::Outcome;
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    reading.outcome =
        errno == ENOENT || errno == ENOTDIR ? Outcome::kMissing : Outcome::kUnreadable;
    reading.reason = std::strerror(errno);
    return reading;
  }
  if (S_ISLNK(info.st_mode)) {
    reading.outcome = Outcome::kLink;
    return reading;
  }
  if (Foreign(info, FolderOf(path))) {
    reading.outcome = Outcome::kForeign;
    reading.owner = OwnerOf(info.st_uid);
    return reading;
  }
  if (S_ISDIR(info.st_mode)) {
    if (IsFolder(path + "/cur") || IsFolder(path + "/new")) {
      ReadMaildir(path, reading);
    } else {
      ReadEmlFolder(path, reading);
    }
    return reading;
  }
  if (!S_ISREG(info.st_mode)) {
    reading.outcome = Outcome::kNoMailbox;
    return reading;
  }
  std::string start;
  MailFileProblem problem = MailFileProblem::kNone;
  // An mbox file is read as a stream, however large; a single mail is read whole.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reading.outcome = Outcome::kUnreadable;
    reading.reason = std::strerror(errno);
    return reading;
  }
  char head[5] = {};
  const ssize_t got = ::read(fd, head, sizeof head);
  if (got < 0) reading.reason = std::strerror(errno);
  ::close(fd);
  if (got < 0) {
    reading.outcome = Outcome::kUnreadable;
    return reading;
  }
  if (got == 5 && std::string_view(head, 5) == "From ") {
    ReadMbox(path, reading);
    return reading;
  }
  const std::string name = path.substr(path.find_last_of('/') + 1);
  if (!ReadFile(path, start, problem, reading.reason)) {
    reading.outcome = Outcome::kUnreadable;
    return reading;
  }
  MailboxEntry entry;
  entry.mail = ReadMail(start);
  entry.mail.where = name;
  reading.entries.push_back(std::move(entry));
  return reading;
}

}  // namespace wibo
