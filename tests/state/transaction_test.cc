// The transaction: all files old or all new at every crash and failure, the recovery, the undo.
#include "state/transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "base/run_end.h"
#include "state/journal.h"
#include "state/previous_generation.h"
#include "state/recovery.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

using Files = std::map<std::string, std::string>;

// The old and new contents differ for each name, so comparing whole maps exposes a mix: one new
// file among three old ones equals neither generation.
const Files kOld = {{"SPIEL.SPI", "alte Spieler"},
                    {"SPIEL.TUR", "altes Turnier"},
                    {"SPIEL.AUS", "alter Bericht"},
                    {"SPIEL.HTM", "alte Seite"}};
const Files kNew = {{"SPIEL.SPI", "neue Spieler"},
                    {"SPIEL.TUR", "neues Turnier"},
                    {"SPIEL.AUS", "neuer Bericht"},
                    {"SPIEL.HTM", "neue Seite"}};

// The four files and their ".alt" copies after a complete save over kOld.
Files Saved() {
  // The result holds eight entries and neither a ".neu" file nor a journal, so a comparison with
  // it also fails when a save or a recovery leaves its working files behind.
  Files files = kNew;
  for (const auto& [name, contents] : kOld) files[name + ".alt"] = contents;
  return files;
}

// The map hands the files over sorted by name: SPIEL.AUS, SPIEL.HTM, SPIEL.SPI, SPIEL.TUR. The
// test of the sync order relies on SPIEL.TUR being the last one staged.
void Save(MemoryFileSystem& files, const Files& contents = kNew) {
  Transaction transaction(files, "SPIEL");
  for (const auto& [name, bytes] : contents) transaction.Stage(name, bytes);
  transaction.Commit();
}

// Saves kNew; true when the save ends with a fatal error.
bool SaveReportsAFailure(MemoryFileSystem& files) {
  // Only FatalError counts as a report. The caller compares the files as well, because a reported
  // failure may still end with either generation once the next start has run.
  try {
    Save(files);
  } catch (const FatalError&) {
    return true;
  }
  return false;
}

// The files a start finds after `before` (plus whatever the broken-off change left) once it has
// recovered; a crash inside the recovery itself is followed by one more start.
Files AfterNextStart(MemoryFileSystem& files) {
  // The injected stop and failure are lifted first, so that this recovery runs undisturbed to its
  // end. Clearing failWhen also drops the callers' lambdas, which refer to their local counters.
  files.stopAt.reset();
  files.failWhen = nullptr;
  RecoverInterruptedChange(files, "SPIEL");
  return files.files;
}

TEST(TransactionTest, ReplacesAllFilesAndKeepsThePreviousGeneration) {
  MemoryFileSystem files;
  files.files = kOld;
  // A copy from an even earlier save is already there. It must give way to "alte Spieler", since
  // only one previous generation is kept.
  files.files["SPIEL.SPI.alt"] = "vorletzte Spieler";
  Save(files);
  EXPECT_EQ(files.files, Saved());
}

TEST(TransactionTest, AFileThatDidNotExistBeforeLeavesNoStaleBackup) {
  MemoryFileSystem files;
  // SPIEL.HTM has a copy but no current file. If the save kept that copy, a later undo would take
  // "uralte Seite" for the page of the generation just replaced.
  files.files = {{"SPIEL.SPI", "alte Spieler"}, {"SPIEL.HTM.alt", "uralte Seite"}};
  Save(files, {{"SPIEL.SPI", "neue Spieler"}, {"SPIEL.HTM", "neue Seite"}});
  // The parentheses around Files{...} are needed: without them the preprocessor would split the
  // macro's argument at the commas between the braces.
  EXPECT_EQ(files.files, (Files{{"SPIEL.SPI", "neue Spieler"},
                                {"SPIEL.SPI.alt", "alte Spieler"},
                                {"SPIEL.HTM", "neue Seite"}}));
}

