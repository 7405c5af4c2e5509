// The game's files stay the game master's, run by the real program: planted files are not
// followed, a change that could not complete is refused before it starts, a run that lost its
// lock saves nothing, and the files keep their access.

// Planted files: journals, staged files, links in place of the game's files, the lock, an archive
// folder replaced by a link. The undo leaves archive entries it cannot read; a game set up twice
// saves nothing. The cases with other users run the program through setpriv and need root; they
// skip otherwise.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/cp437.h"
#include "e2e/wibo_process.h"
#include "state/journal.h"
#include "support/cp437_of.h"
#include "support/joined_lines.h"
#include "support/pty_process.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

// Two users and a group that exist nowhere else: the system needs no names for them.
constexpr unsigned kMaster = 47101;
constexpr unsigned kIntruder = 47102;
constexpr unsigned kLeague = 47150;

// A new game "Spiel": the game master's name and the first tournament's.
Keys NewGameKeys() { return Keys().Line("Spiel").Yes().Line("Jörg").Line("Erstes").Return(); }

// One run of "Spiel" with no players: deadline, no newcomer, the two screens, the next name.
Keys RunKeys() {
  return Keys().Line("Spiel").Line("1.2.2027").No().Return().Return().Line("Zweites").Return();
}

// Every entry of the folder: its bytes (or where a link leads), owner and permissions. The lock
// file is left out: taking the lock gives it the group's access.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".LCK") continue;
    struct stat info;
    lstat(entry.path().c_str(), &info);
    const std::string access = " [" + std::to_string(info.st_uid) + ":" +
                               std::to_string(info.st_gid) + " " +
                               std::to_string(info.st_mode & 07777) + "]";
    const std::string name = entry.path().filename().string();
    entries[name] = fs::is_symlink(entry.symlink_status())
                        ? "-> " + fs::read_symlink(entry.path()).string()
                        : ReadBytes(entry.path()) + access;
  }
  return entries;
}

unsigned Permissions(const fs::path& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct stat Status(const fs::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info;
}

class GameIntegrityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    // Other users must reach the game's folder, and the scratch folder holds only the test's.
    fs::permissions(root_.path(), fs::perms(0755));
    game_ = root_.path() / "game";
    scratch_ = root_.path() / "scratch";
    fs::create_directory(game_);
    fs::create_directory(scratch_);
  }

  fs::path File(const std::string& name) const { return game_ / name; }

  ProcessResult Run(const Keys& keys, std::vector<std::string> asUser = {}) {
    RunOptions options;
    options.asUser = std::move(asUser);
    return RunWibo(game_, scratch_, keys, options);
  }

  // A game set up and evaluated once, so that every file of a generation and its copy is there.
  void MakeGame(const std::vector<std::string>& asUser = {}, unsigned owner = 0) {
    ASSERT_EQ(chown(game_.c_str(), owner, owner), 0);
    const ProcessResult setUp = Run(NewGameKeys(), asUser);
    ASSERT_EQ(setUp.exitCode, 0) << setUp.output;
    const ProcessResult run = Run(RunKeys(), asUser);
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }

  // A shared folder as /tmp is one: everyone may create files, only their owners move them.
  void MakeFolderSticky() {
    ASSERT_EQ(chown(game_.c_str(), 0, 0), 0);
    fs::permissions(game_, fs::perms(01777));
  }

  void Plant(const std::string& name, const std::string& bytes, unsigned owner,
             unsigned permissions = 0644) {
    WriteBytes(File(name), bytes);
    ASSERT_EQ(chown(File(name).c_str(), owner, owner), 0);
    fs::permissions(File(name), fs::perms(permissions));
  }

  void GiveGameTo(unsigned owner, unsigned group) {
    for (const auto& entry : fs::directory_iterator(game_)) {
      ASSERT_EQ(lchown(entry.path().c_str(), owner, group), 0);
    }
  }

  TempFolder root_{"wibo_integrity"};
  fs::path game_;
  fs::path scratch_;
};

