// What a change of the game's files requires before its journal is written, and which journals
// and staged files a start follows: in memory, where another user's files and a folder that may
// not be changed are marks on the entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/cp437.h"
#include "base/run_end.h"
#include "state/previous_generation.h"
#include "state/recovery.h"
#include "state/transaction.h"
#include "support/fatal_message.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

using Files = std::map<std::string, std::string>;

// The state most tests start from and, where a refused or recovered run must leave no trace, the
// state they compare with. Neither file has an entry in `owners` or `permissions`, so the tests
// that need one set it themselves.
const Files kOld = {{"SPIEL.SPI", "alte Spieler"}, {"SPIEL.TUR", "altes Turnier"}};

// Searches the operations recorded so far. The journal goes from "SPIEL.JRN.neu" to "SPIEL.JRN" by
// a rename, so a run without any rename stopped before its journal was in place, and before any
// game file was replaced.
bool Renamed(const MemoryFileSystem& files) {
  return std::any_of(files.operations.begin(), files.operations.end(),
                     [](const auto& operation) { return operation.operation == "rename"; });
}

// A save of both state files, under the requirements that `require` sets.
void Save(MemoryFileSystem& files, const std::function<void(Transaction&)>& require) {
  Transaction transaction(files, "SPIEL");
  // Runs on the open transaction before the two state files are staged. A caller may therefore
  // also use it to stage a further file, which then belongs to the same commit.
  require(transaction);
  transaction.Stage("SPIEL.SPI", "neue Spieler");
  transaction.Stage("SPIEL.TUR", "neues Turnier");
  transaction.Commit();
}

// Each case takes the lock on an intact game, lets `prepare` alter the folder as another run
// might, and then saves under `require`. The save must end in the fatal message without a rename
// and without a staged file left over. The case of the new game's file needs no preparation, as
// `kOld` already holds "SPIEL.TUR".
TEST(ChangeChecksTest, ACommitWhoseRequirementFailsChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&, std::unique_ptr<FileLock>&)> prepare;
    std::function<void(Transaction&, FileLock&)> require;
    const char* message;
  } cases[] = {
      {"the lock file replaced",
       [](MemoryFileSystem& files, std::unique_ptr<FileLock>&) {
         // The name still exists but now has another identity than the file `lock` was taken on,
         // so a check by name alone would pass here.
         files.identities["SPIEL.LCK"] = ++files.lastIdentity;
       },
       [](Transaction& t, FileLock& lock) { t.RequireLock(lock); }, "Sperrdatei \"SPIEL.LCK\""},
      {"the player file changed by another run",
       [](MemoryFileSystem& files, std::unique_ptr<FileLock>&) {
         // Differs from the "alte Spieler" that the requirement names as the expected contents, so
         // the save would overwrite what the other run wrote.
         files.files["SPIEL.SPI"] = "Spieler eines anderen Laufs";
       },
       [](Transaction& t, FileLock&) { t.RequireUnchanged("SPIEL.SPI", "alte Spieler"); },
       "\"SPIEL.SPI\" ist nicht mehr die"},
      {"a new game's file made meanwhile", [](MemoryFileSystem&, std::unique_ptr<FileLock>&) {},
       [](Transaction& t, FileLock&) { t.RequireAbsent("SPIEL.TUR"); },
       "\"SPIEL.TUR\" gibt es inzwischen"},
      {"a file that may not be replaced",
       [](MemoryFileSystem& files, std::unique_ptr<FileLock>&) {
         // This case sets no requirement of its own: the refusal has to come from the transaction
         // itself, which must notice the obstacle before it renames anything.
         files.obstacles["SPIEL.TUR"] = "sie gehört einem anderen";
       },
       [](Transaction&, FileLock&) {}, "\"SPIEL.TUR\" kann nicht angelegt, umbenannt"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files = kOld;
    std::unique_ptr<FileLock> lock = files.TryLock("SPIEL.LCK", std::nullopt);
    const Files before = files.files;
    c.prepare(files, lock);
    // Taken after `prepare`, which may itself change contents, as the case of the changed player
    // file does. Comparing with `kOld` would blame the save for that change.
    const Files prepared = files.files;
    const std::string message =
        FatalMessage([&] { Save(files, [&](Transaction& t) { c.require(t, *lock); }); });
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    // Checked apart from the contents below, since a commit that renamed files and then put them
    // back would leave the same contents.
    EXPECT_FALSE(Renamed(files)) << c.name;
    EXPECT_EQ(files.files, prepared) << c.name << ": nothing staged is left either";
  }
}