TEST(TransactionTest, AnOldFileThatCannotBeReadIsAFatalErrorBeforeAnythingChanges) {
  MemoryFileSystem files;
  files.files = kOld;
  files.files["SPIEL.HTM.alt"] = "vorletzte Seite";
  files.unreadable = {"SPIEL.HTM"};
  // This snapshot contains the older copy SPIEL.HTM.alt and no ".neu" file, so the comparison
  // below also shows that nothing staged is left after the failure.
  const Files before = files.files;
  EXPECT_THROW(Save(files), FatalError);
  EXPECT_EQ(files.files, before) << "the old page is neither lost nor its copy removed";
}

TEST(TransactionTest, AnUncommittedTransactionLeavesNothingBehind) {
  MemoryFileSystem files;
  files.files = kOld;
  {
    // The inner block ends the transaction's life without Commit, so its destructor has to remove
    // the staged file before the comparison runs.
    Transaction transaction(files, "SPIEL");
    transaction.Stage("SPIEL.SPI", "neue Spieler");
  }
  EXPECT_EQ(files.files, kOld);
}

// Counts the operations of one complete save.
std::size_t OperationsOfASave() {
  // The crash and failure tests use this count as their loop bound. That works because the same
  // save over the same start performs the same operations each time; a save from another start
  // needs a count of its own.
  MemoryFileSystem files;
  files.files = kOld;
  Save(files);
  return files.operations.size();
}

TEST(TransactionTest, ACrashAtAnyOperationLeavesAllOldOrAllNew) {
  const std::size_t count = OperationsOfASave();
  // Guards the loop below: if the log stayed nearly empty, the test would pass after trying hardly
  // any crash.
  ASSERT_GT(count, 20u);
  // The bound is inclusive. Stops 0 to count - 1 break the save off; with stop equal to count it
  // gets through all its operations, so the uninterrupted save followed by a start is covered as
  // well.
  for (std::size_t stop = 0; stop <= count; ++stop) {
    MemoryFileSystem files;
    files.files = kOld;
    files.stopAt = stop;
    try {
      Save(files);
    } catch (const SimulatedCrash&) {
    }
    const Files after = AfterNextStart(files);
    // Either generation is accepted at every stop, because the test does not fix at which
    // operation the outcome turns from old to new. What it rules out is a mix or a leftover
    // working file.
    EXPECT_TRUE(after == kOld || after == Saved()) << "crash at operation " << stop;
  }
}

TEST(TransactionTest, ACrashDuringTheRecoveryIsRecoveredByTheNextStart) {
  const std::size_t count = OperationsOfASave();
  for (std::size_t stop = 0; stop < count; ++stop) {
    // Where a recovery needs fewer operations than recoveryStop allows, it simply finishes, and
    // the start after it must then leave the result as it is.
    for (std::size_t recoveryStop = 0; recoveryStop < 12; ++recoveryStop) {
      MemoryFileSystem files;
      files.files = kOld;
      files.stopAt = stop;
      try {
        Save(files);
      } catch (const SimulatedCrash&) {
      }
      // stopAt counts from the beginning of the file system's log, not from the recovery. If the
      // broken-off save logged 14 operations, a recoveryStop of 3 gives 17 and so lets the
      // recovery get three operations further.
      files.stopAt = files.operations.size() + recoveryStop;
      try {
        RecoverInterruptedChange(files, "SPIEL");
      } catch (const SimulatedCrash&) {
      }
      const Files after = AfterNextStart(files);
      EXPECT_TRUE(after == kOld || after == Saved())
          << "crash at operation " << stop << ", then at " << recoveryStop << " of the recovery";
    }
  }
}

TEST(TransactionTest, AFailingOperationNeverLeavesAMixOnceTheNextStartHasRun) {
  const std::size_t count = OperationsOfASave();
  for (std::size_t failing = 0; failing < count; ++failing) {
    MemoryFileSystem files;
    files.files = kOld;
    std::size_t seen = 0;
    // Exactly one operation fails. With failing at 3, the calls that see 0, 1 and 2 pass, the
    // fourth fails, and later ones pass again because the counter has moved on. The save can
    // therefore still clean up after the failure, and that cleanup is tested too.
    files.failWhen = [&](const std::string&, const std::string&) { return seen++ == failing; };
    const bool reported = SaveReportsAFailure(files);
    const Files after = AfterNextStart(files);
    // A reported failure does not mean that the old files are back: when it strikes after the
    // journal is in place, the next start may finish the save instead.
    if (reported) {
      EXPECT_TRUE(after == kOld || after == Saved()) << "failing operation " << failing;
    } else {
      // Only the tidying up after the change is complete may fail unreported.
      EXPECT_EQ(after, Saved()) << "failing operation " << failing;
      // With a count of 30, only the failures numbered 28 and 29 may go unreported. An earlier one
      // that the save swallowed would hide from the user that the change was not complete.
      EXPECT_GE(failing, count - 2) << "failing operation " << failing;
    }
  }
}