#define SKIP_UNLESS_OTHER_USERS()                                                 \
  if (!CanRunAsOtherUsers()) GTEST_SKIP() << "other users need root and setpriv"; \
  static_assert(true)

// A journal planted by another user in a folder that everyone may write: following it would
// remove every file of the game (its steps put back copies that do not exist).
TEST_F(GameIntegrityTest, AJournalOfAnotherUserIsRefusedAndNothingChanges) {
  SKIP_UNLESS_OTHER_USERS();
  MakeGame(AsUser(kMaster, kMaster), kMaster);
  MakeFolderSticky();
  Journal planted;
  planted.baseName = "Spiel";
  for (const char* extension : {".SPI", ".TUR", ".AUS", ".HTM", ".txt"}) {
    JournalStep step;
    step.kind = JournalStep::Kind::kRestore;
    step.target = std::string("Spiel") + extension;
    step.backup = step.target + ".alt";
    planted.steps.push_back(step);
  }
  Plant("Spiel.JRN", FormatJournal(planted), kIntruder);
  const auto before = Snapshot(game_);

  const ProcessResult run = Run(RunKeys(), AsUser(kMaster, kMaster));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("\"Spiel.JRN\" gehört dem Benutzer \"" + std::to_string(kIntruder)),
            std::string::npos)
      << run.output;
  EXPECT_EQ(Snapshot(game_), before);
}

// The game master's own journal (a save broken off after it) that names a staged file which
// another user put in its place: the player file would become his contents, owned by him.
TEST_F(GameIntegrityTest, AStagedFileOfAnotherUserIsRefusedAndNothingChanges) {
  SKIP_UNLESS_OTHER_USERS();
  MakeGame(AsUser(kMaster, kMaster), kMaster);
  MakeFolderSticky();
  const std::string foreign = "fremde Spieler\r\n";
  Journal journal;
  journal.baseName = "Spiel";
  JournalStep step;
  step.target = "Spiel.SPI";
  step.staged = "Spiel.SPI.neu";
  step.backup = "Spiel.SPI.alt";
  step.hadOld = true;
  step.size = foreign.size();
  step.checksum = ContentChecksum(foreign);
  journal.steps.push_back(step);
  Plant("Spiel.JRN", FormatJournal(journal), kMaster, 0600);
  Plant("Spiel.SPI.neu", foreign, kIntruder);
  const auto before = Snapshot(game_);

  const ProcessResult run = Run(RunKeys(), AsUser(kMaster, kMaster));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("\"Spiel.SPI.neu\" gehört dem Benutzer"), std::string::npos)
      << run.output;
  EXPECT_EQ(Snapshot(game_), before);
}

// Without a journal a staged file is a leftover: the user's own are cleared away, another
// user's stay for him.
TEST_F(GameIntegrityTest, AnotherUsersLeftoverIsNeitherUsedNorRemoved) {
  SKIP_UNLESS_OTHER_USERS();
  MakeGame(AsUser(kMaster, kMaster), kMaster);
  MakeFolderSticky();
  Plant("Spiel.TUR.neu", "irgendwas\r\n", kIntruder);
  const auto before = Snapshot(game_);

  const ProcessResult run = Run(RunKeys(), AsUser(kMaster, kMaster));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("\"Spiel.TUR.neu\" gehört dem Benutzer"), std::string::npos);
  EXPECT_EQ(Snapshot(game_), before);
}

// Files of two owners in a sticky folder: the commit could rename only its own, so it would stop
// half-way. The start says so before the evaluation, and nothing changes.
TEST_F(GameIntegrityTest, ACommitThatCouldNotRenameEveryFileIsRefusedBeforeItStarts) {
  SKIP_UNLESS_OTHER_USERS();
  MakeGame(AsUser(kMaster, kMaster), kMaster);
  MakeFolderSticky();
  ASSERT_EQ(chown(File("Spiel.HTM").c_str(), kIntruder, kIntruder), 0);
  const auto before = Snapshot(game_);

  const ProcessResult run = Run(RunKeys(), AsUser(kMaster, kMaster));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(JoinedLines(run.output)
                .find(Cp437ToUtf8(Cp437("\"Spiel.HTM\" kann nicht angelegt, umbenannt oder "
                                        "ersetzt werden (sie gehört dem Benutzer"))
                          .bytes()),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("ZAT"), std::string::npos) << "refused before the deadline question";
  EXPECT_EQ(Snapshot(game_), before);
}

