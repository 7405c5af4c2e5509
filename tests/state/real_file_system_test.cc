// The POSIX file system in a temporary folder: files, links, locks, syncs and failures.
#include "state/real_file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "state/game_folder.h"
#include "state/previous_generation.h"
#include "state/transaction.h"

namespace wibo::testing {
namespace {

// A fresh folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wibo_fs_XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the caller's own buffer, so it gets the writable
    // data() of a std::string. path_ has to be taken from that buffer after the call, when it
    // holds the name of the folder that was created.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    // A test may leave the folder at mode 0555, in which a user without special rights cannot
    // delete entries, so the owner's rights come back before remove_all. Both calls take an
    // error_code, so a failed clean-up does not throw out of the destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  // The slash binds tighter than +, so "text" + folder / "B" + "text" first builds the path and
  // then joins the strings.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Takes the direct entries alone, as bare names without the folder. The set makes comparisons
  // independent of the order in which the system lists them.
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
  explicit InFolder(const TempFolder& folder) : InFolder(folder.path()) {}
  // before_ is initialised before the body changes the folder, so it holds the old one. Declare an
  // InFolder after its TempFolder: it is then destroyed first, and the process has left the folder
  // before that is removed.
  explicit InFolder(const std::string& path) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~InFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

// Create refuses a name that exists, so this writes a new file and does not overwrite; a second
// call with the same name ends in a FatalError.
void WriteFile(FileSystem& files, const std::string& name, const std::string& contents) {
  std::unique_ptr<WritableFile> file = files.Create(name, NewFileAccess::AsUmask());
  file->Write(contents);
  file->Close();
}

// Replaces both files in one transaction. A FatalError from staging or committing passes through
// to the caller, which reads it with FatalMessage.
void Save(FileSystem& files, const TempFolder& folder) {
  Transaction transaction(files, folder / "SPIEL");
  transaction.Stage(folder / "SPIEL.SPI", "neue Spieler");
  transaction.Stage(folder / "SPIEL.TUR", "neues Turnier");
  transaction.Commit();
}

// Catches FatalError alone; an exception of another type escapes and fails the test. When nothing
// is thrown, the text returned matches no expected message, so a missing error shows up as a
// failed comparison.
std::string FatalMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "(kein Fehler)";
}

// The contract of every file system is checked in file_system_contract_test.cc; here what only
// the POSIX one does.

TEST(RealFileSystemTest, AFailureNamesTheSystemsReason) {
  TempFolder folder;
  RealFileSystem files;
  WriteFile(files, folder / "B", "alt");
  // The second write of the same name stops in Create with EEXIST. Below, the first Remove
  // succeeds and the second one finds nothing, which gives ENOENT.
  const std::string exists = FatalMessage([&] { WriteFile(files, folder / "B", "kurz"); });
  EXPECT_EQ(exists, "Fataler Fehler: Die Datei \"" + folder / "B" +
                        "\" kann nicht angelegt werden: " + std::strerror(EEXIST));
  files.Remove(folder / "B");
  const std::string missing = FatalMessage([&] { files.Remove(folder / "B"); });
  // Message literals are in CP437, where \x94 is the small o umlaut and \x81 the small u umlaut.
  // The reason comes from strerror, so the expectation follows the wording of the system's
  // library.
  EXPECT_EQ(missing, "Fataler Fehler: Die Datei \"" + folder / "B" +
                         "\" kann nicht gel\x94scht werden: " + std::strerror(ENOENT));
}

TEST(RealFileSystemTest, ListsTheFolderAsTheSystemSpellsItsNames) {
  TempFolder folder;
  InFolder in(folder);
  RealFileSystem files;
  WriteFile(files, "Liga.SPI", "");
  WriteFile(files, "M\xC3\xBCller.SPI", "");
  // The same name as the one before but for its ending, with the umlaut as the single CP437 byte
  // 81 instead of the UTF-8 pair C3 BC. The listing must hand back both spellings byte for byte.
  WriteFile(files, "M\x81ller.TUR", "");
  std::filesystem::create_directory("Ordner");
  const std::vector<std::string> names = files.ListFolder(kEveryEntry);
  // Compared as a set, as the order of the listing is not part of what is tested. The folder
  // "Ordner" is expected too: kEveryEntry is not limited to files.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            (std::set<std::string>{"Liga.SPI", "M\xC3\xBCller.SPI", "M\x81ller.TUR", "Ordner"}));
  // Messages show a name in CP437, however the system spells it.
  const std::string message = FatalMessage([&] { files.Remove("M\xC3\xBCller.AUS"); });
  EXPECT_NE(message.find("\"M\x81ller.AUS\""), std::string::npos) << message;
  // Under an ISO-8859-1 locale a name in its bytes reads as that locale spells it.
  RealFileSystem latin(TextEncoding::kLatin1);
  // FC is the small u umlaut in ISO-8859-1. The file does not exist, so Remove fails and its
  // message shows the name converted to the CP437 byte 81.
  const std::string latinMessage = FatalMessage([&] { latin.Remove("M\xFCller.AUS"); });
  EXPECT_NE(latinMessage.find("\"M\x81ller.AUS\""), std::string::npos) << latinMessage;
}

TEST(RealFileSystemTest, AFailedWriteIsAFatalErrorNamingTheFile) {
  // A file may not grow beyond two bytes, as on a disk that is full after them. Create never
  // opens an existing file such as /dev/full, so the limit stands in for a full disk.
  TempFolder folder;
  RealFileSystem files;
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // Copying the old limits keeps the hard limit and lowers the soft one alone, so the process may
  // raise it again afterwards without special rights.
  rlimit small = before;
  small.rlim_cur = 2;
  // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write fails with EFBIG instead, so this must come before the limit is set.
  void (*signalBefore)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // "Daten" has five bytes and the limit is two. The limit holds for the whole process, so the
  // message is only stored here and is checked once the old limit is back; test output going to a
  // file would run into it as well.
  const std::string message =
      FatalMessage([&] { WriteFile(files, folder / "SPIEL.SPI", "Daten"); });
  ::setrlimit(RLIMIT_FSIZE, &before);
  // Put back after the limit, the reverse of the order in which they were set, so the signal stays
  // ignored for as long as the small limit holds.
  std::signal(SIGXFSZ, signalBefore);
  EXPECT_EQ(message, "Fataler Fehler: Die Datei \"" + folder / "SPIEL.SPI" +
                         "\" kann nicht geschrieben werden: " + std::strerror(EFBIG));
}

TEST(RealFileSystemTest, AReadOnlyFolderKeepsTheOldFiles) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempFolder folder;
  RealFileSystem files;
  // Both files must exist before the chmod below: mode 0555 takes away the right to create, rename
  // or delete names in the folder, while files in it can still be read.
  WriteFile(files, folder / "SPIEL.SPI", "alte Spieler");
  WriteFile(files, folder / "SPIEL.TUR", "altes Turnier");
  ::chmod(folder.path().c_str(), 0555);
  const std::string message = FatalMessage([&] { Save(files, folder); });
  // The error names the new file beside SPIEL.SPI, so the save stops while creating that and the
  // old pair is still in place.
  EXPECT_NE(message.find("SPIEL.SPI.neu\" kann nicht angelegt werden"), std::string::npos)
      << message;
  EXPECT_EQ(files.ReadAll(folder / "SPIEL.SPI"), "alte Spieler");
  EXPECT_EQ(files.ReadAll(folder / "SPIEL.TUR"), "altes Turnier");
}

