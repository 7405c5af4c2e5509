// The Windows file system: files, links, folders and locks, with retries while a file is in use.
#include "state/windows_file_system.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "base/system_text.h"
#include "base/windows_text.h"
#include "state/file_name_encoding.h"

namespace wibo {
namespace {

// Writes are collected up to this size before they go to the system.
constexpr std::size_t kWriteBufferSize = 64 * 1024;
constexpr DWORD kReadChunkSize = 64 * 1024;
// The waits between the tries of an operation that met a file in use: about 1.3 seconds in all.
constexpr DWORD kInUseRetryMs[] = {10, 20, 40, 80, 160, 320, 640};
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Inside, a name as the system spells it is SystemText, in UTF-8 here; Windows takes it in
// UTF-16 and a message shows it in CP437.
std::wstring Wide(const SystemText& name) { return Utf8ToWide(name.bytes()); }

// `name` as the system spells it, as a message shows it: in CP437.
std::string Shown(const SystemText& name) { return ProgramFileName(name); }

[[noreturn]] void Fail(const SystemText& name, std::string_view operation, DWORD error) {
  throw FileError(Shown(name),
                  "kann nicht " + std::string(operation) + ": " + SystemErrorText(error));
}

// Another process has the file open in a way that keeps it from being replaced or removed (a
// sharing violation; a file held open without FILE_SHARE_DELETE, or one pending deletion, gives
// ERROR_ACCESS_DENIED).
bool InUse(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED;
}

// Runs `attempt` (true on success) until it succeeds, fails for another reason than a file in
// use, or the retries are spent; returns 0 or the last error.
template <typename Attempt>
DWORD TryWhileInUse(Attempt attempt) {
  for (DWORD wait : kInUseRetryMs) {
    if (attempt()) return 0;
    const DWORD error = GetLastError();
    if (!InUse(error)) return error;
    Sleep(wait);
  }
  return attempt() ? 0 : GetLastError();
}

constexpr Cp437Literal kFollowLink = "als Verknüpfung verfolgt werden"_cp437;

// The attributes of the entry itself (a link is not followed); INVALID_FILE_ATTRIBUTES when
// there is none.
DWORD EntryAttributes(const std::wstring& name) { return GetFileAttributesW(name.c_str()); }

bool IsLink(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Flushes the folder `folder` where the system allows it; the renames are written through
// already, so a folder that cannot be flushed is no failure.
void FlushFolder(const std::wstring& folder) {
  // A folder is opened as one with FILE_FLAG_BACKUP_SEMANTICS; flushing it needs write access.
  const HANDLE handle = CreateFileW(folder.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  FlushFileBuffers(handle);
  CloseHandle(handle);
}

// The final path of the file or folder `wide` through every link (GetFinalPathNameByHandleW),
// as "C:/folder/file"; nothing when it cannot be opened or named (GetLastError tells why).
// `name` is the file the program asked for.
std::optional<SystemText> FinalPath(const std::wstring& wide, const SystemText& name) {
  // Opening follows every link; the system then names the file at the end of the chain.
  const HANDLE handle = CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                           FILE_NAME_NORMALIZED);
  if (length >= path.size()) {
    path.resize(length + 1);
    length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                       FILE_NAME_NORMALIZED);
  }
  const DWORD error = GetLastError();
  CloseHandle(handle);
  if (length == 0 || length >= path.size()) Fail(name, kFollowLink, error);
  path.resize(length);
  // "\\?\C:\folder\file" as "C:/folder/file": a name with a "/" is a path (GameFolder).
  if (path.rfind(L"\\\\?\\", 0) == 0) path.erase(0, 4);
  for (wchar_t& c : path) {
    if (c == L'\\') c = L'/';
  }
  return SystemText(WideToUtf8(path).bytes());
}

HANDLE OpenForReading(const std::wstring& name) {
  return CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

class WindowsWritableFile : public WritableFile {
 public:
  WindowsWritableFile(SystemText name, HANDLE handle) : name_(std::move(name)), handle_(handle) {}

  ~WindowsWritableFile() override {
    // A file not closed belongs to a run that ended early: what it holds is not wanted, and a
    // destructor must not throw, so only the handle is given back.
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  void Write(std::string_view bytes) override {
    if (handle_ == INVALID_HANDLE_VALUE) Fail(name_, "geschrieben werden", ERROR_INVALID_HANDLE);
    buffer_.append(bytes);
    if (buffer_.size() >= kWriteBufferSize) Flush();
  }

  void Close() override {
    if (handle_ == INVALID_HANDLE_VALUE) Fail(name_, "geschlossen werden", ERROR_INVALID_HANDLE);
    Flush();
    // The data must be on the disk before the file replaces an old one.
    if (!FlushFileBuffers(handle_)) Fail(name_, "geschrieben werden", GetLastError());
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) Fail(name_, "geschlossen werden", GetLastError());
  }

 private:
  void Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
      const DWORD wanted =
          static_cast<DWORD>(std::min<std::size_t>(buffer_.size() - done, 1 << 30));
      DWORD written = 0;
      if (!WriteFile(handle_, buffer_.data() + done, wanted, &written, nullptr)) {
        Fail(name_, "geschrieben werden", GetLastError());
      }
      if (written == 0) Fail(name_, "geschrieben werden", ERROR_DISK_FULL);
      done += written;
    }
    buffer_.clear();
  }

