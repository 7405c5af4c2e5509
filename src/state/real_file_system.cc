// The POSIX file system: files, links, folders and locks, each failure with its reason.
#include "state/real_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "base/system_text.h"
#include "state/file_name_encoding.h"

namespace wibo {
namespace {

// Writes are collected up to this size before they go to the system.
constexpr std::size_t kWriteBufferSize = 64 * 1024;

// Inside, a name as the system spells it is SystemText, and a name as a message shows it (CP437,
// RealFileSystem::Shown) a std::string: neither passes for the other.

// The name for the system's calls.
const char* Spelled(const SystemText& path) { return path.bytes().c_str(); }

// `shown` is the file's name as the message shows it (CP437, RealFileSystem::Shown).
[[noreturn]] void Fail(const std::string& shown, std::string_view operation, int error) {
  throw FileError(shown, "kann nicht " + std::string(operation) + ": " + std::strerror(error));
}

// Retries a system call interrupted by a signal.
template <typename Call>
auto Retry(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

class RealWritableFile : public WritableFile {
 public:
  RealWritableFile(std::string name, int descriptor)
      : name_(std::move(name)), descriptor_(descriptor) {}

  ~RealWritableFile() override {
    // A file not closed belongs to a run that ended early: what it holds is not wanted, and a
    // destructor must not throw, so only the descriptor is given back.
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  void Write(std::string_view bytes) override {
    if (descriptor_ < 0) Fail(name_, "geschrieben werden", EBADF);
    buffer_.append(bytes);
    if (buffer_.size() >= kWriteBufferSize) Flush();
  }

  void Close() override { Finish(/*sync=*/true); }
  void CloseUnsynced() override { Finish(/*sync=*/false); }

 private:
  void Finish(bool sync) {
    if (descriptor_ < 0) Fail(name_, "geschlossen werden", EBADF);
    Flush();
    // The data must be on the disk before the file replaces an old one.
    if (sync && Retry([&] { return ::fsync(descriptor_); }) != 0 && errno != EINVAL) {
      Fail(name_, "geschrieben werden", errno);
    }
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0 && errno != EINTR) Fail(name_, "geschlossen werden", errno);
  }

  void Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
      const ssize_t written =
          Retry([&] { return ::write(descriptor_, buffer_.data() + done, buffer_.size() - done); });
      if (written < 0) Fail(name_, "geschrieben werden", errno);
      if (written == 0) Fail(name_, "geschrieben werden", ENOSPC);
      done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
  }

  std::string name_;
  int descriptor_;
  std::string buffer_;
};

constexpr int kMaxLinkHops = 40;
constexpr Cp437Literal kFollowLink = "als Verknüpfung verfolgt werden"_cp437;

bool IsLink(const SystemText& path) {
  struct stat info;
  return ::lstat(Spelled(path), &info) == 0 && S_ISLNK(info.st_mode);
}

// What the link `path` holds; `name` is the link the program asked for, as messages show it.
SystemText ReadLink(const std::string& name, const SystemText& path) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(Spelled(path), target.data(), target.size());
    if (length < 0) Fail(name, kFollowLink, errno);
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return SystemText(std::move(target));
    }
    target.resize(target.size() * 2);
  }
}

// The folder part of `path` with its final "/", or nothing for a name in the current folder.
SystemText FolderOf(const SystemText& path) {
  const std::size_t slash = path.bytes().rfind('/');
  return SystemText(slash == std::string::npos ? "" : path.bytes().substr(0, slash + 1));
}

// The folder that holds `path`: "." for a name in the current folder.
SystemText HolderOf(const SystemText& path) {
  SystemText folder = FolderOf(path);
  return folder.empty() ? SystemText(".") : folder;
}

// What an entry that is no regular file is, for a message.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "ein Ordner";
  if (S_ISFIFO(mode)) return "eine Pipe (FIFO)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "ein Gerät"_cp437;
  if (S_ISSOCK(mode)) return "ein Socket";
  return "etwas anderes";
}

// `path` (no link) with its folder made absolute, without links and "..", so that the path names
// the file one way only. `name` is the file the program asked for, `operation` what failed.
SystemText InResolvedFolder(const std::string& name, const SystemText& path,
                            Cp437Literal operation) {
  const std::string& spelled = path.bytes();
  const std::size_t slash = spelled.rfind('/');
  const std::string file = slash == std::string::npos ? spelled : spelled.substr(slash + 1);
  if (file.empty() || file == "." || file == "..") Fail(name, operation, EISDIR);
  char* resolved = ::realpath(Spelled(HolderOf(path)), nullptr);
  if (resolved == nullptr) Fail(name, operation, errno);
  std::string absolute = resolved;
  std::free(resolved);
  if (absolute.back() != '/') absolute += '/';
  return SystemText(absolute + file);
}