namespace fs = std::filesystem;

// symlink_status looks at the entry itself and does not follow it, so a link that leads nowhere
// still counts as a link, and a missing name gives false.
bool IsLink(const std::string& name) { return fs::is_symlink(fs::symlink_status(name)); }

TEST(RealFileSystemTest, SyncingTheFolderThatHoldsAPathSyncsThatFolder) {
  TempFolder folder;
  InFolder in(folder);
  RealFileSystem files;
  fs::create_directory("web");
  // There is no seite.htm in the folder: the part of the path before the last slash has to exist,
  // the file itself does not.
  EXPECT_NO_THROW(files.SyncFolderOf("web/seite.htm"));
  EXPECT_NO_THROW(files.SyncFolderOf(fs::canonical("web").string() + "/seite.htm"));
  EXPECT_NO_THROW(files.SyncFolderOf("SPIEL.HTM")) << "the current folder";
  // With the folder missing, the error quotes the folder part including its slash, not the file.
  const std::string message = FatalMessage([&] { files.SyncFolderOf("fehlt/seite.htm"); });
  EXPECT_NE(message.find("\"fehlt/\""), std::string::npos) << message;
}

TEST(RealFileSystemTest, ALinkLeadsToAnAbsolutePathRelativeToItsOwnFolder) {
  TempFolder folder;
  InFolder in(folder);
  RealFileSystem files;
  WriteFile(files, "ziel", "Inhalt");
  fs::create_directory("sub");
  // Five links for the cases below: L beside its target, M in a subfolder with a target that
  // climbs out of it, D leading to a missing name, and X and Y leading to each other.
  fs::create_symlink("ziel", "L");
  fs::create_symlink("../ziel", "sub/M");
  fs::create_symlink("nirgends", "D");
  fs::create_symlink("Y", "X");
  fs::create_symlink("X", "Y");
  // The temporary folder may itself be reached through links, so the expected paths start from the
  // canonical form, as the results do.
  const std::string here = fs::canonical(".").string();

  EXPECT_EQ(files.LinkTarget("L"), here + "/ziel");
  EXPECT_EQ(files.LinkTarget("sub/M"), here + "/ziel") << "relative to the link's folder";
  EXPECT_EQ(files.LinkTarget("D"), here + "/nirgends") << "where a new file would be";
  EXPECT_EQ(files.CanonicalPath("sub/../ziel"), here + "/ziel");
  // X leads to Y and Y back to X, so there is no end to reach, and the system's reason is ELOOP.
  EXPECT_NE(FatalMessage([&] { files.LinkTarget("X"); }).find(std::strerror(ELOOP)),
            std::string::npos);
  // Renaming replaces a link that leads nowhere, and what it would lead to stays missing.
  WriteFile(files, "neu", "neu");
  // A rename acts on the name D itself and not on what it leads to, so D becomes an ordinary file
  // and no file "nirgends" appears.
  files.Rename("neu", "D");
  EXPECT_FALSE(IsLink("D"));
  EXPECT_FALSE(fs::exists("nirgends"));
}