TEST(TransactionTest, FilesAreSyncedBeforeTheRenamesAndTheFolderAfterThem) {
  MemoryFileSystem files;
  files.files = kOld;
  Save(files);
  const auto& log = files.operations;
  // Finds the first matching entry. A missing one is recorded as a failure, and the log's size is
  // returned so that the remaining comparisons can still run.
  auto index = [&](const std::string& operation, const std::string& name) {
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i].operation == operation && log[i].name == name) return i;
    }
    ADD_FAILURE() << operation << " " << name << " not found";
    return log.size();
  };
  // Searches from `from` onwards, that entry included. When nothing matches it returns the log's
  // size, which is larger than any real index, so "sync before the journal" fails if there was no
  // such sync.
  auto next = [&](std::size_t from, const std::string& operation) {
    for (std::size_t i = from; i < log.size(); ++i) {
      if (log[i].operation == operation) return i;
    }
    return log.size();
  };
  // This rename is the turning point of a save. Before it there is no journal and a start discards
  // what was staged; after it a start can finish the change from the journal.
  const std::size_t journalInPlace = index("rename", "SPIEL.JRN.neu");
  // The staged files' names reach the disk before the journal that names them.
  EXPECT_LT(next(index("close", "SPIEL.JRN.neu"), "syncdir"), journalInPlace);
  // Each staged file must be closed before the journal that promises it appears, and may take its
  // final name only after the folder sync that follows the journal's rename. Otherwise a power
  // loss could keep a renamed file but lose the journal needed to complete the rest.
  for (const auto& [name, contents] : kNew) {
    EXPECT_LT(index("close", name + ".neu"), journalInPlace) << name;
    EXPECT_GT(index("rename", name + ".neu"), next(journalInPlace, "syncdir")) << name;
  }
  const std::size_t journalRemoved = index("remove", "SPIEL.JRN");
  // SPIEL.TUR is last in the sorted map, so its rename stands for the end of all four. The folder
  // must be synced after it and before the journal goes, or a power loss could undo a rename that
  // no journal remembers.
  EXPECT_LT(next(index("rename", "SPIEL.TUR.neu"), "syncdir"), journalRemoved);
  EXPECT_LT(journalRemoved, next(journalRemoved, "syncdir"));
}

TEST(TransactionTest, LeftoversOfAChangeThatNeverReachedItsJournalAreRemoved) {
  MemoryFileSystem files;
  files.files = kOld;
  files.files["SPIEL.SPI.neu"] = "halb";
  // A journal still under its ".neu" name does not count, whatever it holds. The recovery
  // therefore reports kNone and removes it together with the half-written player file.
  files.files["SPIEL.JRN.neu"] = "WIBO-Jour";
  EXPECT_EQ(RecoverInterruptedChange(files, "SPIEL"), InterruptedChange::kNone);
  EXPECT_EQ(files.files, kOld);
}

// The pages a run stages include those of players in neither player file (who left the game).
TEST(TransactionTest, StagedSeasonPagesOfAChangeThatNeverReachedItsJournalAreRemoved) {
  MemoryFileSystem files;
  files.files = kOld;
  files.MakeFolder("SPIEL-Archiv");
  // Two neighbours that must survive: a finished page whose name merely contains "-alt", and a
  // ".neu" file that is not one of the program's own pages. The cleanup thus cannot remove every
  // ".neu" file in the folder.
  const Files kept = {{"SPIEL-Archiv/spieler-alt.html", "alt"},
                      {"SPIEL-Archiv/notiz.html.neu", "fremd"}};
  files.files.insert(kept.begin(), kept.end());
  files.files["SPIEL-Archiv/index.html.neu"] = "neu";
  files.files["SPIEL-Archiv/spieler-alt.html.neu"] = "neu";
  EXPECT_EQ(RecoverInterruptedChange(files, "SPIEL"), InterruptedChange::kNone);
  Files expected = kOld;
  expected.insert(kept.begin(), kept.end());
  EXPECT_EQ(files.files, expected);
}