// fsync(2) of the folder `folder`, shown as `shown`.
void SyncDirectory(const SystemText& folder, const std::string& shown) {
  const int descriptor =
      Retry([&] { return ::open(Spelled(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (descriptor < 0) Fail(shown, "gelesen werden", errno);
  // Some file systems cannot sync a folder (EINVAL); they keep their entries in order anyway.
  if (Retry([&] { return ::fsync(descriptor); }) != 0 && errno != EINVAL) {
    const int error = errno;
    ::close(descriptor);
    Fail(shown, "geschrieben werden", error);
  }
  ::close(descriptor);
}

// True when `path` names the file open as `descriptor`, which is still linked somewhere.
bool NamesOpenFile(const SystemText& path, int descriptor) {
  struct stat open;
  struct stat named;
  return ::fstat(descriptor, &open) == 0 && open.st_nlink > 0 &&
         ::lstat(Spelled(path), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

class RealFileLock : public FileLock {
 public:
  RealFileLock(SystemText name, int descriptor) : name_(std::move(name)), descriptor_(descriptor) {}
  ~RealFileLock() override { ::close(descriptor_); }
  bool InPlace() override { return NamesOpenFile(name_, descriptor_); }

 private:
  SystemText name_;
  int descriptor_;
};

std::string UserName(uid_t user) {
  if (const passwd* entry = ::getpwuid(user); entry != nullptr) return entry->pw_name;
  return std::to_string(user);
}

// Opens `name` (shown as `shown`) as a new file for writing, exclusively and without following a
// link.
int CreateExclusively(const SystemText& name, const std::string& shown, mode_t mode) {
  const int descriptor = Retry([&] {
    return ::open(Spelled(name), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  });
  if (descriptor < 0) Fail(shown, "angelegt werden", errno);
  return descriptor;
}

// Gives the open file the group of `model` and the permissions `permissions`; where the group
// cannot be given, its bits go, so a group the model never named gets no access.
void TakeAccessOf(int descriptor, const struct stat& model, mode_t permissions) {
  struct stat own;
  if (::fstat(descriptor, &own) != 0) return;
  if (own.st_gid != model.st_gid &&
      ::fchown(descriptor, static_cast<uid_t>(-1), model.st_gid) != 0) {
    permissions &= ~static_cast<mode_t>(S_IRWXG);
  }
  (void)::fchmod(descriptor, permissions);
}

}  // namespace

RealFileSystem::RealFileSystem(TextEncoding names) : names_(names) {}

std::string RealFileSystem::Shown(const SystemText& name) const {
  return ReadFileName(name, names_).front().cp437Name;
}

// Each call takes the name it is given as the system's spelling, as GameFolder spells it.
Readability RealFileSystem::CanRead(const std::string& given) {
  const SystemText name(given);
  // Without O_NONBLOCK a FIFO would wait for a writer.
  const int descriptor =
      Retry([&] { return ::open(Spelled(name), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
  if (descriptor < 0) {
    return errno == ENOENT || errno == ENOTDIR ? Readability::Found::kNoFile
                                               : Readability::Found::kUnreadable;
  }
  ::close(descriptor);
  return Readability::Found::kReadable;
}

std::optional<std::string> RealFileSystem::ReadAll(const std::string& given) {
  const SystemText name(given);
  const int descriptor =
      Retry([&] { return ::open(Spelled(name), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
  if (descriptor < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(Shown(name), "gelesen werden", errno);
  }
  struct stat info;
  if (::fstat(descriptor, &info) != 0) {
    const int error = errno;
    ::close(descriptor);
    Fail(Shown(name), "gelesen werden", error);
  }
  // A FIFO would wait for ever, a device such as /dev/zero would never end.
  if (!S_ISREG(info.st_mode)) {
    ::close(descriptor);
    throw FileError(Shown(name), "ist " + KindOf(info.st_mode) + ", keine gewöhnliche Datei."_cp437,
                    FileError::Kind::kNoRegularFile);
  }
  std::string contents;
  char chunk[16 * 1024];
  for (;;) {
    const ssize_t got = Retry([&] { return ::read(descriptor, chunk, sizeof chunk); });
    if (got < 0) {
      const int error = errno;
      ::close(descriptor);
      Fail(Shown(name), "gelesen werden", error);
    }
    if (got == 0) break;
    contents.append(chunk, static_cast<std::size_t>(got));
    if (contents.size() > kMaxFileSize) {
      ::close(descriptor);
      throw FileError(Shown(name),
                      "ist größer als 1 MiB; so groß wird keine Datei einer Partie."_cp437,
                      FileError::Kind::kTooLarge);
    }
  }
  ::close(descriptor);
  return contents;
}

std::optional<EntryOwnership> RealFileSystem::Ownership(const std::string& given) {
  const SystemText name(given);
  struct stat info;
  if (::lstat(Spelled(name), &info) != 0) return std::nullopt;
  struct stat folderInfo;
  const bool sticky =
      ::stat(Spelled(HolderOf(name)), &folderInfo) == 0 && (folderInfo.st_mode & S_ISVTX);
  return EntryOwnership{.ownedByUser = info.st_uid == ::geteuid(),
                        .owner = UserName(info.st_uid),
                        .permissions = static_cast<unsigned>(info.st_mode & 0777),
                        .inStickyFolder = sticky};
}

unsigned RealFileSystem::NewFilePermissions() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666U & ~static_cast<unsigned>(mask);
}

std::optional<std::string> RealFileSystem::ChangeObstacle(const std::string& given) {
  const SystemText name(given);
  const SystemText folder = HolderOf(name);
  if (::access(Spelled(folder), W_OK | X_OK) != 0) {
    return "der Ordner darf nicht geändert werden: "_cp437 + std::strerror(errno);
  }
  struct stat folderInfo;
  struct stat entry;
  if (::stat(Spelled(folder), &folderInfo) != 0 || (folderInfo.st_mode & S_ISVTX) == 0 ||
      ::lstat(Spelled(name), &entry) != 0) {
    return std::nullopt;
  }
  // In a sticky folder only the owner of an entry (or of the folder) may move or replace it.
  const uid_t user = ::geteuid();
  if (user == 0 || entry.st_uid == user || folderInfo.st_uid == user) return std::nullopt;
  return "sie gehört dem Benutzer \""_cp437 + UserName(entry.st_uid) +
         "\", und in diesem Ordner darf nur ihr Eigentümer sie umbenennen"_cp437;
}

void RealFileSystem::MakeFolder(const std::string& given) {
  const SystemText name(given);
  const SystemText holder = HolderOf(name);
  struct stat model;
  if (::stat(Spelled(holder), &model) != 0) Fail(Shown(holder), "gelesen werden", errno);
  // Nobody else may use the folder before it has its access.
  if (::mkdir(Spelled(name), 0700) != 0) Fail(Shown(name), "angelegt werden", errno);
  const int descriptor =
      Retry([&] { return ::open(Spelled(name), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); });
  if (descriptor < 0) Fail(Shown(name), "angelegt werden", errno);
  // Game masters who share the game's folder through its group share the archive; others may
  // look in, as in the game's folder, but never write, even where the game's folder is open to
  // everyone.
  TakeAccessOf(descriptor, model, model.st_mode & (0775 | S_ISGID));
  ::close(descriptor);
}

void RealFileSystem::RemoveFolder(const std::string& given) {
  const SystemText name(given);
  if (::rmdir(Spelled(name)) != 0) Fail(Shown(name), "gelöscht werden"_cp437, errno);
}

void RealFileSystem::Remove(const std::string& given) {
  const SystemText name(given);
  if (::unlink(Spelled(name)) != 0) Fail(Shown(name), "gelöscht werden"_cp437, errno);
}

bool RealFileSystem::HasEntry(const std::string& given) {
  struct stat info;
  return ::lstat(Spelled(SystemText(given)), &info) == 0;
}

std::optional<std::string> RealFileSystem::LinkTarget(const std::string& given) {
  const SystemText name(given);
  if (!IsLink(name)) return std::nullopt;
  SystemText path = name;
  int hops = 0;
  do {
    // As the system does, a chain of links that does not end is a loop; it leads to nothing
    // that could be read.
    if (++hops > kMaxLinkHops) Fail(Shown(name), "gelesen werden", ELOOP);
    const SystemText target = ReadLink(Shown(name), path);
    path = !target.empty() && target.bytes()[0] == '/' ? target : FolderOf(path) + target;
  } while (IsLink(path));
  // The path goes back as the system spells it: the program hands it in again as a name.
  return InResolvedFolder(Shown(name), path, kFollowLink).bytes();
}

std::string RealFileSystem::CanonicalPath(const std::string& given) {
  if (std::optional<std::string> target = LinkTarget(given)) return *std::move(target);
  const SystemText name(given);
  return InResolvedFolder(Shown(name), name, "gefunden werden"_cp437).bytes();
}

std::unique_ptr<WritableFile> RealFileSystem::Create(const std::string& given,
                                                     const NewFileAccess& access) {
  const SystemText name(given);
  struct stat modelInfo;
  const bool likeModel = access.kind == NewFileAccess::Kind::kLikeModel &&
                         ::stat(Spelled(SystemText(access.model)), &modelInfo) == 0;
  // Nobody else may open the file before it has the model's access.
  const mode_t mode = likeModel || access.kind == NewFileAccess::Kind::kOwnerOnly ? 0600 : 0666;
  const int descriptor = CreateExclusively(name, Shown(name), mode);
  if (likeModel) TakeAccessOf(descriptor, modelInfo, modelInfo.st_mode & 0777);
  return std::make_unique<RealWritableFile>(Shown(name), descriptor);
}

void RealFileSystem::Rename(const std::string& givenFrom, const std::string& givenTo) {
  const SystemText from(givenFrom);
  const SystemText to(givenTo);
  if (std::rename(Spelled(from), Spelled(to)) != 0) {
    Fail(Shown(from), "in \"" + Shown(to) + "\" umbenannt werden", errno);
  }
}

void RealFileSystem::SyncFolderOf(const std::string& path) {
  const SystemText synced = HolderOf(SystemText(path));
  SyncDirectory(synced, Shown(synced));
}

namespace {

// Opens the lock file `name`, creating it for its owner only. The lock file of an earlier run is
// used again (read-only where the game's group may only read it); a link in its place is no lock
// file and is removed as itself. The second round only meets an entry that changed in between.
int OpenLockFile(RealFileSystem& files, const SystemText& name, const std::string& shown) {
  for (int round = 0; round < 2; ++round) {
    int descriptor = Retry([&] {
      return ::open(Spelled(name), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    });
    if (descriptor >= 0) return descriptor;
    if (errno != EEXIST) Fail(shown, "angelegt werden", errno);
    descriptor = Retry([&] { return ::open(Spelled(name), O_RDWR | O_NOFOLLOW | O_CLOEXEC); });
    if (descriptor < 0 && errno == EACCES) {
      descriptor = Retry([&] { return ::open(Spelled(name), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); });
    }
    if (descriptor >= 0) return descriptor;
    if (errno == ELOOP) {
      files.Remove(name.bytes());
    } else if (errno != ENOENT) {
      Fail(shown, "angelegt werden", errno);
    }
  }
  Fail(shown, "angelegt werden", EEXIST);
}

// Gives the open lock file the group of `model` and the read and write permissions that `model`
// gives its group, when this user owns it and the system permits it.
void ShareWithGroupOf(int descriptor, const SystemText& model) {
  struct stat modelInfo;
  if (::stat(Spelled(model), &modelInfo) != 0) return;
  struct stat info;
  if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
    const mode_t groupBits = modelInfo.st_mode & (S_IRGRP | S_IWGRP);
    TakeAccessOf(descriptor, modelInfo, (info.st_mode & 0700) | groupBits);
  }
}

}  // namespace

std::unique_ptr<FileLock> RealFileSystem::TryLock(const std::string& given,
                                                  const std::optional<std::string>& groupModel) {
  const SystemText name(given);
  // A lock file removed between its opening and the lock is no lock: the next round opens the
  // file that stands under the name then.
  for (int round = 0; round < kMaxLinkHops; ++round) {
    const int descriptor = OpenLockFile(*this, name, Shown(name));
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(descriptor);
      throw FileError(Shown(name),
                      "ist keine gewöhnliche Datei und kann die Partie nicht sperren."_cp437,
                      FileError::Kind::kNoRegularFile);
    }
    if (Retry([&] { return ::flock(descriptor, LOCK_EX | LOCK_NB); }) != 0) {
      const int error = errno;
      ::close(descriptor);
      if (error == EWOULDBLOCK) return nullptr;
      Fail(Shown(name), "gesperrt werden", error);
    }
    if (NamesOpenFile(name, descriptor)) {
      if (groupModel) ShareWithGroupOf(descriptor, SystemText(*groupModel));
      return std::make_unique<RealFileLock>(name, descriptor);
    }
    ::close(descriptor);
  }
  Fail(Shown(name), "gesperrt werden", EAGAIN);
}

namespace {

// The names of the entries of the folder `path` as the system spells them; `shown` names it in
// a failure.
std::vector<std::string> EntriesOf(const char* path, const std::string& shown) {
  DIR* folder = ::opendir(path);
  if (folder == nullptr) Fail(shown, "gelesen werden", errno);
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int error = errno;
  ::closedir(folder);
  if (error != 0) Fail(shown, "gelesen werden", error);
  return names;
}

}  // namespace

// The names go out as the system spells them, for GameFolder to read.
std::vector<std::string> RealFileSystem::ListFolder(std::string_view) {
  return EntriesOf(".", ".");
}

std::vector<std::string> RealFileSystem::ListFolderIn(const std::string& given) {
  const SystemText folder(given);
  return EntriesOf(Spelled(folder), Shown(folder));
}

}  // namespace wibo
