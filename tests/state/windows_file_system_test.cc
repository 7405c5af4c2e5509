// The Windows file system under wine: files, links, UTF-16 names, files in use, locks.
#include "state/windows_file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/run_end.h"
#include "base/windows_text.h"
#include "state/recovery.h"
#include "state/transaction.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

// A fresh folder, removed with everything in it at the end. Names in it are UTF-8, as the
// system spells them.
class TempFolder {
 public:
  TempFolder() {
    static int count = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("wibo_fs_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++count));
    std::filesystem::create_directory(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const {
    return WideToUtf8(path_.wstring()) + "\\" + name;
  }
  std::set<std::wstring> Names() const {
    std::set<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.insert(entry.path().filename().wstring());
    }
    return names;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void WriteFile(FileSystem& files, const std::string& name, const std::string& contents) {
  std::unique_ptr<WritableFile> file = files.Create(name);
  file->Write(contents);
  file->Close();
}

std::string FatalMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "(kein Fehler)";
}

// Holds a file open as a virus scanner may: without sharing, so it can be neither replaced nor
// removed while the handle lives.
class Holder {
 public:
  explicit Holder(const std::string& name)
      : handle_(CreateFileW(Utf8ToWide(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << name;
  }
  ~Holder() { Release(); }
  void Release() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }
  // Lets the file go after `delay`, on a thread of its own.
  std::thread ReleaseAfter(std::chrono::milliseconds delay) {
    return std::thread([this, delay] {
      std::this_thread::sleep_for(delay);
      Release();
    });
  }

 private:
  HANDLE handle_;
};

TEST(WindowsFileSystemTest, WritesReadsRenamesAndRemovesBytesAsTheyAre) {
  TempFolder folder;
  WindowsFileSystem files;
  // Line ends, Control-Z and a zero byte: nothing is translated either way.
  const std::string bytes = std::string(200 * 1024, 'x') + "\r\n\n\r\x1A\x84" + '\0' + "Ende\r\n";
  WriteFile(files, folder / "A", bytes);
  EXPECT_TRUE(files.CanRead(folder / "A"));
  EXPECT_EQ(files.ReadAll(folder / "A"), bytes);
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "A"), bytes.size());

  WriteFile(files, folder / "B", "alt");
  files.Rename(folder / "A", folder / "B");
  EXPECT_EQ(files.ReadAll(folder / "B"), bytes) << "rename replaces";
  EXPECT_FALSE(files.CanRead(folder / "A"));
  EXPECT_EQ(files.ReadAll(folder / "A"), std::nullopt);
  EXPECT_EQ(files.ReadAll(folder / "fehlt\\A"), std::nullopt) << "a missing folder";

  EXPECT_NE(FatalMessage([&] { files.Create(folder / "B"); }).find("angelegt werden"),
            std::string::npos)
      << "a file is created only where there is no entry";
  EXPECT_TRUE(files.HasEntry(folder / "B"));
  files.Remove(folder / "B");
  EXPECT_FALSE(files.HasEntry(folder / "B"));
  EXPECT_EQ(folder.Names(), std::set<std::wstring>{});

  EXPECT_EQ(FatalMessage([&] { files.Remove(folder / "B"); }),
            "Fataler Fehler: Die Datei \"" + folder / "B" +
                "\" kann nicht gel\x94scht werden: " + SystemErrorText(ERROR_FILE_NOT_FOUND));
  EXPECT_NO_THROW(files.SyncFolder());
  EXPECT_NO_THROW(files.SyncFolderOf(folder / "B"));
  EXPECT_NO_THROW(files.SyncFolderOf(folder / "fehlt\\B")) << "a folder that cannot be flushed";
}

TEST(WindowsFileSystemTest, OnlyAnOrdinaryFileOfAtMostOneMebibyteIsRead) {
  TempFolder folder;
  WindowsFileSystem files;
  std::filesystem::create_directory(folder.path() / "SPIEL.SPI");
  WriteFile(files, folder / "SPIEL.TUR", std::string(kMaxFileSize + 1, 'x'));
  const struct {
    std::string name;
    std::string message;
  } kCases[] = {
      {folder / "SPIEL.SPI", "\" ist ein Ordner, keine gew\x94hnliche Datei."},
      {folder / "NUL", "\" ist ein Ger\x84t, keine gew\x94hnliche Datei."},
      {folder / "SPIEL.TUR",
       "\" ist gr\x94\xE1"
       "er als 1 MiB; so gro\xE1 wird keine Datei einer Partie."},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FatalMessage([&] { files.ReadAll(c.name); }),
              "Fataler Fehler: Die Datei \"" + c.name + c.message);
  }
}

TEST(WindowsFileSystemTest, TwoNamesOfOneFileHaveOnePath) {
  TempFolder folder;
  WindowsFileSystem files;
  std::filesystem::create_directory(folder.path() / "x");
  WriteFile(files, folder / "SPIEL.SPI", "Spieler");
  const std::string path = files.CanonicalPath(folder / "SPIEL.SPI");
  EXPECT_EQ(path.find('\\'), std::string::npos) << path;
  ASSERT_EQ(path.substr(path.size() - 10), "/SPIEL.SPI") << path;
  EXPECT_EQ(files.CanonicalPath(folder / "spiel.spi"), path) << "in the case the folder has";
  EXPECT_EQ(files.CanonicalPath(folder / "x\\..\\SPIEL.SPI"), path);
  EXPECT_EQ(files.CanonicalPath(folder / "x\\..\\SPIEL.TUR"),
            path.substr(0, path.size() - 3) + "TUR")
      << "a file that is not there yet";
}

// Symbolic links, where the system lets a program make them.
TEST(WindowsFileSystemTest, OnlyReadingFollowsALink) {
  TempFolder folder;
  WindowsFileSystem files;
  std::filesystem::create_directory(folder.path() / "ziel");
  WriteFile(files, folder / "ziel\\SPIEL.SPI", "Spieler");
  if (!CreateSymbolicLinkW(Utf8ToWide(folder / "SPIEL.SPI").c_str(),
                           Utf8ToWide(folder / "ziel\\SPIEL.SPI").c_str(), 0)) {
    GTEST_SKIP() << "no symbolic links here: " << SystemErrorText(GetLastError());
  }
  // Wine makes such a link, but does not follow it.
  if (!files.CanRead(folder / "SPIEL.SPI")) GTEST_SKIP() << "symbolic links are not followed here";
  EXPECT_EQ(files.ReadAll(folder / "SPIEL.SPI"), "Spieler");
  const std::optional<std::string> target = files.LinkTarget(folder / "SPIEL.SPI");
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->find('\\'), std::string::npos) << *target;
  EXPECT_EQ(target->substr(target->size() - 15), "/ziel/SPIEL.SPI") << *target;
  EXPECT_EQ(files.ReadAll(*target), "Spieler");
  EXPECT_EQ(files.CanonicalPath(folder / "SPIEL.SPI"), *target);
  EXPECT_EQ(files.CanonicalPath(folder / "ziel\\SPIEL.SPI"), *target) << "the file itself";
  EXPECT_EQ(files.LinkTarget(folder / "ziel\\SPIEL.SPI"), std::nullopt);

