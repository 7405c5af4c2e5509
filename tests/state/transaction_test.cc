#include "state/transaction.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/run_end.h"
#include "state/journal.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

using Files = std::map<std::string, std::string>;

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
  Files files = kNew;
  for (const auto& [name, contents] : kOld) files[name + ".alt"] = contents;
  return files;
}

void Save(MemoryFileSystem& files, const Files& contents = kNew) {
  Transaction transaction(files, "SPIEL");
  for (const auto& [name, bytes] : contents) transaction.Stage(name, bytes);
  transaction.Commit();
}

// The files a start finds after `before` (plus whatever the broken-off change left) once it has
// recovered; a crash inside the recovery itself is followed by one more start.
Files AfterNextStart(MemoryFileSystem& files) {
  files.stopAt.reset();
  files.failWhen = nullptr;
  RecoverInterruptedChange(files, "SPIEL");
  return files.files;
}

TEST(TransactionTest, ReplacesAllFilesAndKeepsThePreviousGeneration) {
  MemoryFileSystem files;
  files.files = kOld;
  files.files["SPIEL.SPI.alt"] = "vorletzte Spieler";
  Save(files);
  EXPECT_EQ(files.files, Saved());
}

TEST(TransactionTest, AFileThatDidNotExistBeforeLeavesNoStaleBackup) {
  MemoryFileSystem files;
  files.files = {{"SPIEL.SPI", "alte Spieler"}, {"SPIEL.HTM.alt", "uralte Seite"}};
  Save(files, {{"SPIEL.SPI", "neue Spieler"}, {"SPIEL.HTM", "neue Seite"}});
  EXPECT_EQ(files.files, (Files{{"SPIEL.SPI", "neue Spieler"},
                                {"SPIEL.SPI.alt", "alte Spieler"},
                                {"SPIEL.HTM", "neue Seite"}}));
}

TEST(TransactionTest, AnUncommittedTransactionLeavesNothingBehind) {
  MemoryFileSystem files;
  files.files = kOld;
  {
    Transaction transaction(files, "SPIEL");
    transaction.Stage("SPIEL.SPI", "neue Spieler");
  }
  EXPECT_EQ(files.files, kOld);
}

// Counts the operations of one complete save.
std::size_t OperationsOfASave() {
  MemoryFileSystem files;
  files.files = kOld;
  Save(files);
  return files.operations.size();
}

TEST(TransactionTest, ACrashAtAnyOperationLeavesAllOldOrAllNew) {
  const std::size_t count = OperationsOfASave();
  ASSERT_GT(count, 20u);
  for (std::size_t stop = 0; stop <= count; ++stop) {
    MemoryFileSystem files;
    files.files = kOld;
    files.stopAt = stop;
    try {
      Save(files);
    } catch (const SimulatedCrash&) {
    }
    const Files after = AfterNextStart(files);
    EXPECT_TRUE(after == kOld || after == Saved()) << "crash at operation " << stop;
  }
}

TEST(TransactionTest, ACrashDuringTheRecoveryIsRecoveredByTheNextStart) {
  const std::size_t count = OperationsOfASave();
  for (std::size_t stop = 0; stop < count; ++stop) {
    for (std::size_t recoveryStop = 0; recoveryStop < 12; ++recoveryStop) {
      MemoryFileSystem files;
      files.files = kOld;
      files.stopAt = stop;
      try {
        Save(files);
      } catch (const SimulatedCrash&) {
      }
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
    files.failWhen = [&](const std::string&, const std::string&) { return seen++ == failing; };
    bool reported = false;
    try {
      Save(files);
    } catch (const FatalError&) {
      reported = true;
    }
    const Files after = AfterNextStart(files);
    if (reported) {
      EXPECT_TRUE(after == kOld || after == Saved()) << "failing operation " << failing;
    } else {
      // Only the tidying up after the change is complete may fail unreported.
      EXPECT_EQ(after, Saved()) << "failing operation " << failing;
      EXPECT_GE(failing, count - 2) << "failing operation " << failing;
    }
  }
}

TEST(TransactionTest, FilesAreSyncedBeforeTheRenamesAndTheFolderAfterThem) {
  MemoryFileSystem files;
  files.files = kOld;
  Save(files);
  const auto& log = files.operations;
  auto index = [&](const std::string& operation, const std::string& name) {
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i].operation == operation && log[i].name == name) return i;
    }
    ADD_FAILURE() << operation << " " << name << " not found";
    return log.size();
  };
  auto next = [&](std::size_t from, const std::string& operation) {
    for (std::size_t i = from; i < log.size(); ++i) {
      if (log[i].operation == operation) return i;
    }
    return log.size();
  };
  const std::size_t journalInPlace = index("rename", "SPIEL.JRN.neu");
  for (const auto& [name, contents] : kNew) {
    EXPECT_LT(index("close", name + ".neu"), journalInPlace) << name;
    EXPECT_GT(index("rename", name + ".neu"), next(journalInPlace, "syncdir")) << name;
  }
  const std::size_t journalRemoved = index("remove", "SPIEL.JRN");
  EXPECT_LT(next(index("rename", "SPIEL.TUR.neu"), "syncdir"), journalRemoved);
  EXPECT_LT(journalRemoved, next(journalRemoved, "syncdir"));
}

TEST(TransactionTest, LeftoversOfAChangeThatNeverReachedItsJournalAreRemoved) {
  MemoryFileSystem files;
  files.files = kOld;
  files.files["SPIEL.SPI.neu"] = "halb";
  files.files["SPIEL.JRN.neu"] = "WIBO-Jour";
  EXPECT_EQ(RecoverInterruptedChange(files, "SPIEL"), InterruptedChange::kNone);
  EXPECT_EQ(files.files, kOld);
}

TEST(TransactionTest, ABadJournalIsRefusedAndNothingIsRenamed) {
  // A journal of a save broken off before its first rename, as the program writes it.
  Journal good;
  good.baseName = "SPIEL";
  for (const auto& [name, contents] : kNew) {
    good.steps.push_back({JournalStep::Kind::kReplace, name, name + ".neu", name + ".alt", true,
                          contents.size(), ContentChecksum(contents)});
  }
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
  foreignFile.steps[0].target = "../SPIEL.SPI";
  foreignFile.steps[0].staged = "../SPIEL.SPI.neu";
  foreignFile.steps[0].backup = "../SPIEL.SPI.alt";
  Files missingStaged = staged;
  missingStaged.erase("SPIEL.HTM.neu");
  Files changedStaged = staged;
  changedStaged["SPIEL.TUR.neu"] = "anderes Turnier";
  const std::string text = FormatJournal(good);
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
    EXPECT_EQ(files.files, before) << c.name;
  }
  MemoryFileSystem files;
  files.files = staged;
  files.files["SPIEL.JRN"] = text;
  EXPECT_EQ(RecoverInterruptedChange(files, "SPIEL"), InterruptedChange::kSaveFinished);
  EXPECT_EQ(files.files, Saved());
}

TEST(TransactionTest, RestoringThePreviousGenerationSurvivesACrash) {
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
  EXPECT_TRUE(generation.complete);
  RestorePreviousGeneration(files, "SPIEL");
  EXPECT_EQ(files.files, (Files{{"SPIEL.SPI", "alte Spieler"},
                                {"SPIEL.TUR", "altes Turnier"},
                                {"SPIEL.AUS", "Ankündigung"}}));
}

}  // namespace
}  // namespace wibo::testing