TEST(TransactionTest, ABadJournalIsRefusedAndNothingIsRenamed) {
  // A journal of a save broken off before its first rename, as the program writes it.
  Journal good;
  good.baseName = "SPIEL";
  for (const auto& [name, contents] : kNew) {
    // The step records the size and the checksum of the new contents, which is what lets the
    // recovery recognise a staged file that is no longer the one the save wrote.
    good.steps.push_back({JournalStep::Kind::kReplace, name, name + ".neu", name + ".alt", true,
                          contents.size(), ContentChecksum(contents), "", 0, 0});
  }
  // The state right after the journal was put in place: all old files untouched, all four new ones
  // staged, and no ".alt" copy made yet.
  Files staged = kOld;
  for (const auto& [name, contents] : kNew) staged[name + ".neu"] = contents;

  struct Case {
    const char* name;
    std::string journal;
    Files files;
  };
  Journal foreignGame = good;
  foreignGame.baseName = "ANDERS";
  Journal foreignFile = good;
  // The steps follow the sorted map, so steps[0] is the one for SPIEL.AUS. All its names are moved
  // to the parent folder together, which keeps them consistent with each other.
  foreignFile.steps[0].target = "../SPIEL.SPI";
  foreignFile.steps[0].staged = "../SPIEL.SPI.neu";
  foreignFile.steps[0].backup = "../SPIEL.SPI.alt";
  Files missingStaged = staged;
  missingStaged.erase("SPIEL.HTM.neu");
  Files changedStaged = staged;
  // The replaced contents are 15 bytes long while the journal records 13 for "neues Turnier", so
  // the size alone already contradicts it.
  changedStaged["SPIEL.TUR.neu"] = "anderes Turnier";
  const std::string text = FormatJournal(good);
  // The first four cases damage the journal and leave the staged files intact; the last two keep
  // the good journal and damage a staged file.
  const Case cases[] = {
      {"garbage", "Hallo\r\n", staged},
      {"cut short", text.substr(0, text.size() - 4), staged},
      {"another game", FormatJournal(foreignGame), staged},
      {"a file outside the game", FormatJournal(foreignFile), staged},
      {"a staged file missing", text, missingStaged},
      {"a staged file changed", text, changedStaged},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files = c.files;
    files.files["SPIEL.JRN"] = c.journal;
    const Files before = files.files;
    try {
      RecoverInterruptedChange(files, "SPIEL");
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find("\"SPIEL.JRN\""), std::string::npos)
          << c.name << ": " << error.what();
    }
    // The comparison includes SPIEL.JRN itself. A refused journal has to stay where it is, and so
    // do the staged files, because nothing else records the unfinished change.
    EXPECT_EQ(files.files, before) << c.name;
  }
  // The counter-check: the unaltered journal with its matching staged files is accepted and
  // finished. The refusals above are thus due to the alterations and not to the way the journal
  // was built here.
  MemoryFileSystem files;
  files.files = staged;
  files.files["SPIEL.JRN"] = text;
  EXPECT_EQ(RecoverInterruptedChange(files, "SPIEL"), InterruptedChange::kSaveFinished);
  EXPECT_EQ(files.files, Saved());
}

TEST(TransactionTest, RestoringThePreviousGenerationSurvivesACrash) {
  // The undisturbed undo comes first, for two purposes: it shows that the ".alt" copies are used
  // up, leaving exactly kOld, and it yields the number of operations for the crash loop.
  MemoryFileSystem probe;
  probe.files = Saved();
  RestorePreviousGeneration(probe, "SPIEL");
  EXPECT_EQ(probe.files, kOld);
  const std::size_t count = probe.operations.size();
  for (std::size_t stop = 0; stop <= count; ++stop) {
    MemoryFileSystem files;
    files.files = Saved();
    files.stopAt = stop;
    try {
      RestorePreviousGeneration(files, "SPIEL");
    } catch (const SimulatedCrash&) {
    }
    const Files after = AfterNextStart(files);
    EXPECT_TRUE(after == Saved() || after == kOld) << "crash at operation " << stop;
  }
}