  files.Remove(folder / "SPIEL.SPI");
  EXPECT_FALSE(files.HasEntry(folder / "SPIEL.SPI"));
  EXPECT_EQ(files.ReadAll(folder / "ziel\\SPIEL.SPI"), "Spieler") << "the link went, not its file";

  ASSERT_TRUE(CreateSymbolicLinkW(Utf8ToWide(folder / "SPIEL.LCK").c_str(),
                                  Utf8ToWide(folder / "ziel\\SPIEL.SPI").c_str(), 0));
  EXPECT_NE(files.TryLock(folder / "SPIEL.LCK"), nullptr);
  EXPECT_EQ(files.LinkTarget(folder / "SPIEL.LCK"), std::nullopt) << "the lock is a file now";
  EXPECT_EQ(files.ReadAll(folder / "ziel\\SPIEL.SPI"), "Spieler");
}

TEST(WindowsFileSystemTest, NamesAreGivenToWindowsAsUtf16) {
  TempFolder folder;
  WindowsFileSystem files;
  WriteFile(files, folder / "\u00dcbung.TUR", "Turnier");
  WriteFile(files, folder / "Stra\u00dfe.SPI", "Spieler");
  EXPECT_EQ(folder.Names(), (std::set<std::wstring>{L"\u00dcbung.TUR", L"Stra\u00dfe.SPI"}));
  EXPECT_EQ(files.ReadAll(folder / "\u00dcbung.TUR"), "Turnier");
  // A message shows the name in the program's CP437 (9Ah is \u00dc).
  const std::string missing = folder / "\u00dcbung.AUS";
  EXPECT_EQ(FatalMessage([&] { files.Remove(missing); }),
            "Fataler Fehler: Die Datei \"" + folder / "\x9A" +
                "bung.AUS\" kann nicht gel\x94scht " +
                "werden: " + SystemErrorText(ERROR_FILE_NOT_FOUND));
}

