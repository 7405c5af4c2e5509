// The one contract of FileSystem, checked against every implementation: the system's own (POSIX
// or Windows, in a fresh folder), the memory one that the other tests use, and the game's folder
// that spells names for another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/run_end.h"
#include "state/file_system.h"
#include "state/game_folder.h"
#include "state/recovery.h"
#include "state/transaction.h"
#include "support/memory_file_system.h"

#ifdef _WIN32
#include <windows.h>

#include "base/windows_text.h"
#include "state/windows_file_system.h"
#else
#include <unistd.h>

#include "state/real_file_system.h"
#endif

namespace wibo::testing {
namespace {

// Runs one set of typed tests over three implementations of FileSystem, so that the memory one is
// held to the same behaviour as a disk. Each implementation sits in a wrapper struct with a member
// `files` and a MakeLink, and the tests reach it through these two alone. A new wrapper starts
// with an empty folder, which the tests rely on when they compare whole listings. The last two
// tests build further wrappers in a loop and drive Transaction over them, one of them through a
// decorator that throws at a chosen rename before RecoverInterruptedChange puts the files in
// order.
void WriteAndClose(std::unique_ptr<WritableFile> file, const std::string& contents) {
  file->Write(contents);
  file->Close();
}

struct InMemory {
  MemoryFileSystem files;
  // The target is stored as plain text and need not exist, so links that lead nowhere or in a
  // circle can be made as well.
  bool MakeLink(const std::string& link, const std::string& target) {
    files.links[link] = target;
    return true;
  }
};

struct InGameFolder {
  // `memory` must stay declared before `files`: members are initialised in the order of their
  // declaration, and GameFolder is built from it.
  MemoryFileSystem memory;
  GameFolder files{memory, TextEncoding::kUtf8};
  bool MakeLink(const std::string& link, const std::string& target) {
    // The link goes into the memory beneath GameFolder and not through it, so GameFolder meets an
    // entry that it did not make itself.
    memory.links[link] = target;
    return true;
  }
};

// A fresh folder, made the current one for as long as it lives (the program works in the folder
// it was started in) and then removed with everything in it.
class FreshFolder {
 public:
  FreshFolder() : before_(std::filesystem::current_path()) {
#ifdef _WIN32
    const unsigned long process = GetCurrentProcessId();
#else
    const unsigned long process = static_cast<unsigned long>(::getpid());
#endif
    // create_directory returns false when the folder is already there, so the count rises until a
    // name is free. A wrapper built inside a test finds _0 taken by the fixture's own folder and
    // gets _1. The process id keeps test programs that run side by side apart.
    for (int count = 0;; ++count) {
      path_ = std::filesystem::temp_directory_path() /
              ("wibo_contract_" + std::to_string(process) + "_" + std::to_string(count));
      if (std::filesystem::create_directory(path_)) break;
    }
    std::filesystem::current_path(path_);
  }
  ~FreshFolder() {
    // The folder is left before it is removed, since Windows does not delete a folder that is a
    // process's current one. Nested objects must end in reverse order, so that each returns to a
    // folder that still exists.
    std::filesystem::current_path(before_);
    std::error_code ignored;
    // With an error code a failed removal is not thrown; an exception that left this destructor
    // would end the whole test program.
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path before_;
  std::filesystem::path path_;
};

#ifdef _WIN32
struct OnDisk {
  // Declared before `files`, so the fresh folder is the current one before the file system is
  // built and until after it is gone.
  FreshFolder folder;
  WindowsFileSystem files;
  // Where the system lets a program make symbolic links and follows them: wine makes some, but
  // does not follow them, so a link to a probe must read as the probe first.
  bool MakeLink(const std::string& link, const std::string& target) {
    // The probe runs at the first call only, and its result is kept for the life of the wrapper.
    if (!linksWork) {
      WriteAndClose(files.Create("probe", NewFileAccess::AsUmask()), "probe");
      linksWork = CreateSymbolicLinkW(L"probe-link", L"probe", 0) && files.CanRead("probe-link") &&
                  files.ReadAll("probe-link") == std::optional<std::string>("probe");
      std::error_code ignored;
      // Both probe files go again whatever the result, because the tests compare whole listings of
      // this folder.
      std::filesystem::remove("probe-link", ignored);
      std::filesystem::remove("probe", ignored);
      if (!*linksWork) return false;
    }
    // After a failed probe, later calls end at the first operand without trying to make a link.
    return *linksWork &&
           CreateSymbolicLinkW(Utf8ToWide(link).c_str(), Utf8ToWide(target).c_str(), 0) &&
           files.HasEntry(link);
  }
  std::optional<bool> linksWork;
};
#else
struct OnDisk {
  FreshFolder folder;
  RealFileSystem files;
  bool MakeLink(const std::string& link, const std::string& target) {
    // symlink takes the target first, the reverse of MakeLink's own order, and does not check that
    // the target exists.
    return ::symlink(target.c_str(), link.c_str()) == 0;
  }
};
#endif

// gtest builds the fixture anew for each test, so no test sees the files of another. As the base
// class depends on the type parameter, the tests must reach its members through `this->`.
template <typename Implementation>
class FileSystemContractTest : public ::testing::Test {
 protected:
  FileSystem& files() { return made_.files; }
  bool MakeLink(const std::string& link, const std::string& target) {
    return made_.MakeLink(link, target);
  }