// A folder the game master may not change (its owner took the write permission away): the
// first rename of the commit would fail, so the run stops at its start.
TEST_F(GameIntegrityTest, AFolderThatMayNotBeChangedIsRefusedBeforeTheEvaluation) {
  SKIP_UNLESS_OTHER_USERS();
  MakeGame(AsUser(kMaster, kMaster), kMaster);
  fs::permissions(game_, fs::perms(0555));
  const auto before = Snapshot(game_);

  const ProcessResult run = Run(RunKeys(), AsUser(kMaster, kMaster));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(Cp437ToUtf8(Cp437("der Ordner darf nicht geändert werden")).bytes()),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("ZAT"), std::string::npos) << "refused before the deadline question";
  EXPECT_EQ(Snapshot(game_), before);
}

// Another user's entry in place of one of the game's files, in a sticky folder or in the folder
// the league's game masters share: a link there would send the moves file, a report or the
// previous generation into the master's private file; a lock file there is his to hold. Every
// command that writes refuses it before anything changes, naming it and its owner.
TEST_F(GameIntegrityTest, AnEntryAnotherUserCouldHavePlantedIsRefusedWithItsOwner) {
  SKIP_UNLESS_OTHER_USERS();
  const fs::path home = root_.path() / "home";
  const fs::path secret = home / "geheim.txt";
  const fs::path moves = scratch_ / "zug.txt";
  WriteBytes(moves, "ZAT: 1.2.2027\r\nNächstes Turnier: Zweites\r\n");
  struct Case {
    const char* name;
    bool sticky;
    const char* planted;
    bool link;
    std::vector<std::string> arguments;
    Keys keys;
    const char* message;
  } cases[] = {
      {"a moves run, the moves file a link in a sticky folder",
       true,
       "Spiel.ZUG",
       true,
       {"Spiel", "--moves", moves.string()},
       Keys(),
       "ist eine Verknüpfung des Benutzers"},
      {"a run, its HTML report a link in the league's folder",
       false,
       "Spiel.HTM",
       true,
       {},
       RunKeys(),
       "ist eine Verknüpfung des Benutzers"},
      {"an undo, a report a link in the league's folder",
       false,
       "Spiel.AUS",
       true,
       {"--undo", "Spiel"},
       Keys().Yes(),
       "ist eine Verknüpfung des Benutzers"},
      {"the settings' dialogue, the text report a link in the league's folder",
       false,
       "Spiel.txt",
       true,
       {"--settings", "Spiel"},
       Keys(),
       "ist eine Verknüpfung des Benutzers"},
      {"a run, the address file a link in the league's folder",
       false,
       "Spiel.ADR",
       true,
       {},
       RunKeys(),
       "ist eine Verknüpfung des Benutzers"},
      {"a run, the lock file another's in a sticky folder",
       true,
       "Spiel.LCK",
       false,
       {},
       RunKeys(),
       "gehört dem Benutzer"},
  };
  for (const Case& c : cases) {
    fs::remove_all(game_);
    fs::remove_all(home);
    fs::create_directory(game_);
    fs::create_directory(home);
    WriteBytes(secret, "nur für mich\n");
    ASSERT_EQ(chown(home.c_str(), kMaster, kMaster), 0);
    ASSERT_EQ(chown(secret.c_str(), kMaster, kMaster), 0);
    fs::permissions(home, fs::perms(0700));
    fs::permissions(secret, fs::perms(0600));
    const std::vector<std::string> master = AsUser(kMaster, kMaster, {kLeague});
    MakeGame(master, kMaster);
    if (c.sticky) {
      MakeFolderSticky();
    } else {
      GiveGameTo(kMaster, kLeague);
      ASSERT_EQ(chown(game_.c_str(), 0, kLeague), 0);
      fs::permissions(game_, fs::perms(02775));
    }
    fs::remove(File(c.planted));
    if (c.link) {
      fs::create_symlink(secret, File(c.planted));
    } else {
      WriteBytes(File(c.planted), "");
    }
    ASSERT_EQ(lchown(File(c.planted).c_str(), kIntruder, kIntruder), 0);
    const auto before = Snapshot(game_);

    RunOptions options;
    options.arguments = c.arguments;
    options.asUser = master;
    const ProcessResult run = RunWibo(game_, scratch_, c.keys, options);
    EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.output;
    const std::string named = "\"" + std::string(c.planted) + "\" " + c.message + " \"" +
                              std::to_string(kIntruder) + "\"";
    EXPECT_NE(JoinedLines(run.output).find(named), std::string::npos) << c.name << "\n"
                                                                      << run.output;
    EXPECT_NE(run.output.find("Es wurde nichts geändert."), std::string::npos) << c.name;
    EXPECT_EQ(ReadBytes(secret), "nur für mich\n") << c.name;
    EXPECT_EQ(Snapshot(game_), before) << c.name;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(File(c.planted))) == c.link) << c.name;
  }
}