TEST(RealFileSystemTest, OnlyARegularFileLocksTheGame) {
  TempFolder folder;
  InFolder in(folder);
  RealFileSystem files;
  // Opening a FIFO for reading normally waits until a writer opens it. No writer ever comes here,
  // so both calls below must recognise the pipe and fail instead of hanging the test.
  ASSERT_EQ(::mkfifo("ANDERS.LCK", 0600), 0);
  EXPECT_EQ(FatalMessage([&] { files.TryLock("ANDERS.LCK", std::nullopt); }),
            "Fataler Fehler: Die Datei \"ANDERS.LCK\" ist keine gew\x94hnliche Datei und kann die "
            "Partie nicht sperren.");
  EXPECT_EQ(FatalMessage([&] { files.ReadAll("ANDERS.LCK"); }),
            "Fataler Fehler: Die Datei \"ANDERS.LCK\" ist eine Pipe (FIFO), keine gew\x94hnliche "
            "Datei.")
      << "read without waiting for a writer";
}

TEST(RealFileSystemTest, ASaveKeepsLinkedFilesLinksAndNeverFollowsAPlantedLink) {
  TempFolder folder;
  fs::create_directory(folder / "partie");
  fs::create_directory(folder / "web");
  {
    RealFileSystem files;
    WriteFile(files, folder / "web/seite.htm", "alte Seite");
    WriteFile(files, folder / "opfer", "fremde Datei");
  }
  // From here on bare names lie in "partie", and a link to "../web" or "../opfer" leads to the
  // folders and files beside it.
  InFolder in(folder / "partie");
  RealFileSystem files;
  WriteFile(files, "SPIEL.SPI", "alte Spieler");
  WriteFile(files, "SPIEL.TUR", "altes Turnier");
  // This link belongs to the game and must survive the save. The four after it stand at names that
  // the save needs for its own new and old copies.
  fs::create_symlink("../web/seite.htm", "SPIEL.HTM");
  fs::create_symlink("../opfer", "SPIEL.SPI.neu");
  fs::create_symlink("../opfer", "SPIEL.TUR.alt");
  fs::create_symlink("../opfer", "SPIEL.JRN.neu");
  // This one leads to a missing name: if it were followed while writing, a file "nirgends" would
  // appear in the outer folder.
  fs::create_symlink("../nirgends", "SPIEL.HTM.alt.neu");
  {
    Transaction transaction(files, "SPIEL");
    transaction.Stage("SPIEL.SPI", "neue Spieler");
    transaction.Stage("SPIEL.TUR", "neues Turnier");
    transaction.Stage("SPIEL.HTM", "neue Seite");
    transaction.Commit();
  }
  EXPECT_TRUE(IsLink("SPIEL.HTM"));
  EXPECT_EQ(fs::read_symlink("SPIEL.HTM"), "../web/seite.htm");
  // The new page arrives in the link's target, while the previous page is kept as a regular file
  // beside the link in the game's folder.
  EXPECT_EQ(files.ReadAll(folder / "web/seite.htm"), "neue Seite");
  EXPECT_FALSE(IsLink("SPIEL.HTM.alt"));
  EXPECT_EQ(files.ReadAll("SPIEL.HTM.alt"), "alte Seite");
  // This name was a link to "opfer" before the save. Now it holds the old tournament, and "opfer"
  // is unchanged, so the link was replaced and not written through.
  EXPECT_EQ(files.ReadAll("SPIEL.TUR.alt"), "altes Turnier");
  EXPECT_EQ(files.ReadAll(folder / "opfer"), "fremde Datei");
  EXPECT_FALSE(fs::exists(folder / "nirgends"));
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"partie", "web", "opfer"}));
  std::set<std::string> web;
  for (const auto& entry : fs::directory_iterator(folder / "web")) {
    web.insert(entry.path().filename().string());
  }
  // The page is replaced in "web", outside the game's folder, so that folder too must be free of
  // leftover working files.
  EXPECT_EQ(web, std::set<std::string>{"seite.htm"});

  // The undo goes the same way back: the old page returns through the link into "web", the link
  // stays, and the kept copy is used up.
  RestorePreviousGeneration(files, "SPIEL");
  EXPECT_TRUE(IsLink("SPIEL.HTM"));
  EXPECT_EQ(files.ReadAll(folder / "web/seite.htm"), "alte Seite");
  EXPECT_EQ(files.ReadAll("SPIEL.SPI"), "alte Spieler");
  EXPECT_FALSE(files.HasEntry("SPIEL.HTM.alt"));
}