  // Create refuses a name that is taken, so this makes new files only; tests use that refusal to
  // check that creating is exclusive.
  void WriteFile(const std::string& name, const std::string& contents) {
    WriteAndClose(files().Create(name, NewFileAccess::AsUmask()), contents);
  }
  // A set, because the order in which a folder lists its entries is not part of the contract.
  std::set<std::string> Names() {
    const std::vector<std::string> names = files().ListFolder(kEveryEntry);
    return {names.begin(), names.end()};
  }
  // Catches FatalError alone; an exception of another type passes through and fails the test. The
  // text for "no error" lacks the prefix that FailsNaming looks for, so an action that succeeds
  // counts there as a failed check.
  static std::string FatalMessage(const std::function<void()>& action) {
    try {
      action();
    } catch (const FatalError& error) {
      return error.what();
    }
    return "(kein Fehler)";
  }
  // A failure is a fatal error, and its message names the file.
  static ::testing::AssertionResult FailsNaming(const std::function<void()>& action,
                                                const std::string& name) {
    const std::string message = FatalMessage(action);
    // rfind with position 0 matches at the start of the message only. The name is searched with
    // both quotes, so a message about "SPIEL.SPI.neu" does not pass for "SPIEL.SPI".
    if (message.rfind("Fataler Fehler", 0) == 0 &&
        message.find("\"" + name + "\"") != std::string::npos) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "for \"" << name << "\": " << message;
  }