TEST(TransactionTest, RestoringRemovesAReportThatThePreviousGenerationLacked) {
  MemoryFileSystem files;
  files.files = {{"SPIEL.SPI", "neue Spieler"},  {"SPIEL.SPI.alt", "alte Spieler"},
                 {"SPIEL.TUR", "neues Turnier"}, {"SPIEL.TUR.alt", "altes Turnier"},
                 {"SPIEL.AUS", "neuer Bericht"}, {"SPIEL.AUS.alt", "Ankündigung"},
                 {"SPIEL.HTM", "neue Seite"}};
  const PreviousGeneration generation = FindPreviousGeneration(files, "SPIEL");
  // The page has no copy, yet it is not listed as missing: a report without a copy means that the
  // generation before had none, so the undo deletes the current one. The copy of a state file, in
  // contrast, is required.
  EXPECT_TRUE(generation.missing.empty());
  RestorePreviousGeneration(files, "SPIEL");
  EXPECT_EQ(files.files, (Files{{"SPIEL.SPI", "alte Spieler"},
                                {"SPIEL.TUR", "altes Turnier"},
                                {"SPIEL.AUS", "Ankündigung"}}));
}

TEST(TransactionTest, RestoringWithoutTheCopyOfAStateFileChangesNothing) {
  MemoryFileSystem files;
  files.files = Saved();
  files.files.erase("SPIEL.SPI.alt");  // gone since the copies were looked for
  const Files before = files.files;
  try {
    RestorePreviousGeneration(files, "SPIEL");
    ADD_FAILURE() << "restored without the player file's copy";
  } catch (const FatalError& error) {
    // The literal is split after \x81 because a hex escape takes in every hex digit that follows,
    // and the "c" of "ckgeholt" is one. \x81 is the "ü" of CP437.
    EXPECT_STREQ(error.what(),
                 "Fataler Fehler: Die Datei \"SPIEL.SPI.alt\" fehlt; es wurde nichts "
                 "zur\x81"
                 "ckgeholt.");
  }
  EXPECT_EQ(files.files, before) << "the player file is kept";
}

// Links are followed only where the game's own file is one.

using Links = std::map<std::string, std::string>;

// kOld with the HTML report linked into a web folder outside the game's folder, and the text
// report linked to a file that does not exist yet.
const Links kLinks = {{"SPIEL.HTM", "../web/seite.htm"}, {"SPIEL.AUS", "../post/bericht.txt"}};

// Files and links are compared together, so a save that replaced a link by an ordinary file would
// fail even if the contents were right.
struct Game {
  Files files;
  Links links;
  bool operator==(const Game&) const = default;
};

Game LinkedOld() {
  Files files = kOld;
  // The two linked names leave the file map because they exist only as links. The old page's
  // contents sit at the link's target, and the report has none anywhere, as its target does not
  // exist yet.
  files.erase("SPIEL.HTM");
  files.erase("SPIEL.AUS");
  files["../web/seite.htm"] = "alte Seite";
  return {files, kLinks};
}

// After a complete save over LinkedOld: the links stay, their targets hold the new reports, and
// the old page is kept as a copy in the game's folder.
Game LinkedSaved() {
  // There is no SPIEL.AUS.alt, since nothing was there to copy before the save. An undo reads that
  // absence as "remove the report".
  return {{{"SPIEL.SPI", "neue Spieler"},
           {"SPIEL.SPI.alt", "alte Spieler"},
           {"SPIEL.TUR", "neues Turnier"},
           {"SPIEL.TUR.alt", "altes Turnier"},
           {"SPIEL.HTM.alt", "alte Seite"},
           {"../web/seite.htm", "neue Seite"},
           {"../post/bericht.txt", "neuer Bericht"}},
          kLinks};
}

MemoryFileSystem FilesOf(const Game& game) {
  MemoryFileSystem files;
  files.files = game.files;
  files.links = game.links;
  return files;
}