// The counterpart of the test above: the same kinds of requirement, all met, must not stop the
// save. "SPIEL.HTM" is absent because `kOld` does not have it.
TEST(ChangeChecksTest, ACommitWhoseRequirementsHoldSaves) {
  MemoryFileSystem files;
  files.files = kOld;
  std::unique_ptr<FileLock> lock = files.TryLock("SPIEL.LCK", std::nullopt);
  Save(files, [&](Transaction& t) {
    t.RequireLock(*lock);
    t.RequireUnchanged("SPIEL.SPI", "alte Spieler");
    t.RequireAbsent("SPIEL.HTM");
  });
  EXPECT_EQ(files.Contents("SPIEL.SPI"), "neue Spieler");
}

// The save is stopped between journal and replacement because only then do the staged files and
// the journal exist side by side, so that their permissions can be read. The recovery afterwards
// shows that the permissions given to the staged files do not make the next start refuse them.
TEST(ChangeChecksTest, StagedFilesTakeTheAccessOfTheirFilesAndTheJournalIsPrivate) {
  MemoryFileSystem files;
  files.files = kOld;
  // Only the player file gets permissions of its own. The tournament file falls back on
  // `newFilePermissions`, so the two staged files are expected to differ: 0640 and 0664.
  files.permissions["SPIEL.SPI"] = 0640;
  files.newFilePermissions = 0664;
  // Stopped right after the journal is in place: what the next start would find.
  files.failWhen = [&](const std::string& operation, const std::string& name) {
    // The hook makes nothing fail, as it returns false each time. It only waits for the journal's
    // rename and sets the stop from the number of operations at that moment, so that the run
    // breaks off with the journal in place and the state files not yet replaced.
    if (operation == "rename" && name == "SPIEL.JRN.neu") files.stopAt = files.operations.size();
    return false;
  };
  EXPECT_THROW(Save(files, [](Transaction&) {}), SimulatedCrash);
  // Stop and hook are both cleared before the recovery, whose own operations on the same file
  // system would otherwise still be subject to them.
  files.stopAt.reset();
  files.failWhen = nullptr;
  EXPECT_EQ(files.PermissionsOf("SPIEL.SPI.neu"), 0640u);
  EXPECT_EQ(files.PermissionsOf("SPIEL.TUR.neu"), 0664u) << "as the file it replaces";
  // Private although new files here get 0664: the journal takes its permissions neither from the
  // game's files nor from the default.
  EXPECT_EQ(files.PermissionsOf("SPIEL.JRN"), 0600u);
  // The group may write the tournament file anyway, so its staged file is followed.
  EXPECT_EQ(RecoverInterruptedChange(files, "SPIEL"), InterruptedChange::kSaveFinished);
  EXPECT_EQ(files.Contents("SPIEL.TUR"), "neues Turnier");
}

// A save is broken off after its journal, then owner or permissions of one entry are altered. The
// journal is judged by itself: 0660 is already too much. A staged file is judged against the file
// it replaces: 0666 is refused here, while the test above has a 0664 staged file followed because
// its target is 0664 too.
TEST(ChangeChecksTest, AJournalOrStagedFileOthersCouldHavePlantedIsNotFollowed) {
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> plant;
    const char* message;
  } cases[] = {
      {"another user's journal", [](MemoryFileSystem& f) { f.owners["SPIEL.JRN"] = "mallory"; },
       "\"SPIEL.JRN\" gehört dem Benutzer \"mallory\""},
      {"a journal the group may write",
       [](MemoryFileSystem& f) { f.permissions["SPIEL.JRN"] = 0660; },
       "\"SPIEL.JRN\" darf auch von anderen"},
      {"another user's staged file",
       [](MemoryFileSystem& f) { f.owners["SPIEL.SPI.neu"] = "mallory"; },
       "\"SPIEL.SPI.neu\" gehört dem Benutzer \"mallory\""},
      {"a staged file everyone may write, of a file only its owner may",
       [](MemoryFileSystem& f) { f.permissions["SPIEL.SPI.neu"] = 0666; },
       "\"SPIEL.SPI.neu\" darf auch von anderen"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files = kOld;
    files.failWhen = [&](const std::string& operation, const std::string& name) {
      if (operation == "rename" && name == "SPIEL.JRN.neu") files.stopAt = files.operations.size();
      return false;
    };
    EXPECT_THROW(Save(files, [](Transaction&) {}), SimulatedCrash);
    files.stopAt.reset();
    files.failWhen = nullptr;
    // Changes only marks, never contents, and only after the crash, so journal and staged files
    // are otherwise just what an interrupted save leaves.
    c.plant(files);
    const Files before = files.files;
    const std::string message = FatalMessage([&] { RecoverInterruptedChange(files, "SPIEL"); });
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    // The refusal must come before the first step: neither is a staged file moved into place nor
    // the journal removed, so the game master can still look into what is there.
    EXPECT_EQ(files.files, before) << c.name;
  }
}