// An archive folder moved elsewhere and replaced by a link after the run: the undo would remove
// the run's reports wherever the link leads. It is refused, and nothing changes on either side.
TEST_F(GameIntegrityTest, AnUndoRefusesAnArchiveFolderThatIsALink) {
  MakeGame();
  const fs::path elsewhere = root_.path() / "anderswo";
  fs::rename(File("Spiel-Archiv"), elsewhere);
  fs::create_symlink(elsewhere, File("Spiel-Archiv"));
  const auto before = Snapshot(game_);
  const auto elsewhereBefore = Snapshot(elsewhere);
  ASSERT_FALSE(elsewhereBefore.empty());

  RunOptions undo;
  undo.arguments = {"--undo", "Spiel"};
  const ProcessResult run = RunWibo(game_, scratch_, Keys().Yes(), undo);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Der Ordner \"Spiel-Archiv\" ist eine Verknüpfung"), std::string::npos)
      << run.output;
  EXPECT_EQ(Snapshot(game_), before);
  EXPECT_EQ(Snapshot(elsewhere), elsewhereBefore);
}

// Entries of the archive that are no file: a run stores its reports beside them under the next
// free name, and its undo names them, leaves them and takes the run back all the same.
TEST_F(GameIntegrityTest, ArchiveEntriesThatAreNoFileStayAndTheUndoCompletes) {
  const ProcessResult setUp = Run(NewGameKeys());
  ASSERT_EQ(setUp.exitCode, 0) << setUp.output;
  const std::string tournament = ReadBytes(File("Spiel.TUR"));
  fs::create_directory(File("Spiel-Archiv"));
  ASSERT_EQ(mkfifo(File("Spiel-Archiv/Spiel-1.txt").c_str(), 0644), 0);
  fs::create_directory(File("Spiel-Archiv/Spiel-1-2.txt"));
  const ProcessResult run = Run(RunKeys());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(fs::is_regular_file(File("Spiel-Archiv/Spiel-1-3.txt")));

  RunOptions undo;
  undo.arguments = {"--undo", "Spiel"};
  const ProcessResult undone = RunWibo(game_, scratch_, Keys().Yes(), undo);
  EXPECT_EQ(undone.exitCode, 0) << undone.output;
  EXPECT_NE(undone.output.find(" \"Spiel-Archiv/Spiel-1.txt\": keine gewöhnliche Datei"),
            std::string::npos)
      << undone.output;
  EXPECT_NE(undone.output.find(" \"Spiel-Archiv/Spiel-1-2.txt\": keine gewöhnliche Datei"),
            std::string::npos)
      << undone.output;
  EXPECT_EQ(ReadBytes(File("Spiel.TUR")), tournament);
  EXPECT_FALSE(fs::exists(File("Spiel-Archiv/Spiel-1-3.txt")));
  EXPECT_FALSE(fs::exists(File("Spiel-Archiv/Spiel-1-3.HTM")));
  EXPECT_TRUE(fs::is_fifo(File("Spiel-Archiv/Spiel-1.txt")));
  EXPECT_TRUE(fs::is_directory(File("Spiel-Archiv/Spiel-1-2.txt")));
}