TEST(WindowsFileSystemTest, ListsTheFolder) {
  TempFolder folder;
  WindowsFileSystem files;
  WriteFile(files, folder / "\u00dcbung.TUR", "Turnier");
  WriteFile(files, folder / "SPIEL.SPI", "Spieler");
  std::filesystem::create_directory(folder.path() / "Ordner");
  const std::wstring before = std::filesystem::current_path().wstring();
  std::filesystem::current_path(folder.path());
  std::vector<std::string> listed = files.ListFolder();
  std::filesystem::current_path(before);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"Ordner", "SPIEL.SPI", "\u00dcbung.TUR"}));
}

TEST(WindowsFileSystemTest, AFileInUseIsTriedAgainUntilItIsFree) {
  TempFolder folder;
  WindowsFileSystem files;
  WriteFile(files, folder / "SPIEL.TUR", "alt");
  WriteFile(files, folder / "SPIEL.TUR.neu", "neu");
  {
    Holder scanner(folder / "SPIEL.TUR");
    std::thread release = scanner.ReleaseAfter(std::chrono::milliseconds(100));
    EXPECT_NO_THROW(files.Rename(folder / "SPIEL.TUR.neu", folder / "SPIEL.TUR"));
    release.join();
  }
  EXPECT_EQ(files.ReadAll(folder / "SPIEL.TUR"), "neu");
  {
    Holder scanner(folder / "SPIEL.TUR");
    std::thread release = scanner.ReleaseAfter(std::chrono::milliseconds(100));
    EXPECT_NO_THROW(files.Remove(folder / "SPIEL.TUR"));
    release.join();
  }
  EXPECT_FALSE(files.CanRead(folder / "SPIEL.TUR"));
}

TEST(WindowsFileSystemTest, AFileThatStaysInUseIsAFatalErrorNamingBoth) {
  TempFolder folder;
  WindowsFileSystem files;
  WriteFile(files, folder / "SPIEL.TUR", "alt");
  WriteFile(files, folder / "SPIEL.TUR.neu", "neu");
  Holder scanner(folder / "SPIEL.TUR");
  const auto start = std::chrono::steady_clock::now();
  const std::string message =
      FatalMessage([&] { files.Rename(folder / "SPIEL.TUR.neu", folder / "SPIEL.TUR"); });
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  EXPECT_EQ(
      message.rfind("Fataler Fehler: Die Datei \"" + folder / "SPIEL.TUR.neu" +
                        "\" kann nicht in \"" + folder / "SPIEL.TUR" + "\" umbenannt werden: ",
                    0),
      0u)
      << message;
  scanner.Release();
  EXPECT_EQ(files.ReadAll(folder / "SPIEL.TUR"), "alt");
}