Game GameAfterNextStart(MemoryFileSystem& files) {
  // The returned map is ignored because it lacks the links; both maps are taken from the file
  // system after the recovery.
  AfterNextStart(files);
  return {files.files, files.links};
}

TEST(TransactionTest, ALinkedFileStaysALinkAndItsTargetGetsTheNewContents) {
  MemoryFileSystem files = FilesOf(LinkedOld());
  files.files["SPIEL.AUS.alt"] = "uralter Bericht";  // no backup of a file that was not there
  Save(files);
  EXPECT_EQ((Game{files.files, files.links}), LinkedSaved());
}

TEST(TransactionTest, AFolderThatALinkLeadsIntoIsSyncedAfterItsRenameAndBeforeTheJournalGoes) {
  MemoryFileSystem files = FilesOf(LinkedOld());
  Save(files);
  const auto& log = files.operations;
  // Searches backwards, since a folder may be synced more than once and the final sync is the one
  // that counts. The test `i-- > 0` compares before it decrements, so index 0 is still visited and
  // the unsigned index is never used after wrapping.
  auto last = [&](const std::string& operation, const std::string& name) {
    for (std::size_t i = log.size(); i-- > 0;) {
      if (log[i].operation == operation && log[i].name == name) return i;
    }
    ADD_FAILURE() << operation << " " << name << " not found";
    return log.size();
  };
  const std::size_t journalRemoved = last("remove", "SPIEL.JRN");
  for (const auto& [link, target] : kLinks) {
    // For "../web/seite.htm" this gives "../web". The staged file lies in that same folder as
    // "../web/seite.htm.neu", so its rename is made durable by syncing this folder and not the
    // game's.
    const std::string folder = target.substr(0, target.rfind('/'));
    const std::size_t synced = last("syncdir", folder);
    EXPECT_GT(synced, last("rename", target + ".neu")) << folder;
    EXPECT_LT(synced, journalRemoved) << folder;
  }

  // When that folder cannot be synced, the journal stays for the next start.
  MemoryFileSystem failing = FilesOf(LinkedOld());
  // The flag lets earlier syncs of "../web" pass, such as one for the staged file's name, and
  // makes only those after the page's rename fail.
  bool renamed = false;
  failing.failWhen = [&](const std::string& operation, const std::string& name) {
    if (operation == "rename" && name == "../web/seite.htm.neu") renamed = true;
    return renamed && operation == "syncdir" && name == "../web";
  };
  EXPECT_THROW(Save(failing), FatalError);
  // Without that sync the rename may not survive a power loss, so the journal has to remain for
  // the next start to complete the change.
  EXPECT_TRUE(failing.Has("SPIEL.JRN"));
}

TEST(TransactionTest, ACrashOrAFailureWithLinkedFilesLeavesAllOldOrAllNew) {
  MemoryFileSystem probe = FilesOf(LinkedOld());
  Save(probe);
  // A save through links also works in the linked folders, so the count from OperationsOfASave
  // does not apply here.
  const std::size_t count = probe.operations.size();
  for (std::size_t stop = 0; stop <= count; ++stop) {
    MemoryFileSystem files = FilesOf(LinkedOld());
    files.stopAt = stop;
    try {
      Save(files);
    } catch (const SimulatedCrash&) {
    }
    const Game after = GameAfterNextStart(files);
    EXPECT_TRUE(after == LinkedOld() || after == LinkedSaved()) << "crash at operation " << stop;
  }
  for (std::size_t failing = 0; failing < count; ++failing) {
    MemoryFileSystem files = FilesOf(LinkedOld());
    std::size_t seen = 0;
    files.failWhen = [&](const std::string&, const std::string&) { return seen++ == failing; };
    const bool reported = SaveReportsAFailure(files);
    const Game after = GameAfterNextStart(files);
    // Only the tidying up after the change is complete may fail unreported.
    EXPECT_TRUE(reported || failing >= count - 2) << "failing operation " << failing;
    EXPECT_TRUE(after == LinkedOld() || after == LinkedSaved()) << "failing operation " << failing;
  }
}