  SystemText name_;
  HANDLE handle_;
  std::string buffer_;
};

class WindowsFileLock : public FileLock {
 public:
  explicit WindowsFileLock(HANDLE handle) : handle_(handle) {}
  // Closing the handle gives the lock back.
  ~WindowsFileLock() override { CloseHandle(handle_); }

 private:
  HANDLE handle_;
};

}  // namespace

Readability WindowsFileSystem::CanRead(const std::string& given) {
  const SystemText name(given);
  // A folder counts, as on POSIX, where it can be opened for reading too: reading it then fails.
  const HANDLE handle = CreateFileW(Wide(name).c_str(), GENERIC_READ, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
               ? Readability::Found::kNoFile
               : Readability::Found::kUnreadable;
  }
  CloseHandle(handle);
  return Readability::Found::kReadable;
}

std::optional<std::string> WindowsFileSystem::ReadAll(const std::string& given) {
  const SystemText name(given);
  const std::wstring wide = Wide(name);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw FileError(Shown(name), "ist ein Ordner, keine gewöhnliche Datei."_cp437,
                    FileError::Kind::kNoRegularFile);
  }
  const HANDLE handle = OpenForReading(wide);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
    Fail(name, "gelesen werden", error);
  }
  // A device (CON, NUL, COM1 and the like, in every folder) would never end or wait for ever.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    throw FileError(Shown(name), "ist ein Gerät, keine gewöhnliche Datei."_cp437,
                    FileError::Kind::kNoRegularFile);
  }
  std::string contents;
  std::string chunk(kReadChunkSize, '\0');
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, chunk.data(), kReadChunkSize, &got, nullptr)) {
      const DWORD error = GetLastError();
      CloseHandle(handle);
      Fail(name, "gelesen werden", error);
    }
    if (got == 0) break;
    contents.append(chunk, 0, got);
    if (contents.size() > kMaxFileSize) {
      CloseHandle(handle);
      throw FileError(Shown(name),
                      "ist größer als 1 MiB; so groß wird keine Datei einer Partie."_cp437,
                      FileError::Kind::kTooLarge);
    }
  }
  CloseHandle(handle);
  return contents;
}

bool WindowsFileSystem::HasEntry(const std::string& given) {
  return EntryAttributes(Wide(SystemText(given))) != INVALID_FILE_ATTRIBUTES;
}

// A path goes back as the system spells it: the program hands it in again as a name.
std::optional<std::string> WindowsFileSystem::LinkTarget(const std::string& given) {
  const SystemText name(given);
  const std::wstring wide = Wide(name);
  if (!IsLink(EntryAttributes(wide))) return std::nullopt;
  std::optional<SystemText> path = FinalPath(wide, name);
  if (!path) Fail(name, kFollowLink, GetLastError());
  return path->bytes();
}

std::optional<EntryOwnership> WindowsFileSystem::Ownership(const std::string& given) {
  if (!HasEntry(given)) return std::nullopt;
  return EntryOwnership{};
}

std::string WindowsFileSystem::CanonicalPath(const std::string& given) {
  const SystemText name(given);
  const std::wstring wide = Wide(name);
  if (IsLink(EntryAttributes(wide))) return *LinkTarget(given);
  if (std::optional<SystemText> path = FinalPath(wide, name)) return path->bytes();
  // A file that is not there yet: the final path of its folder and the name.
  const std::size_t slash = given.find_last_of("/\\");
  const std::wstring folder =
      slash == std::string::npos ? L"." : Wide(SystemText(given.substr(0, slash + 1)));
  std::optional<SystemText> path = FinalPath(folder, name);
  if (!path) Fail(name, "gefunden werden", GetLastError());
  std::string canonical = path->bytes();
  // The final path of a drive's top folder ends with its separator ("C:/").
  if (canonical.empty() || canonical.back() != '/') canonical += '/';
  return canonical + (slash == std::string::npos ? given : given.substr(slash + 1));
}