TEST(WindowsFileSystemTest, ALockIsHeldUntilItsObjectEndsAndOnlyOnce) {
  TempFolder folder;
  WindowsFileSystem files;
  std::unique_ptr<FileLock> first = files.TryLock(folder / "SPIEL.LCK");
  ASSERT_NE(first, nullptr);
  // Locks of two handles exclude each other, as those of two processes do.
  EXPECT_EQ(files.TryLock(folder / "SPIEL.LCK"), nullptr);
  first.reset();
  EXPECT_NE(files.TryLock(folder / "SPIEL.LCK"), nullptr);
}

TEST(WindowsFileSystemTest, AFolderInTheWayOfAStateFileKeepsTheOldFiles) {
  TempFolder folder;
  WindowsFileSystem files;
  std::filesystem::create_directories(folder.path() / "SPIEL.SPI" / "Inhalt");
  WriteFile(files, folder / "SPIEL.TUR", "altes Turnier");
  const std::string message = FatalMessage([&] {
    Transaction transaction(files, folder / "SPIEL");
    transaction.Stage(folder / "SPIEL.SPI", "neue Spieler");
    transaction.Stage(folder / "SPIEL.TUR", "neues Turnier");
    transaction.Commit();
  });
  EXPECT_NE(message.find("\"" + folder / "SPIEL.SPI\""), std::string::npos) << message;
  EXPECT_EQ(files.ReadAll(folder / "SPIEL.TUR"), "altes Turnier");
  EXPECT_EQ(folder.Names(), (std::set<std::wstring>{L"SPIEL.SPI", L"SPIEL.TUR"}));
}

// The Windows file system until a chosen rename, where the run is gone as after a kill.
class StoppingFileSystem : public WindowsFileSystem {
 public:
  explicit StoppingFileSystem(int stopAtRename) : stopAtRename_(stopAtRename) {}
  void Rename(const std::string& from, const std::string& to) override {
    if (renames_++ == stopAtRename_) throw SimulatedCrash{};
    WindowsFileSystem::Rename(from, to);
  }
  int renames() const { return renames_; }

 private:
  int stopAtRename_;
  int renames_ = 0;
};

// A run killed at any rename of its save leaves, once the next start has finished the change,
// all four files as they were before or all four as the run wrote them.
TEST(WindowsFileSystemTest, ASaveBrokenOffAtAnyRenameIsFinishedByTheNextStart) {
  using Files = std::map<std::string, std::string>;
  const Files before = {{"SPIEL.SPI", "alte Spieler"},
                        {"SPIEL.TUR", "altes Turnier"},
                        {"SPIEL.AUS", "alter Bericht"}};
  const Files after = {{"SPIEL.SPI", "neue Spieler"},
                       {"SPIEL.TUR", "neues Turnier"},
                       {"SPIEL.AUS", "neuer Bericht"},
                       {"SPIEL.HTM", "neue Seite"}};
  for (int stop = 0;; ++stop) {
    TempFolder folder;
    StoppingFileSystem files(stop);
    for (const auto& [name, contents] : before) WriteFile(files, folder / name, contents);
    bool stopped = false;
    try {
      Transaction transaction(files, folder / "SPIEL");
      for (const auto& [name, contents] : after) transaction.Stage(folder / name, contents);
      transaction.Commit();
    } catch (const SimulatedCrash&) {
      stopped = true;
    }
    WindowsFileSystem nextStart;
    RecoverInterruptedChange(nextStart, folder / "SPIEL");
    Files found;
    for (const char* name : {"SPIEL.SPI", "SPIEL.TUR", "SPIEL.AUS", "SPIEL.HTM"}) {
      if (std::optional<std::string> contents = nextStart.ReadAll(folder / name)) {
        found[name] = *contents;
      }
    }
    EXPECT_TRUE(found == before || found == after) << "stopped at rename " << stop;
    EXPECT_FALSE(nextStart.CanRead(folder / "SPIEL.JRN")) << "stopped at rename " << stop;
    if (!stopped) {
      EXPECT_EQ(found, after);
      EXPECT_GT(stop, 4) << "a save renames every file";
      break;
    }
  }
}

}  // namespace
}  // namespace wibo::testing