TEST(TransactionTest, RestoringThroughALinkSurvivesACrash) {
  // The undo runs in the opposite direction to a save: it starts from LinkedSaved and has to end
  // at LinkedOld with both links still in place.
  MemoryFileSystem probe = FilesOf(LinkedSaved());
  RestorePreviousGeneration(probe, "SPIEL");
  // The report that the run before did not write is removed where the link leads.
  EXPECT_EQ((Game{probe.files, probe.links}), LinkedOld());
  const std::size_t count = probe.operations.size();
  for (std::size_t stop = 0; stop <= count; ++stop) {
    MemoryFileSystem files = FilesOf(LinkedSaved());
    files.stopAt = stop;
    try {
      RestorePreviousGeneration(files, "SPIEL");
    } catch (const SimulatedCrash&) {
    }
    const Game after = GameAfterNextStart(files);
    EXPECT_TRUE(after == LinkedSaved() || after == LinkedOld()) << "crash at operation " << stop;
  }
}

TEST(TransactionTest, PlantedLinksAtTheProgramsOwnFilesAreNeverFollowed) {
  MemoryFileSystem files;
  files.files = kOld;
  files.files["opfer"] = "fremde Datei";
  // These links sit at names that the program creates itself. If staging wrote through them,
  // "opfer" would be overwritten or "nirgends" would come into being; either shows in the file map
  // below.
  files.links = {{"SPIEL.SPI.neu", "opfer"},
                 {"SPIEL.TUR.alt", "opfer"},
                 {"SPIEL.JRN.neu", "opfer"},
                 {"SPIEL.AUS.neu", "nirgends"}};
  Save(files);
  Files expected = Saved();
  expected["opfer"] = "fremde Datei";
  EXPECT_EQ(files.files, expected);
  // The links themselves have been replaced or removed, so none is left to redirect a later save.
  EXPECT_TRUE(files.links.empty());

  // A copy of the previous generation that leads elsewhere is not put back.
  MemoryFileSystem undo;
  undo.files = kNew;
  undo.files["SPIEL.TUR.alt"] = "altes Turnier";
  undo.files["geheim"] = "fremde Datei";
  undo.links = {{"SPIEL.SPI.alt", "geheim"}};
  try {
    RestorePreviousGeneration(undo, "SPIEL");
    ADD_FAILURE() << "restored through a link";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(),
                 "Fataler Fehler: Die Datei \"SPIEL.SPI.alt\" ist eine "
                 "Verkn\x81pfung und wird nicht zur\x81"
                 "ckgeholt.");
  }
  // Had the linked copy been put back, the player file would now hold "fremde Datei" or be a link
  // to it.
  EXPECT_EQ(undo.Contents("SPIEL.SPI"), "neue Spieler");
}

TEST(TransactionTest, AJournalThatSendsContentsWhereTheLinkDoesNotLeadIsRefused) {
  // A save through the link, broken off right after its journal was written.
  MemoryFileSystem probe = FilesOf(LinkedOld());
  Save(probe);
  std::size_t journalWritten = 0;
  // The scan has no bound of its own: it relies on the completed save having put its journal in
  // place, which guarantees a match.
  while (probe.operations[journalWritten].operation != "rename" ||
         probe.operations[journalWritten].name != "SPIEL.JRN.neu") {
    ++journalWritten;
  }
  MemoryFileSystem broken = FilesOf(LinkedOld());
  // The stop is the operation after the journal's rename, so the rename itself still takes effect.
  // SPIEL.JRN is then in place while no staged file has its final name.
  broken.stopAt = journalWritten + 1;
  try {
    Save(broken);
  } catch (const SimulatedCrash&) {
  }
  broken.stopAt.reset();
  const std::string journal = broken.Contents("SPIEL.JRN");
  // Makes sure that the journal really records a link step, with the link, its target and the
  // staged file beside the target. Otherwise the cases below would not test what they are meant
  // to.
  ASSERT_NE(journal.find("ersetzen-link\tSPIEL.HTM\t../web/seite.htm\t../web/seite.htm.neu"),
            std::string::npos)
      << journal;

  struct Case {
    const char* name;
    Links links;
  } cases[] = {
      {"the link leads elsewhere now",
       {{"SPIEL.HTM", "../web/andere.htm"}, {"SPIEL.AUS", "../post/bericht.txt"}}},
      {"the game's file is no link", {{"SPIEL.AUS", "../post/bericht.txt"}}},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    // Both cases reuse the journal and the staged files unchanged and alter only the links, so a
    // refusal can come only from comparing the recorded target with where the link leads now.
    files.files = broken.files;
    files.links = c.links;
    const Files before = files.files;
    try {
      RecoverInterruptedChange(files, "SPIEL");
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find("Das Journal \"SPIEL.JRN\" ist unbrauchbar"),
                std::string::npos)
          << c.name << ": " << error.what();
    }
    EXPECT_EQ(files.files, before) << c.name;
  }
  // With the links as they were during the save, the same journal is accepted and the change is
  // completed.
  EXPECT_EQ(RecoverInterruptedChange(broken, "SPIEL"), InterruptedChange::kSaveFinished);
  EXPECT_EQ((Game{broken.files, broken.links}), LinkedSaved());
}

