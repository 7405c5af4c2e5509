// The Windows file system under wine: files, links, UTF-16 names, files in use, locks.
#include "state/windows_file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/run_end.h"
#include "base/windows_text.h"

namespace wibo::testing {
namespace {

// A fresh folder, removed with everything in it at the end. Names in it are UTF-8, as the
// system spells them.
class TempFolder {
 public:
  // The process id keeps test programs running side by side apart, and the counter separates the
  // folders within one process: the second folder of process 1234 is "wibo_fs_1234_2".
  TempFolder() {
    static int count = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("wibo_fs_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++count));
    std::filesystem::create_directory(path_);
  }
  ~TempFolder() {
    // The overload with an error code is used because a destructor must not throw; a file that is
    // still held open can make the removal fail.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // "/" binds tighter than "+", so an expected message can be written as "..." + folder / "B" +
  // "..." without parentheses.
  std::string operator/(const std::string& name) const {
    return WideToUtf8(path_.wstring()).bytes() + "\\" + name;
  }
  // Reads the folder through the standard library and not through WindowsFileSystem, so the names
  // on disk are checked independently of the code under test.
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

// Inside this namespace the name hides the Win32 function WriteFile, so an unqualified call
// reaches this helper.
void WriteFile(FileSystem& files, const std::string& name, const std::string& contents) {
  std::unique_ptr<WritableFile> file = files.Create(name, NewFileAccess::AsUmask());
  file->Write(contents);
  file->Close();
}

std::string FatalMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.what();
  }
  // A text that no fatal error carries: an action that fails to throw makes the caller's
  // comparison fail and shows why.
  return "(kein Fehler)";
}

// Holds a file open as a virus scanner may: without sharing, so it can be neither replaced nor
// removed while the handle lives.
class Holder {
 public:
  explicit Holder(const std::string& name)
      : handle_(CreateFileW(Utf8ToWide(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    // If the open failed, nothing would be held and a retry test could pass without any retry.
    // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << name;
  }
  ~Holder() { Release(); }
  // May be called repeatedly: the handle is marked invalid after closing, so the destructor does
  // not close it again after the thread has.
  void Release() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }
  // Lets the file go after `delay`, on a thread of its own.
  std::thread ReleaseAfter(std::chrono::milliseconds delay) {
    // The thread uses this object without a lock, so the caller has to join it before the Holder
    // is destroyed or released from elsewhere.
    return std::thread([this, delay] {
      std::this_thread::sleep_for(delay);
      Release();
    });
  }

 private:
  HANDLE handle_;
};

// The contract of every file system is checked in file_system_contract_test.cc; here what only
// the one of Windows does.

TEST(WindowsFileSystemTest, AFailureNamesTheSystemsReason) {
  TempFolder folder;
  WindowsFileSystem files;
  EXPECT_EQ(FatalMessage([&] { files.Remove(folder / "B"); }),
            "Fataler Fehler: Die Datei \"" + folder / "B" +
                "\" kann nicht gel\x94scht werden: " + SystemErrorText(ERROR_FILE_NOT_FOUND));
  EXPECT_NO_THROW(files.SyncFolderOf(folder / "fehlt\\B")) << "a folder that cannot be flushed";
}

TEST(WindowsFileSystemTest, ADeviceIsNoOrdinaryFile) {
  TempFolder folder;
  WindowsFileSystem files;
  EXPECT_EQ(FatalMessage([&] { files.ReadAll(folder / "NUL"); }),
            "Fataler Fehler: Die Datei \"" + folder / "NUL" +
                "\" ist ein Ger\x84t, keine gew\x94hnliche Datei.");
}

TEST(WindowsFileSystemTest, TwoNamesOfOneFileHaveOnePath) {
  TempFolder folder;
  WindowsFileSystem files;
  std::filesystem::create_directory(folder.path() / "x");
  WriteFile(files, folder / "SPIEL.SPI", "Spieler");
  const std::string path = files.CanonicalPath(folder / "SPIEL.SPI");
  EXPECT_EQ(path.find('\\'), std::string::npos) << path;
  // "/SPIEL.SPI" has 10 characters. ASSERT stops the test here because the expectations below are
  // built from this path.
  ASSERT_EQ(path.substr(path.size() - 10), "/SPIEL.SPI") << path;
  EXPECT_EQ(files.CanonicalPath(folder / "spiel.spi"), path) << "in the case the folder has";
  EXPECT_EQ(files.CanonicalPath(folder / "x\\..\\SPIEL.SPI"), path);
  // Cutting off the last three characters turns ".../SPIEL.SPI" into ".../SPIEL.TUR". For a file
  // that does not exist, the folder part must still be resolved, here by dropping "x\..".
  EXPECT_EQ(files.CanonicalPath(folder / "x\\..\\SPIEL.TUR"),
            path.substr(0, path.size() - 3) + "TUR")
      << "a file that is not there yet";
}

// Symbolic links, where the system lets a program make them: the path where one leads is spelled
// with "/" between its parts, as a path of the program is.
TEST(WindowsFileSystemTest, ALinkLeadsToAPathSpelledWithSlashes) {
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
  const std::optional<std::string> target = files.LinkTarget(folder / "SPIEL.SPI");
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->find('\\'), std::string::npos) << *target;
  // "/ziel/SPIEL.SPI" has 15 characters. Only the end is compared because the path in front of it
  // depends on the system's temporary folder.
  EXPECT_EQ(target->substr(target->size() - 15), "/ziel/SPIEL.SPI") << *target;
  EXPECT_EQ(files.CanonicalPath(folder / "ziel\\SPIEL.SPI"), *target) << "the file itself";
}

TEST(WindowsFileSystemTest, NamesAreGivenToWindowsAsUtf16) {
  TempFolder folder;
  WindowsFileSystem files;
  WriteFile(files, folder / "\u00dcbung.TUR", "Turnier");
  WriteFile(files, folder / "Stra\u00dfe.SPI", "Spieler");
  EXPECT_EQ(folder.Names(), (std::set<std::wstring>{L"\u00dcbung.TUR", L"Stra\u00dfe.SPI"}));
  EXPECT_EQ(files.ReadAll(folder / "\u00dcbung.TUR"), "Turnier");
  const std::wstring before = std::filesystem::current_path().wstring();
  // ListFolder is given no path, so the test makes the temporary folder the current one. That
  // setting applies to the whole process and is put back before the checks; Windows would also
  // refuse to remove a folder that is still current.
  std::filesystem::current_path(folder.path());
  std::vector<std::string> listed = files.ListFolder(kEveryEntry);
  std::filesystem::current_path(before);
  // The test does not depend on the listing's order. Sorted by bytes, "S" (53h) comes before "Ü",
  // whose UTF-8 form starts with C3h.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"Stra\u00dfe.SPI", "\u00dcbung.TUR"}))
      << "listed as they are spelled";
  // A message shows the name in the program's CP437 (9Ah is \u00dc).
  const std::string missing = folder / "\u00dcbung.AUS";
  // The name goes in as UTF-8 but is expected back in CP437. "\x9A" stands in a literal of its own
  // because the "b" of "bung" would be read as another hex digit.
  EXPECT_EQ(FatalMessage([&] { files.Remove(missing); }),
            "Fataler Fehler: Die Datei \"" + folder / "\x9A" +
                "bung.AUS\" kann nicht gel\x94scht " +
                "werden: " + SystemErrorText(ERROR_FILE_NOT_FOUND));
}

TEST(WindowsFileSystemTest, AFileInUseIsTriedAgainUntilItIsFree) {
  TempFolder folder;
  WindowsFileSystem files;
  WriteFile(files, folder / "SPIEL.TUR", "alt");
  WriteFile(files, folder / "SPIEL.TUR.neu", "neu");
  {
    Holder scanner(folder / "SPIEL.TUR");
    std::thread release = scanner.ReleaseAfter(std::chrono::milliseconds(100));
    // The rename starts while the target is held, so it can succeed only by trying again after the
    // other thread lets go, about 100 ms later.
    EXPECT_NO_THROW(files.Rename(folder / "SPIEL.TUR.neu", folder / "SPIEL.TUR"));
    // Joined before the block ends: the thread still refers to the Holder, and destroying a
    // joinable std::thread would terminate the program.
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
  // The rename must keep trying for at least a second before it gives up, ten times as long as the
  // file is held in the test before this one.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // beginning of the message and leaves the system's own reason open.
  EXPECT_EQ(
      message.rfind("Fataler Fehler: Die Datei \"" + folder / "SPIEL.TUR.neu" +
                        "\" kann nicht in \"" + folder / "SPIEL.TUR" + "\" umbenannt werden: ",
                    0),
      0u)
      << message;
  // The file is held without sharing, so even reading it requires letting it go first.
  scanner.Release();
  EXPECT_EQ(files.ReadAll(folder / "SPIEL.TUR"), "alt");
}

}  // namespace
}  // namespace wibo::testing