 private:
  Implementation made_;
};

using Implementations = ::testing::Types<InMemory, InGameFolder, OnDisk>;

// Gives gtest a readable suffix for each type; without it the test names would carry the type's
// index.
class ImplementationNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    if (std::is_same_v<T, InMemory>) return "InMemory";
    return std::is_same_v<T, InGameFolder> ? "InGameFolder" : "OnDisk";
  }
};

TYPED_TEST_SUITE(FileSystemContractTest, Implementations, ImplementationNames);

TYPED_TEST(FileSystemContractTest, WritesReadsRenamesAndRemovesBytesAsTheyAre) {
  FileSystem& files = this->files();
  // More than one write buffer; line ends, Control-Z, a zero byte and CP437: nothing is
  // translated either way.
  const std::string bytes = std::string(200 * 1024, 'x') + "\r\n\n\r\x1A\x84" + '\0' + "Ende\r\n";
  this->WriteFile("A", bytes);
  EXPECT_TRUE(files.CanRead("A"));
  EXPECT_TRUE(files.HasEntry("A"));
  // All 204,800 + 6 + 1 + 6 = 204,813 bytes must come back. A reader that stopped at Control-Z
  // would return 204,804 of them.
  EXPECT_EQ(files.ReadAll("A"), bytes);

  this->WriteFile("B", "alt");
  files.Rename("A", "B");
  EXPECT_EQ(files.ReadAll("B"), bytes) << "rename replaces";
  EXPECT_FALSE(files.CanRead("A"));
  // noFile() tells "nothing there" from "there but not readable", and a missing folder on the way
  // counts as nothing there too.
  EXPECT_TRUE(files.CanRead("A").noFile());
  EXPECT_TRUE(files.CanRead("fehlt/A").noFile());
  EXPECT_FALSE(files.HasEntry("A"));
  EXPECT_EQ(files.ReadAll("A"), std::nullopt);
  EXPECT_EQ(files.ReadAll("fehlt/A"), std::nullopt) << "a missing folder";

  EXPECT_TRUE(this->FailsNaming([&] { this->WriteFile("B", "kurz"); }, "B"));
  EXPECT_EQ(files.ReadAll("B"), bytes) << "create is exclusive";
  files.Remove("B");
  EXPECT_FALSE(files.HasEntry("B"));
  EXPECT_EQ(this->Names(), std::set<std::string>{});
  EXPECT_TRUE(this->FailsNaming([&] { files.Remove("B"); }, "B"));
  // With the source missing, the message must name the source and not the new name "C".
  EXPECT_TRUE(this->FailsNaming([&] { files.Rename("B", "C"); }, "B"));
}

TYPED_TEST(FileSystemContractTest, OnlyAnOrdinaryFileOfAtMostOneMebibyteIsRead) {
  FileSystem& files = this->files();
  files.MakeFolder("SPIEL.SPI");
  this->WriteFile("SPIEL.TUR", std::string(kMaxFileSize + 1, 'x'));
  this->WriteFile("SPIEL.AUS", std::string(kMaxFileSize, 'x'));
  // CanRead is therefore no promise that ReadAll succeeds: for a folder it is true, and ReadAll
  // still throws.
  EXPECT_TRUE(files.CanRead("SPIEL.SPI")) << "a folder opens for reading, but is not read";
  EXPECT_EQ(this->FatalMessage([&] { files.ReadAll("SPIEL.SPI"); }),
            "Fataler Fehler: Die Datei \"SPIEL.SPI\" ist ein Ordner, keine gew\x94hnliche Datei.");
  // The messages are in CP437, where 94h is ö and E1h is ß. The literal is split after \xE1
  // because a hex escape takes in every hex digit that follows, and the "e" of "er" is one.
  EXPECT_EQ(this->FatalMessage([&] { files.ReadAll("SPIEL.TUR"); }),
            "Fataler Fehler: Die Datei \"SPIEL.TUR\" ist gr\x94\xE1"
            "er als 1 MiB; so gro\xE1 wird keine Datei einer Partie.");
  // The limit is inclusive: kMaxFileSize bytes are read, one more is refused.
  EXPECT_EQ(files.ReadAll("SPIEL.AUS")->size(), kMaxFileSize);
  // The kind of failure goes with it, for a list that names the file itself.
  for (const auto& [name, kind] : {std::pair{"SPIEL.SPI", FileError::Kind::kNoRegularFile},
                                   std::pair{"SPIEL.TUR", FileError::Kind::kTooLarge}}) {
    // The same failures were caught above as FatalError, so FileError has to stay derived from it.
    // Its reason() is the message without the prefix and the file name.
    try {
      files.ReadAll(name);
      ADD_FAILURE() << name << " was read";
    } catch (const FileError& error) {
      EXPECT_EQ(error.kind(), kind) << name;
      EXPECT_EQ(error.what(),
                "Fataler Fehler: Die Datei \"" + std::string(name) + "\" " + error.reason());
    }
  }
}

TYPED_TEST(FileSystemContractTest, ListsMakesAndRemovesFolders) {
  FileSystem& files = this->files();
  this->WriteFile("SPIEL.SPI", "");
  files.MakeFolder("SPIEL-Archiv");
  this->WriteFile("SPIEL-Archiv/SPIEL-1.txt", "Bericht");
  EXPECT_EQ(this->Names(), (std::set<std::string>{"SPIEL.SPI", "SPIEL-Archiv"}))
      << "the folder's own entries, folders included";
  EXPECT_TRUE(files.HasEntry("SPIEL-Archiv"));
  EXPECT_EQ(files.ReadAll("SPIEL-Archiv/SPIEL-1.txt"), "Bericht");
  files.MakeFolder("SPIEL-Archiv/Unterordner");
  const std::vector<std::string> inside = files.ListFolderIn("SPIEL-Archiv");
  EXPECT_EQ(std::set<std::string>(inside.begin(), inside.end()),
            (std::set<std::string>{"SPIEL-1.txt", "Unterordner"}))
      << "the entries right inside, without their folder's name";
  EXPECT_TRUE(this->FailsNaming([&] { files.ListFolderIn("SPIEL-Fehlt"); }, "SPIEL-Fehlt"));
  // With the subfolder gone, the report alone keeps SPIEL-Archiv from being removed in the check
  // below.
  files.RemoveFolder("SPIEL-Archiv/Unterordner");
  EXPECT_TRUE(this->FailsNaming([&] { files.MakeFolder("SPIEL.SPI"); }, "SPIEL.SPI"));
  EXPECT_TRUE(this->FailsNaming([&] { files.RemoveFolder("SPIEL-Archiv"); }, "SPIEL-Archiv"))
      << "not empty";

  files.Remove("SPIEL-Archiv/SPIEL-1.txt");
  files.RemoveFolder("SPIEL-Archiv");
  EXPECT_FALSE(files.HasEntry("SPIEL-Archiv"));
  EXPECT_EQ(this->Names(), std::set<std::string>{"SPIEL.SPI"});
}

TYPED_TEST(FileSystemContractTest, SyncsTheFolderThatHoldsAnEntry) {
  FileSystem& files = this->files();
  files.MakeFolder("web");
  // Neither SPIEL.SPI nor web/seite.htm exists here: only the folder that would hold the entry has
  // to be there. A name without a slash means the current folder.
  EXPECT_NO_THROW(files.SyncFolderOf("SPIEL.SPI")) << "the current folder";
  EXPECT_NO_THROW(files.SyncFolderOf("web/seite.htm"));
}

TYPED_TEST(FileSystemContractTest, ALockIsHeldUntilItsObjectEndsAndOnlyOnce) {
  FileSystem& files = this->files();
  // A lock that is taken shows as a null pointer, neither as a wait nor as an error. It must also
  // exclude a second lock within one process, which POSIX fcntl record locks alone would not do,
  // as they belong to the process.
  std::unique_ptr<FileLock> first = files.TryLock("SPIEL.LCK", std::nullopt);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->InPlace());
  // Two locks exclude each other, as those of two processes do.
  EXPECT_EQ(files.TryLock("SPIEL.LCK", std::nullopt), nullptr);
  first.reset();
  // The lock returned here is a temporary and is released at the end of this statement.
  EXPECT_NE(files.TryLock("SPIEL.LCK", std::nullopt), nullptr) << "the lock file of an earlier run";
}