// A player file of mode 640 in the group of the league's game masters stays so after a run by
// one of them, and the lock file gives nobody outside the group any access.
TEST_F(GameIntegrityTest, TheFilesKeepTheirModeAndGroupAndTheLockIsTheGroupsOnly) {
  SKIP_UNLESS_OTHER_USERS();
  MakeGame(AsUser(kMaster, kMaster, {kLeague}), kMaster);
  fs::permissions(game_, fs::perms(02775));
  GiveGameTo(kMaster, kLeague);
  ASSERT_EQ(chown(game_.c_str(), 0, kLeague), 0);
  fs::permissions(File("Spiel.SPI"), fs::perms(0640));
  fs::permissions(File("Spiel.TUR"), fs::perms(0660));
  fs::remove(File("Spiel.LCK"));
  // The archive is made anew in the league's folder.
  fs::remove_all(File("Spiel-Archiv"));

  const ProcessResult run = Run(RunKeys(), AsUser(kMaster, kMaster, {kLeague}));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Permissions(File("Spiel.SPI")), 0640u);
  EXPECT_EQ(Status(File("Spiel.SPI")).st_gid, kLeague);
  EXPECT_EQ(Permissions(File("Spiel.TUR")), 0660u);
  EXPECT_EQ(Status(File("Spiel.TUR")).st_gid, kLeague);
  EXPECT_EQ(Permissions(File("Spiel.LCK")), 0640u) << "the player file's group bits, no others";
  EXPECT_EQ(Status(File("Spiel.LCK")).st_gid, kLeague);
  EXPECT_EQ(Permissions(File("Spiel-Archiv")), 02775u) << "the access of the game's folder";
  EXPECT_EQ(Status(File("Spiel-Archiv")).st_gid, kLeague);

  // A second game master of the league runs the next tournament with the lock of the first.
  const ProcessResult second =
      Run(Keys().Line("Spiel").Line("1.3.2027").No().Return().Return().Line("Drittes").Return(),
          AsUser(kIntruder, kIntruder, {kLeague}));
  EXPECT_EQ(second.exitCode, 0) << second.output;
  // And takes it back: the copies of the first master's files are the game's too.
  RunOptions undo;
  undo.arguments = {"--undo", "Spiel"};
  undo.asUser = AsUser(kIntruder, kIntruder, {kLeague});
  const ProcessResult undone = RunWibo(game_, scratch_, Keys().Yes(), undo);
  EXPECT_EQ(undone.exitCode, 0) << undone.output;
}

// A user who may not read the player file is told so; it is no missing file.
TEST_F(GameIntegrityTest, AStateFileThatCannotBeReadIsAFatalErrorNotAMissingFile) {
  SKIP_UNLESS_OTHER_USERS();
  MakeGame(AsUser(kMaster, kMaster), kMaster);
  fs::permissions(File("Spiel.SPI"), fs::perms(0));
  const auto before = Snapshot(game_);

  const ProcessResult run = Run(RunKeys(), AsUser(kMaster, kMaster));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("\"Spiel.SPI\" kann nicht gelesen werden: "), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("nicht gefunden"), std::string::npos) << run.output;
  EXPECT_EQ(Snapshot(game_), before);
}