// An undo broken off after its journal, whose archive folder was then replaced by a link: the
// next start would remove the run's reports wherever the link leads.
TEST(ChangeChecksTest, AJournalsStepInTheArchiveIsNotDoneThroughALink) {
  MemoryFileSystem files;
  files.files = kOld;
  // The undo needs the copies of both state files to have a generation to go back to.
  for (const char* name : {"SPIEL.SPI.alt", "SPIEL.TUR.alt"}) files.files[name] = "vorher";
  files.files["SPIEL-Archiv/SPIEL-1.txt"] = "Bericht";
  files.failWhen = [&](const std::string& operation, const std::string& name) {
    if (operation == "rename" && name == "SPIEL.JRN.neu") files.stopAt = files.operations.size();
    return false;
  };
  // The report is handed over as a file to be removed with the undo. The crash leaves that removal
  // as a step in the journal, still to be done by the next start.
  EXPECT_THROW(RestorePreviousGeneration(files, "SPIEL", {"SPIEL-Archiv/SPIEL-1.txt"}),
               SimulatedCrash);
  files.stopAt.reset();
  files.failWhen = nullptr;
  // Set only after the crash, so the undo itself met an ordinary folder and only the recovery
  // meets the link.
  files.links["SPIEL-Archiv"] = "../anderswo";
  const Files before = files.files;
  EXPECT_NE(FatalMessage([&] {
              RecoverInterruptedChange(files, "SPIEL");
            }).find("Der Ordner \"SPIEL-Archiv\" ist eine Verknüpfung"),
            std::string::npos);
  // The report is still among the files, and so are the journal and the staged contents: the
  // recovery stops as a whole instead of leaving out the one step.
  EXPECT_EQ(files.files, before);
}

// There is no journal here, so the ".neu" files are mere leftovers of a save that never took
// effect. They are cleared away together or not at all, which requires looking at the owners of
// all of them before the first is removed.
TEST(ChangeChecksTest, OnlyTheUsersOwnLeftoversAreClearedAway) {
  MemoryFileSystem files;
  files.files = kOld;
  files.files["SPIEL.SPI.neu"] = "eigener Rest";
  files.files["SPIEL.TUR.neu"] = "fremder Rest";
  files.owners["SPIEL.TUR.neu"] = "mallory";
  const Files before = files.files;
  EXPECT_NE(FatalMessage([&] {
              RecoverInterruptedChange(files, "SPIEL");
            }).find("\"SPIEL.TUR.neu\" gehört dem Benutzer \"mallory\""),
            std::string::npos);
  EXPECT_EQ(files.files, before) << "not even the user's own leftover goes while one is foreign";
  // With the foreign mark gone both leftovers count as the user's own, and the same call now
  // removes them and leaves just the two state files.
  files.owners.clear();
  RecoverInterruptedChange(files, "SPIEL");
  EXPECT_EQ(files.files, kOld);
}

// The names are ones the game uses itself for copies, staged files, journal and lock. A page
// written through such a link would land in a file that the save also writes, renames or removes.
// Both the check at the start and the save must refuse it, as the link may appear between the two.
TEST(ChangeChecksTest, AGameFileLinkedToOneOfTheGamesOwnNamesIsRefused) {
  for (const char* own : {"SPIEL.HTM.alt", "SPIEL.SPI.neu", "SPIEL.JRN", "SPIEL.LCK"}) {
    MemoryFileSystem files;
    files.files = kOld;
    // The link's target exists, so the refusal is not owed to a link that leads nowhere.
    files.files[own] = "eigene Datei";
    files.links["SPIEL.HTM"] = own;
    const Files before = files.files;
    EXPECT_NE(FatalMessage([&] { RefuseUnsavableGame(files, "SPIEL"); }).find("Verknüpfung"),
              std::string::npos)
        << own;
    EXPECT_THROW(Save(files, [](Transaction& t) { t.Stage("SPIEL.HTM", "neue Seite"); }),
                 FatalError)
        << own;
    EXPECT_EQ(files.files, before) << own;
  }
}