TYPED_TEST(FileSystemContractTest, OnlyReadingFollowsALink) {
  FileSystem& files = this->files();
  this->WriteFile("ziel", "Inhalt");
  // The first link decides whether the test is skipped. Once it has worked, a later link that
  // cannot be made is a failure, hence the ASSERT_TRUE below.
  if (!this->MakeLink("L", "ziel")) GTEST_SKIP() << "no symbolic links here";
  ASSERT_TRUE(this->MakeLink("K", "L"));

  EXPECT_EQ(files.ReadAll("K"), "Inhalt");
  EXPECT_TRUE(files.CanRead("K"));
  EXPECT_EQ(files.LinkTarget("ziel"), std::nullopt);
  // The expected target comes from CanonicalPath and is not spelled out, so the test leaves open
  // what such a path looks like, as long as ReadAll accepts it.
  const std::string target = files.CanonicalPath("ziel");
  EXPECT_EQ(files.LinkTarget("L"), target);
  EXPECT_EQ(files.LinkTarget("K"), target) << "through every link";
  EXPECT_EQ(files.CanonicalPath("K"), target) << "two names of one file have one path";
  EXPECT_EQ(files.ReadAll(target), "Inhalt");

  // Creating never goes through a link; renaming replaces it and removing removes it, never
  // what it leads to.
  EXPECT_TRUE(this->FailsNaming([&] { this->WriteFile("L", "neu"); }, "L"));
  this->WriteFile("neu", "neu");
  files.Rename("neu", "L");
  EXPECT_EQ(files.LinkTarget("L"), std::nullopt);
  // K still leads to L, which is now an ordinary file; removing K must take away the link alone.
  files.Remove("K");
  EXPECT_FALSE(files.HasEntry("K"));
  EXPECT_EQ(files.ReadAll("ziel"), "Inhalt");

  // A link in the place of the lock file is no lock file: it is removed, not followed.
  ASSERT_TRUE(this->MakeLink("SPIEL.LCK", "ziel"));
  EXPECT_NE(files.TryLock("SPIEL.LCK", std::nullopt), nullptr);
  EXPECT_EQ(files.LinkTarget("SPIEL.LCK"), std::nullopt) << "the lock is a file now";
  EXPECT_EQ(files.ReadAll("ziel"), "Inhalt");
}