void WindowsFileSystem::MakeFolder(const std::string& given) {
  const SystemText name(given);
  if (CreateDirectoryW(Wide(name).c_str(), nullptr) == 0) {
    Fail(name, "angelegt werden", GetLastError());
  }
}

void WindowsFileSystem::RemoveFolder(const std::string& given) {
  const SystemText name(given);
  if (RemoveDirectoryW(Wide(name).c_str()) == 0) {
    Fail(name, "gelöscht werden"_cp437, GetLastError());
  }
}

void WindowsFileSystem::Remove(const std::string& given) {
  const SystemText name(given);
  const std::wstring wide = Wide(name);
  const DWORD error = TryWhileInUse([&] { return DeleteFileW(wide.c_str()) != 0; });
  if (error != 0) Fail(name, "gelöscht werden"_cp437, error);
}

std::unique_ptr<WritableFile> WindowsFileSystem::Create(const std::string& given,
                                                        const NewFileAccess&) {
  const SystemText name(given);
  const std::wstring wide = Wide(name);
  HANDLE handle = INVALID_HANDLE_VALUE;
  const DWORD error = TryWhileInUse([&] {
    handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    return handle != INVALID_HANDLE_VALUE;
  });
  if (error != 0) Fail(name, "angelegt werden", error);
  return std::make_unique<WindowsWritableFile>(name, handle);
}

void WindowsFileSystem::Rename(const std::string& givenFrom, const std::string& givenTo) {
  const SystemText from(givenFrom);
  const SystemText to(givenTo);
  const std::wstring wideFrom = Wide(from);
  const std::wstring wideTo = Wide(to);
  const DWORD error = TryWhileInUse([&] {
    return MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  });
  if (error != 0) Fail(from, "in \"" + Shown(to) + "\" umbenannt werden", error);
}

void WindowsFileSystem::SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  FlushFolder(slash == std::string::npos ? L"." : Wide(SystemText(path.substr(0, slash + 1))));
}

std::unique_ptr<FileLock> WindowsFileSystem::TryLock(const std::string& given,
                                                     const std::optional<std::string>&) {
  const SystemText name(given);
  const std::wstring wide = Wide(name);
  // The lock file of an earlier run is used again; a link in its place is no lock file and is
  // removed as itself.
  if (IsLink(EntryAttributes(wide))) Remove(given);
  const HANDLE handle =
      CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const DWORD attributes = EntryAttributes(wide);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      throw FileError(Shown(name),
                      "ist keine gewöhnliche Datei und kann die Partie nicht sperren."_cp437,
                      FileError::Kind::kNoRegularFile);
    }
    Fail(name, "angelegt werden", error);
  }
  OVERLAPPED firstByte{};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                  &firstByte)) {
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return nullptr;
    Fail(name, "gesperrt werden", error);
  }
  return std::make_unique<WindowsFileLock>(handle);
}

namespace {

// The names of the entries that `pattern` ("*" or "folder\\*") finds, as the system spells them
// (UTF-8 here); `folder` names the folder in a failure.
std::vector<std::string> EntriesFound(const std::wstring& pattern, const SystemText& folder) {
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
  std::vector<std::string> names;
  if (search == INVALID_HANDLE_VALUE) {
    // The root of an empty drive has not even "." and "..".
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return names;
    Fail(folder, "gelesen werden", GetLastError());
  }
  do {
    const std::wstring_view name = entry.cFileName;
    // The names go out as the system spells them (UTF-8 here), for GameFolder to read.
    if (name != L"." && name != L"..") names.push_back(WideToUtf8(name).bytes());
  } while (FindNextFileW(search, &entry));
  const DWORD error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) Fail(folder, "gelesen werden", error);
  return names;
}

}  // namespace

std::vector<std::string> WindowsFileSystem::ListFolder(std::string_view) {
  return EntriesFound(L"*", SystemText("."));
}

std::vector<std::string> WindowsFileSystem::ListFolderIn(const std::string& given) {
  const SystemText folder(given);
  // A folder that is missing finds nothing at all, not even "." and "..".
  if (EntryAttributes(Wide(folder)) == INVALID_FILE_ATTRIBUTES) {
    Fail(folder, "gelesen werden", ERROR_PATH_NOT_FOUND);
  }
  return EntriesFound(Wide(folder) + L"\\*", folder);
}

}  // namespace wibo