// Each sync must make something durable: no folder is synced again with nothing changed in it
// since its last sync (the first sync of a folder in a recovery is due to what a killed run may
// have left unsynced).
TEST(TransactionTest, NoFolderIsSyncedTwiceWithNothingChangedInItBetween) {
  const auto saveWithArchive = [](MemoryFileSystem& files) {
    Transaction transaction(files, "SPIEL");
    for (const auto& [name, bytes] : kNew) transaction.Stage(name, bytes);
    transaction.Stage("SPIEL-Archiv/SPIEL-5.txt", "Bericht");
    transaction.Stage("SPIEL-Archiv/SPIEL-5.HTM", "Seite");
    transaction.Commit();
  };
  const auto undo = [](MemoryFileSystem& files) {
    RestorePreviousGeneration(files, "SPIEL", {"SPIEL-Archiv/SPIEL-4.txt"});
  };
  struct Case {
    const char* name;
    Game start;
    std::function<void(MemoryFileSystem&)> change;
  };
  Game saved{Saved(), {}};
  saved.files["SPIEL-Archiv/SPIEL-4.txt"] = "Bericht";
  const Case cases[] = {
      {"a save with its archived reports", {kOld, {}}, saveWithArchive},
      {"a save through links", LinkedOld(), saveWithArchive},
      {"an undo", saved, undo},
      {"an undo through links", LinkedSaved(), undo},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files = FilesOf(c.start);
    // FilesOf carries over only files and links, so the archive folder has to be set up separately
    // on each of the three file systems used per case.
    files.folders = {"SPIEL-Archiv"};
    files.StartPowerLossModel();
    c.change(files);
    // The message is evaluated only when the check fails, which is why calling front() does no
    // harm while the list is empty.
    EXPECT_TRUE(files.repeatedSyncs.empty()) << c.name << ": " << files.repeatedSyncs.front();
    // Guards against passing without any sync at all. Each case touches at least one folder
    // besides the game's own: the archive or the folder of a link's target.
    EXPECT_GE(files.syncedFolders.size(), 2u) << c.name;

    // The recovery of the change killed right after its journal.
    MemoryFileSystem probe = FilesOf(c.start);
    probe.folders = {"SPIEL-Archiv"};
    c.change(probe);
    std::size_t journalWritten = 0;
    while (probe.operations[journalWritten].operation != "rename" ||
           probe.operations[journalWritten].name != "SPIEL.JRN.neu") {
      ++journalWritten;
    }
    MemoryFileSystem killed = FilesOf(c.start);
    killed.folders = {"SPIEL-Archiv"};
    killed.stopAt = journalWritten + 1;
    try {
      c.change(killed);
    } catch (const SimulatedCrash&) {
    }
    killed.stopAt.reset();
    // The model starts only now, after the broken-off change, so the syncs of the killed run are
    // not held against those of the recovery.
    killed.StartPowerLossModel();
    RecoverInterruptedChange(killed, "SPIEL");
    EXPECT_TRUE(killed.repeatedSyncs.empty())
        << c.name << ", recovered: " << killed.repeatedSyncs.front();
  }
}

}  // namespace
}  // namespace wibo::testing