TYPED_TEST(FileSystemContractTest, ALinkThatLeadsNowhereOrInACircleIsAnEntryThatCannotBeRead) {
  FileSystem& files = this->files();
  if (!this->MakeLink("D", "nirgends")) GTEST_SKIP() << "no symbolic links here";
  // HasEntry looks at the link itself, while CanRead and ReadAll look at what it leads to.
  // EntryExists differs from HasEntry here: for it a link to a missing target is absent.
  EXPECT_TRUE(files.HasEntry("D"));
  EXPECT_TRUE(files.CanRead("D").noFile());
  EXPECT_EQ(files.ReadAll("D"), std::nullopt) << "as a missing file";
  EXPECT_FALSE(files.HasEntry("nirgends"));
  EXPECT_TRUE(this->FailsNaming([&] { this->WriteFile("D", "neu"); }, "D"));
  EXPECT_FALSE(files.HasEntry("nirgends")) << "not created through the link";

  ASSERT_TRUE(this->MakeLink("X", "Y"));
  ASSERT_TRUE(this->MakeLink("Y", "X"));
  EXPECT_TRUE(files.HasEntry("X"));
  EXPECT_FALSE(files.CanRead("X"));
  // A circle is not a missing file, so ReadAll must throw for it and not return nullopt as it does
  // for D.
  EXPECT_FALSE(files.CanRead("X").noFile()) << "reading names the circle";
  EXPECT_TRUE(this->FailsNaming([&] { files.ReadAll("X"); }, "X"));
  EXPECT_TRUE(this->FailsNaming([&] { files.LinkTarget("X"); }, "X"));
  files.Remove("X");
  EXPECT_FALSE(files.HasEntry("X"));
}

TYPED_TEST(FileSystemContractTest, AFolderInTheWayOfAStateFileKeepsTheOldFiles) {
  const struct {
    const char* folderName;  // the state file that is a folder
    const char* oldFile;     // the other one, an old file
    const char* oldContents;
  } kCases[] = {{"SPIEL.SPI", "SPIEL.TUR", "altes Turnier"},
                {"SPIEL.TUR", "SPIEL.SPI", "alte Spieler"}};
  for (const auto& c : kCases) {
    // Each case needs an empty folder of its own, because the whole listing is compared at the
    // end.
    TypeParam made;
    FileSystem& files = made.files;
    files.MakeFolder(c.folderName);
    // A file inside makes the folder non-empty, so it cannot be cleared away with RemoveFolder to
    // make room for the state file.
    WriteAndClose(files.Create(std::string(c.folderName) + "/Inhalt", NewFileAccess::AsUmask()),
                  "");
    WriteAndClose(files.Create(c.oldFile, NewFileAccess::AsUmask()), c.oldContents);
    // The Transaction ends inside the action, so whatever its destructor does has happened before
    // the files are checked.
    const std::string message = this->FatalMessage([&] {
      Transaction transaction(files, "SPIEL");
      transaction.Stage("SPIEL.SPI", "neue Spieler");
      transaction.Stage("SPIEL.TUR", "neues Turnier");
      transaction.Commit();
    });
    // Only the opening quote is matched, unlike in FailsNaming, so a message about a longer name
    // that begins with the folder's passes too.
    EXPECT_NE(message.find("\"" + std::string(c.folderName)), std::string::npos)
        << c.folderName << ": " << message;
    EXPECT_EQ(files.ReadAll(c.oldFile), c.oldContents) << c.folderName;
    // Nothing but the two original entries may remain: a staged or set-aside file left by the
    // failed save would show up here.
    const std::vector<std::string> names = files.ListFolder(kEveryEntry);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{c.folderName, c.oldFile}))
        << c.folderName;
  }
}

// A file system that stops dead at a chosen rename, as a run killed there.
class StoppingAtRename : public FileSystem {
 public:
  // Holds a reference only: the wrapped file system must outlive this object, and the test goes on
  // using it directly after the simulated kill.
  StoppingAtRename(FileSystem& files, int stopAt) : files_(files), stopAt_(stopAt) {}
  int renames() const { return renames_; }