// Every entry under `folder`: a link as where it leads, a file as its contents.
std::map<std::string, std::string> Entries(const TempFolder& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
    const std::string name = entry.path().lexically_relative(folder.path()).string();
    // Links are told apart first, by the status of the entry itself, so two names for one file
    // show up as a link and a file. Folders fall through both branches and are not recorded.
    if (fs::is_symlink(entry.symlink_status())) {
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(entry.symlink_status())) {
      RealFileSystem files;
      entries[name] = *files.ReadAll(entry.path().string());
    }
  }
  return entries;
}

TEST(RealFileSystemTest, TwoOfTheGamesFilesThatAreOneFileAreRefusedBeforeAnythingChanges) {
  struct Case {
    const char* what;
    const char* playerFile;  // as the folder spells it
    // Pairs of link name and target, the target relative to "partie", where the links are made. In
    // the last case "../web/../partie/../web/seite.htm" goes into web, back out, through partie
    // and out again, and ends at the same page.
    std::vector<std::pair<std::string, std::string>> links;
    // The two names as the message gives them, in the order of staging and in the program's
    // spelling: with "spiel.spi" on disk, the message still says SPIEL.SPI.
    const char* first;
    const char* second;
  } cases[] = {
      {"a report linked to the player file",
       "SPIEL.SPI",
       {{"SPIEL.AUS", "SPIEL.SPI"}},
       "SPIEL.SPI",
       "SPIEL.AUS"},
      {"by way of the folder's path",
       "SPIEL.SPI",
       {{"SPIEL.HTM", "../partie/SPIEL.SPI"}},
       "SPIEL.SPI",
       "SPIEL.HTM"},
      {"to the player file in the case it has on disk",
       "spiel.spi",
       {{"SPIEL.AUS", "spiel.spi"}},
       "SPIEL.SPI",
       "SPIEL.AUS"},
      {"two reports linked to one file, spelled two ways",
       "SPIEL.SPI",
       {{"SPIEL.AUS", "../web/seite.htm"}, {"SPIEL.HTM", "../web/../partie/../web/seite.htm"}},
       "SPIEL.AUS",
       "SPIEL.HTM"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    fs::create_directory(folder / "partie");
    fs::create_directory(folder / "web");
    InFolder in(folder / "partie");
    RealFileSystem system;
    WriteFile(system, c.playerFile, "alte Spieler");
    // The .alt files give the undo at the end of the loop a previous generation to restore, so its
    // refusal is not for want of one.
    WriteFile(system, std::string(c.playerFile) + ".alt", "vorige Spieler");
    WriteFile(system, "SPIEL.TUR", "altes Turnier");
    WriteFile(system, "SPIEL.TUR.alt", "voriges Turnier");
    WriteFile(system, "SPIEL.AUS.alt", "voriger Bericht");
    WriteFile(system, "SPIEL.HTM.alt", "vorige Seite");
    WriteFile(system, "../web/seite.htm", "alte Seite");
    for (const auto& [link, target] : c.links) fs::create_symlink(target, link);
    const std::map<std::string, std::string> before = Entries(folder);
    // Ends at the opening quote before the shared path, which differs with each temporary folder.
    // That is why the checks use rfind(expected, 0) == 0, a test for the beginning of the message.
    const std::string expected = std::string("Fataler Fehler: Die Dateien \"") + c.first +
                                 "\" und \"" + c.second + "\" f\x81hren zur selben Datei \"";

    // The transaction works through GameFolder and not directly on the system, since in the third
    // case SPIEL.SPI must be matched with the file "spiel.spi".
    GameFolder files(system, TextEncoding::kUtf8);
    EXPECT_EQ(FatalMessage([&] {
                Transaction transaction(files, "SPIEL");
                transaction.Stage("SPIEL.SPI", "neue Spieler");
                transaction.Stage("SPIEL.TUR", "neues Turnier");
                transaction.Stage("SPIEL.AUS", "neuer Bericht");
                transaction.Stage("SPIEL.HTM", "neue Seite");
                transaction.Commit();
              }).rfind(expected, 0),
              0u)
        << c.what;
    EXPECT_EQ(Entries(folder), before) << c.what;

    // Runs in the same folder as the refused save, and relies on the check above that nothing in
    // it has changed.
    EXPECT_EQ(FatalMessage([&] { RestorePreviousGeneration(files, "SPIEL"); }).rfind(expected, 0),
              0u)
        << c.what << " (undo)";
    EXPECT_EQ(Entries(folder), before) << c.what << " (undo)";
  }
}

}  // namespace
}  // namespace wibo::testing