// What another user put in the folder, while the game master's run went on: a link in place of
// a game's file would send the new contents into a file of the master's; a staged file or journal
// in the way is his, neither used nor removed. The link "SPIEL.HTM" of the master's own stays
// followed.
TEST(ChangeChecksTest, AnEntryAnotherUserCouldHavePlantedIsRefusedAndLeftAsItIs) {
  // Builds a `change` for the table below: a save that stages `name` besides the two state files.
  // Both lambdas capture `name` by value, because the outer one has returned by the time the save
  // runs.
  const auto saveWith = [](const char* name) {
    return [name](MemoryFileSystem& files) {
      Save(files, [name](Transaction& t) { t.Stage(name, "neu"); });
    };
  };
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> plant;
    std::function<void(MemoryFileSystem&)> change;
    const char* message;
  } cases[] = {
      {"a link as the moves file",
       [](MemoryFileSystem& f) {
         f.links["SPIEL.ZUG"] = "privat";
         f.owners["SPIEL.ZUG"] = "mallory";
       },
       saveWith("SPIEL.ZUG"), "\"SPIEL.ZUG\" ist eine Verknüpfung des Benutzers \"mallory\""},
      {"a link as a report, seen at the start",
       [](MemoryFileSystem& f) {
         f.links["SPIEL.AUS"] = "privat";
         f.owners["SPIEL.AUS"] = "mallory";
       },
       [](MemoryFileSystem& f) { RefuseUnsavableGame(f, "SPIEL"); },
       "\"SPIEL.AUS\" ist eine Verknüpfung des Benutzers \"mallory\""},
      {"a link as a report, at the start's clearing up of leftovers",
       [](MemoryFileSystem& f) {
         // If the link were followed, the staged file of "SPIEL.AUS" would be called "privat.neu",
         // and clearing up would delete this file of the master's. The comparison of the contents
         // at the end shows that it survives.
         f.files["privat.neu"] = "eigene Datei";
         f.links["SPIEL.AUS"] = "privat";
         f.owners["SPIEL.AUS"] = "mallory";
       },
       [](MemoryFileSystem& f) { RecoverInterruptedChange(f, "SPIEL"); },
       "\"SPIEL.AUS\" ist eine Verknüpfung des Benutzers \"mallory\""},
      {"a link as a state file, at an undo",
       [](MemoryFileSystem& f) {
         f.files["SPIEL.SPI.alt"] = "vorige Spieler";
         f.files["SPIEL.TUR.alt"] = "voriges Turnier";
         // The real file has to go first, so that the name stands for the link alone and the undo
         // would restore the old tournament into "privat".
         f.files.erase("SPIEL.TUR");
         f.links["SPIEL.TUR"] = "privat";
         f.owners["SPIEL.TUR"] = "mallory";
       },
       [](MemoryFileSystem& f) { RestorePreviousGeneration(f, "SPIEL"); },
       "\"SPIEL.TUR\" ist eine Verknüpfung des Benutzers \"mallory\""},
      {"a staged file",
       [](MemoryFileSystem& f) {
         // Lies where each save puts the new tournament file, so staging must neither overwrite it
         // nor, when the save gives up, remove it as if it were its own.
         f.files["SPIEL.TUR.neu"] = "fremd";
         f.owners["SPIEL.TUR.neu"] = "mallory";
       },
       saveWith("SPIEL.AUS"), "\"SPIEL.TUR.neu\" gehört dem Benutzer \"mallory\""},
      {"a staged journal",
       [](MemoryFileSystem& f) {
         f.files["SPIEL.JRN.neu"] = "fremd";
         f.owners["SPIEL.JRN.neu"] = "mallory";
       },
       saveWith("SPIEL.AUS"), "\"SPIEL.JRN.neu\" gehört dem Benutzer \"mallory\""},
      {"the copy of old contents beside the master's link",
       [](MemoryFileSystem& f) {
         // The page itself is reached through the master's link, but the copy of its old contents
         // is made beside the link, under the game's own name, and so can meet a foreign entry
         // there.
         f.files["SPIEL.HTM.alt.neu"] = "fremd";
         f.owners["SPIEL.HTM.alt.neu"] = "mallory";
       },
       saveWith("SPIEL.HTM"), "\"SPIEL.HTM.alt.neu\" gehört dem Benutzer \"mallory\""},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files = kOld;
    files.files["privat"] = "geheim";
    files.files["../web/seite.htm"] = "alte Seite";
    // This link has no entry in `owners` and counts as the master's own. It is present in every
    // case, so the messages also show that the planted entry is what stops the run.
    files.links["SPIEL.HTM"] = "../web/seite.htm";
    c.plant(files);
    const Files before = files.files;
    // Links are kept apart from contents, so a planted link that was removed or replaced would not
    // show in `files` alone.
    const auto links = files.links;
    const std::string message = FatalMessage([&] { c.change(files); });
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    EXPECT_NE(message.find("Es wurde nichts geändert."), std::string::npos) << c.name;
    EXPECT_FALSE(Renamed(files)) << c.name;
    EXPECT_EQ(files.files, before) << c.name << ": nothing staged is left, nothing planted gone";
    EXPECT_EQ(files.links, links) << c.name;
  }

  // Without the planted entries the master's own link is followed as before.
  MemoryFileSystem files;
  files.files = kOld;
  files.files["../web/seite.htm"] = "alte Seite";
  files.links["SPIEL.HTM"] = "../web/seite.htm";
  saveWith("SPIEL.HTM")(files);
  // The new page arrives in the link's target outside the folder, so the link was followed and not
  // replaced by a file.
  EXPECT_EQ(files.Contents("../web/seite.htm"), "neu");
}

}  // namespace
}  // namespace wibo::testing
