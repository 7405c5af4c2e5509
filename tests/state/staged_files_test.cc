/*
 * Drives StagedFiles over a file system in memory whose failWhen hook lets a chosen operation on a
 * chosen name fail. A save writes each file under its name plus .neu, keeps the old player file as
 * .alt during the commit and then moves the new files in. The tests stop it at different points
 * and compare all files that remain, so leftovers count as errors too.
 */
#include "state/staged_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/run_end.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

using Files = std::map<std::string, std::string>;

const Files kOldFiles = {{"SPIEL.SPI", "alte Spieler"}, {"SPIEL.TUR", "altes Turnier"}};
const Files kNewFiles = {{"SPIEL.SPI", "neue Spieler"}, {"SPIEL.TUR", "neues Turnier"}};

// The save of a run: the player file first, then the tournament file, then both are moved in.
void Save(MemoryFileSystem& files) {
  StagedFiles staged(files);
  staged.Stage("SPIEL.SPI").Write("neue Spieler");
  staged.Stage("SPIEL.TUR").Write("neues Turnier");
  staged.Commit();
}

TEST(StagedFilesTest, ReplacesBothFilesAndLeavesNothingElse) {
  MemoryFileSystem files;
  files.files = kOldFiles;
  // A staged file of an earlier run must neither block the save nor mix with the new contents.
  files.files["SPIEL.SPI.neu"] = "Rest eines abgebrochenen Laufs";
  Save(files);
  EXPECT_EQ(files.files, kNewFiles);
}

TEST(StagedFilesTest, NewGameWithoutOldFiles) {
  MemoryFileSystem files;
  Save(files);
  EXPECT_EQ(files.files, kNewFiles);
}

TEST(StagedFilesTest, AFailureAtAnyPointKeepsTheOldFilesWhole) {
  struct Case {
    const char* operation;
    const char* name;
  };
  // In the order of the save: both new files are written and closed, the old player file is copied
  // to .alt, then come the two renames. The last is the hardest, because SPIEL.SPI is already new
  // by then and has to be put back.
  const Case cases[] = {
      {"create", "SPIEL.SPI.neu"}, {"write", "SPIEL.SPI.neu"},  {"create", "SPIEL.TUR.neu"},
      {"write", "SPIEL.TUR.neu"},  {"close", "SPIEL.SPI.neu"},  {"close", "SPIEL.TUR.neu"},
      {"read", "SPIEL.SPI"},       {"create", "SPIEL.SPI.alt"}, {"write", "SPIEL.SPI.alt"},
      {"close", "SPIEL.SPI.alt"},  {"rename", "SPIEL.SPI.neu"}, {"rename", "SPIEL.TUR.neu"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files = kOldFiles;
    files.failWhen = [&](const std::string& operation, const std::string& name) {
      return operation == c.operation && name == c.name;
    };
    EXPECT_THROW(Save(files), FatalError) << c.operation << " " << c.name;
    EXPECT_EQ(files.files, kOldFiles) << c.operation << " " << c.name;
  }
}

TEST(StagedFilesTest, NewGameFailingAtTheLastMoveLeavesNeitherFile) {
  MemoryFileSystem files;
  files.failWhen = [](const std::string& operation, const std::string& name) {
    return operation == "rename" && name == "SPIEL.TUR.neu";
  };
  EXPECT_THROW(Save(files), FatalError);
  // There is no old file to put back, so the SPIEL.SPI that was already moved in has to be
  // removed.
  EXPECT_EQ(files.files, Files{});
}

TEST(StagedFilesTest, WhenPuttingBackFailsTheOldFileIsKeptAndNamed) {
  MemoryFileSystem files;
  files.files = kOldFiles;
  files.failWhen = [](const std::string& operation, const std::string& name) {
    // Two failures in a row: the second move fails, and so does the rename that should bring the
    // old player file back.
    return operation == "rename" && (name == "SPIEL.TUR.neu" || name == "SPIEL.SPI.alt");
  };
  try {
    Save(files);
    ADD_FAILURE() << "no error";
  } catch (const FatalError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("SPIEL.TUR.neu"), std::string::npos) << message;
    // The user must learn where the old contents are, since they now exist only under the .alt
    // name.
    EXPECT_NE(message.find("\"SPIEL.SPI.alt\" vor"), std::string::npos) << message;
  }
  EXPECT_EQ(files.Contents("SPIEL.SPI.alt"), "alte Spieler");
  EXPECT_EQ(files.Contents("SPIEL.TUR"), "altes Turnier");
  EXPECT_FALSE(files.Has("SPIEL.TUR.neu"));
}

TEST(StagedFilesTest, ABackupThatCannotBeRemovedDoesNotFailTheSave) {
  MemoryFileSystem files;
  files.files = kOldFiles;
  files.failWhen = [](const std::string& operation, const std::string& name) {
    // The backup is removed after both moves, when the new state is complete, so a failure there
    // leaves only a spare file.
    return operation == "remove" && name == "SPIEL.SPI.alt";
  };
  EXPECT_NO_THROW(Save(files));
  // The files are checked one by one because SPIEL.SPI.alt may remain, and a comparison of the
  // whole map would fail on it.
  EXPECT_EQ(files.Contents("SPIEL.SPI"), "neue Spieler");
  EXPECT_EQ(files.Contents("SPIEL.TUR"), "neues Turnier");
}

TEST(StagedFilesTest, AnUncommittedSaveRemovesItsNewFiles) {
  MemoryFileSystem files;
  files.files = kOldFiles;
  {
    // The block ends without a Commit, so the destructor has to remove SPIEL.SPI.neu.
    StagedFiles staged(files);
    staged.Stage("SPIEL.SPI").Write("neue Spieler");
  }
  EXPECT_EQ(files.files, kOldFiles);
}

}  // namespace
}  // namespace wibo::testing