// A game's file that leads to one of the game's own copies would make the copy the original.
TEST_F(GameIntegrityTest, AGameFileLinkedToItsOwnCopyIsRefusedBeforeAnythingChanges) {
  MakeGame();
  fs::remove(File("Spiel.HTM"));
  fs::create_symlink("Spiel.HTM.alt", File("Spiel.HTM"));
  const auto before = Snapshot(game_);

  const ProcessResult run = Run(RunKeys());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(Cp437ToUtf8(Cp437("\"Spiel.HTM\" ist eine Verknüpfung zu "
                                              "\"Spiel.HTM.alt\""))
                                .bytes()),
            std::string::npos)
      << run.output;
  EXPECT_EQ(Snapshot(game_), before);
}

// The state files deleted by mistake, their copies still there: no new game over them, the way
// back named.
TEST_F(GameIntegrityTest, LostStateFilesBesideTheirCopiesPointToTheUndo) {
  MakeGame();
  fs::remove(File("Spiel.SPI"));
  fs::remove(File("Spiel.TUR"));
  fs::remove(File("Spiel.LCK"));
  const auto before = Snapshot(game_);

  const ProcessResult run = Run(Keys().Line("Spiel").Yes().Line("Neu").Line("Neu").Return());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("wibo --undo Spiel"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Sollen beide Dateien"), std::string::npos) << run.output;
  EXPECT_EQ(Snapshot(game_), before);

  RunOptions undoOptions;
  undoOptions.arguments = {"--undo", "Spiel"};
  const ProcessResult undo = RunWibo(game_, scratch_, Keys().Yes(), undoOptions);
  EXPECT_EQ(undo.exitCode, 0) << undo.output;
  EXPECT_TRUE(fs::exists(File("Spiel.SPI")));
}

// A refused start writes nothing: no lock file either.
TEST_F(GameIntegrityTest, ARefusedStartLeavesNoLockFile) {
  MakeGame();
  fs::remove(File("Spiel.TUR"));
  fs::remove(File("Spiel.LCK"));
  const ProcessResult run = Run(Keys().Line("Spiel").Return());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(fs::exists(File("Spiel.LCK")));
}

// Run A waits at the deadline question when its lock file is cleaned away; run B then takes a
// new lock and evaluates the tournament. A's dice would replace B's, and its save would undo B's
// evaluation: A is refused as soon as it has rolled, before it shows a result.
TEST_F(GameIntegrityTest, ARunWhoseLockFileWasDeletedSavesNothing) {
  if (!PseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminal";
  MakeGame();
  PtyProcess first(WIBO_BINARY, game_);
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(first.WaitFor("Partiename: "));
  first.Type("Spiel\r");
  ASSERT_TRUE(first.WaitFor(" ZAT sein ? "));
  fs::remove(File("Spiel.LCK"));

  const ProcessResult second = Run(RunKeys());
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const auto afterSecond = Snapshot(game_);

  const std::size_t from = first.output().size();
  first.Type("1.2.2027\r");
  ASSERT_TRUE(first.WaitFor("Sperrdatei", from)) << first.output();
  const int status = first.WaitForEnd();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(Snapshot(game_), afterSecond);
}

// Two set-ups of one new game: B sets it up and evaluates its first tournament while A waits at
// the question; A's "J" must not replace B's game.
TEST_F(GameIntegrityTest, ANewGameIsNotSetUpOverOneMadeMeanwhile) {
  if (!PseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminal";
  PtyProcess first(WIBO_BINARY, game_);
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(first.WaitFor("Partiename: "));
  first.Type("Spiel\r");
  ASSERT_TRUE(first.WaitFor("initialisiert werden (J/N) ? "));

  MakeGame();
  const auto afterSecond = Snapshot(game_);

  const std::size_t from = first.output().size();
  first.Type("j");
  ASSERT_TRUE(first.WaitFor("inzwischen", from)) << first.output();
  const int status = first.WaitForEnd();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(Snapshot(game_), afterSecond);
}

}  // namespace
}  // namespace wibo::testing
