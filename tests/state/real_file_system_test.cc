#include "state/real_file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "state/transaction.h"

namespace wibo::testing {
namespace {

// A fresh folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wibo_fs_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Makes `folder` the current folder for as long as it lives: the program works in the folder it
// was started in.
class InFolder {
 public:
  explicit InFolder(const TempFolder& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder.path());
  }
  ~InFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

void WriteFile(FileSystem& files, const std::string& name, const std::string& contents) {
  std::unique_ptr<WritableFile> file = files.Create(name);
  file->Write(contents);
  file->Close();
}

void Save(FileSystem& files, const TempFolder& folder) {
  Transaction transaction(files, folder / "SPIEL");
  transaction.Stage(folder / "SPIEL.SPI", "neue Spieler");
  transaction.Stage(folder / "SPIEL.TUR", "neues Turnier");
  transaction.Commit();
}

std::string FatalMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "(kein Fehler)";
}

TEST(RealFileSystemTest, WritesReadsRenamesAndRemoves) {
  TempFolder folder;
  RealFileSystem files;
  const std::string big(200 * 1024, 'x');  // more than one write buffer
  WriteFile(files, folder / "A", big + "\r\n\x84");
  EXPECT_TRUE(files.CanRead(folder / "A"));
  EXPECT_EQ(files.ReadAll(folder / "A"), big + "\r\n\x84");

  WriteFile(files, folder / "B", "alt");
  files.Rename(folder / "A", folder / "B");
  EXPECT_EQ(files.ReadAll(folder / "B"), big + "\r\n\x84") << "rename replaces";
  EXPECT_FALSE(files.CanRead(folder / "A"));
  EXPECT_EQ(files.ReadAll(folder / "A"), std::nullopt);

  WriteFile(files, folder / "B", "kurz");
  EXPECT_EQ(files.ReadAll(folder / "B"), "kurz") << "create empties an old file";
  files.Remove(folder / "B");
  EXPECT_EQ(folder.Names(), std::set<std::string>{});

  const std::string message = FatalMessage([&] { files.Remove(folder / "B"); });
  EXPECT_NE(message.find("\"" + folder / "B" + "\""), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(ENOENT)), std::string::npos) << message;
}

TEST(RealFileSystemTest, ListsTheFolderAsTheSystemSpellsItsNames) {
  TempFolder folder;
  InFolder in(folder);
  RealFileSystem files;
  WriteFile(files, "Liga.SPI", "");
  WriteFile(files, "M\xC3\xBCller.SPI", "");
  WriteFile(files, "M\x81ller.TUR", "");
  std::filesystem::create_directory("Ordner");
  const std::vector<std::string> names = files.ListFolder();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            (std::set<std::string>{"Liga.SPI", "M\xC3\xBCller.SPI", "M\x81ller.TUR", "Ordner"}));
  // Messages show a name in CP437, however the system spells it.
  const std::string message = FatalMessage([&] { files.Remove("M\xC3\xBCller.AUS"); });
  EXPECT_NE(message.find("\"M\x81ller.AUS\""), std::string::npos) << message;
}

TEST(RealFileSystemTest, AFullDiskIsAFatalErrorNamingTheFile) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  RealFileSystem files;
  const std::string message = FatalMessage([&] { WriteFile(files, "/dev/full", "Daten"); });
  EXPECT_EQ(message, std::string("Fataler Fehler: Die Datei \"/dev/full\" kann nicht ") +
                         "geschrieben werden: " + std::strerror(ENOSPC));
}

TEST(RealFileSystemTest, AFolderInTheWayOfAStateFileKeepsTheOldFiles) {
  struct Case {
    const char* folderName;  // the state file that is a folder
    const char* oldFile;     // the other one, an old file
    const char* oldContents;
  };
  const Case cases[] = {{"SPIEL.SPI", "SPIEL.TUR", "altes Turnier"},
                        {"SPIEL.TUR", "SPIEL.SPI", "alte Spieler"}};
  for (const Case& c : cases) {
    TempFolder folder;
    RealFileSystem files;
    std::filesystem::create_directory(folder / c.folderName);
    std::filesystem::create_directory(folder / c.folderName + "/Inhalt");
    WriteFile(files, folder / c.oldFile, c.oldContents);

    const std::string message = FatalMessage([&] { Save(files, folder); });
    EXPECT_NE(message.find("\"" + folder / c.folderName), std::string::npos)
        << c.folderName << ": " << message;
    EXPECT_EQ(files.ReadAll(folder / c.oldFile), c.oldContents) << c.folderName;
    EXPECT_EQ(folder.Names(), (std::set<std::string>{c.folderName, c.oldFile})) << c.folderName;
  }
}

TEST(RealFileSystemTest, AReadOnlyFolderKeepsTheOldFiles) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempFolder folder;
  RealFileSystem files;
  WriteFile(files, folder / "SPIEL.SPI", "alte Spieler");
  WriteFile(files, folder / "SPIEL.TUR", "altes Turnier");
  ::chmod(folder.path().c_str(), 0555);
  const std::string message = FatalMessage([&] { Save(files, folder); });
  EXPECT_NE(message.find("SPIEL.SPI.neu\" kann nicht angelegt werden"), std::string::npos)
      << message;
  EXPECT_EQ(files.ReadAll(folder / "SPIEL.SPI"), "alte Spieler");
  EXPECT_EQ(files.ReadAll(folder / "SPIEL.TUR"), "altes Turnier");
}

TEST(RealFileSystemTest, ALockIsHeldUntilItsObjectEndsAndOnlyOnce) {
  TempFolder folder;
  RealFileSystem files;
  std::unique_ptr<FileLock> first = files.TryLock(folder / "SPIEL.LCK");
  ASSERT_NE(first, nullptr);
  // flock(2) locks of two opens exclude each other, as those of two processes do.
  EXPECT_EQ(files.TryLock(folder / "SPIEL.LCK"), nullptr);
  first.reset();
  EXPECT_NE(files.TryLock(folder / "SPIEL.LCK"), nullptr);
}

TEST(RealFileSystemTest, SyncingTheFolderSucceeds) {
  RealFileSystem files;
  EXPECT_NO_THROW(files.SyncFolder());
}

}  // namespace
}  // namespace wibo::testing