  void Rename(const std::string& from, const std::string& to) override {
    // The count rises with each call, so exactly one call throws, before it touches a file. With
    // stopAt 2 the renames 0 and 1 are carried out and the third one throws.
    if (renames_++ == stopAt_) throw SimulatedCrash{};
    files_.Rename(from, to);
  }
  // The other operations are passed on unchanged and not counted, so what the save did before the
  // chosen rename stays in the wrapped file system.
  Readability CanRead(const std::string& name) override { return files_.CanRead(name); }
  std::optional<std::string> ReadAll(const std::string& name) override {
    return files_.ReadAll(name);
  }
  bool HasEntry(const std::string& name) override { return files_.HasEntry(name); }
  std::optional<std::string> LinkTarget(const std::string& name) override {
    return files_.LinkTarget(name);
  }
  std::string CanonicalPath(const std::string& name) override { return files_.CanonicalPath(name); }
  std::optional<EntryOwnership> Ownership(const std::string& name) override {
    return files_.Ownership(name);
  }
  unsigned NewFilePermissions() override { return files_.NewFilePermissions(); }
  std::optional<std::string> ChangeObstacle(const std::string& name) override {
    return files_.ChangeObstacle(name);
  }
  void MakeFolder(const std::string& name) override { files_.MakeFolder(name); }
  void RemoveFolder(const std::string& name) override { files_.RemoveFolder(name); }
  void Remove(const std::string& name) override { files_.Remove(name); }
  std::unique_ptr<WritableFile> Create(const std::string& name,
                                       const NewFileAccess& access) override {
    return files_.Create(name, access);
  }
  void SyncFolderOf(const std::string& path) override { files_.SyncFolderOf(path); }
  std::unique_ptr<FileLock> TryLock(const std::string& name,
                                    const std::optional<std::string>& groupModel) override {
    return files_.TryLock(name, groupModel);
  }
  std::vector<std::string> ListFolderIn(const std::string& folder) override {
    return files_.ListFolderIn(folder);
  }
  std::vector<std::string> ListFolder(std::string_view stemKey) override {
    return files_.ListFolder(stemKey);
  }

 private:
  FileSystem& files_;
  int stopAt_;
  int renames_ = 0;
};

// A run killed at any rename of its save leaves, once the next start has finished the change,
// all files as they were before or all as the run wrote them.
TYPED_TEST(FileSystemContractTest, ASaveBrokenOffAtAnyRenameIsFinishedByTheNextStart) {
  using Files = std::map<std::string, std::string>;
  const Files before = {{"SPIEL.SPI", "alte Spieler"},
                        {"SPIEL.TUR", "altes Turnier"},
                        {"SPIEL.AUS", "alter Bericht"}};
  const Files after = {{"SPIEL.SPI", "neue Spieler"},
                       {"SPIEL.TUR", "neues Turnier"},
                       {"SPIEL.AUS", "neuer Bericht"},
                       {"SPIEL.HTM", "neue Seite"}};
  // The loop needs no fixed number of renames: it goes on until a save gets through without
  // reaching the chosen one.
  for (int stop = 0;; ++stop) {
    TypeParam made;
    for (const auto& [name, contents] : before) {
      WriteAndClose(made.files.Create(name, NewFileAccess::AsUmask()), contents);
    }
    StoppingAtRename killed(made.files, stop);
    bool stopped = false;
    // Only the simulated kill is caught. A FatalError from the save would leave the test as a
    // failure and not pass for a kill.
    try {
      Transaction transaction(killed, "SPIEL");
      for (const auto& [name, contents] : after) transaction.Stage(name, contents);
      transaction.Commit();
    } catch (const SimulatedCrash&) {
      stopped = true;
    }
    // Recovery also runs after the save that was not stopped, where it must leave the new files as
    // they are.
    RecoverInterruptedChange(made.files, "SPIEL");
    Files found;
    // Goes through the names of `after`, which include SPIEL.HTM. A missing file is left out of
    // `found`, so `found` equals `before` only if no new page was left behind.
    for (const auto& [name, contents] : after) {
      if (std::optional<std::string> read = made.files.ReadAll(name)) found[name] = *read;
    }
    // A mixture, such as new players beside the old tournament, equals neither map and fails.
    EXPECT_TRUE(found == before || found == after) << "stopped at rename " << stop;
    EXPECT_FALSE(made.files.HasEntry("SPIEL.JRN")) << "stopped at rename " << stop;
    if (!stopped) {
      EXPECT_EQ(found, after);
      // Renames count from 0, so a save with 5 of them is stopped in rounds 0 to 4 and gets
      // through in round 5. `stop` is then the number of renames in a whole save, and fewer than 5
      // would mean that the loop had tested too little.
      EXPECT_GT(stop, 4) << "a save renames every file";
      break;
    }
  }
}

}  // namespace
}  // namespace wibo::testing
