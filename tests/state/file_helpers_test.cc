#include "state/file_helpers.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo::testing {
namespace {

TEST(FileHelpersTest, OpenForReadingReturnsTheContents) {
  MemoryFileSystem files;
  files.files["SPIEL.TUR"] = "Inhalt\r\n";
  ScreenConsole screen;
  EXPECT_EQ(OpenForReading(files, screen, "SPIEL.TUR"), "Inhalt\r\n");
  EXPECT_EQ(screen.Text(), "");
}

TEST(FileHelpersTest, OpenForReadingAMissingFileEndsTheRunAfterReturn) {
  MemoryFileSystem files;
  ScreenConsole screen;
  screen.Write(" Die Spielerdaten werden eingelesen");
  screen.TypeLine("");
  try {
    OpenForReading(files, screen, "SPIEL.SPI");
    ADD_FAILURE() << "no end";
  } catch (const OrderlyEnd& end) {
    EXPECT_EQ(end.exitCode(), 0);
  }
  EXPECT_EQ(screen.Row(0), " Die Spielerdaten werden eingelesen");
  EXPECT_EQ(screen.Row(1), " FILE SPIEL.SPI NOT FOUND!");
  EXPECT_EQ(screen.Row(2), " PROGRAM TERMINATED");
  EXPECT_EQ(screen.Row(kPromptRow), " ...weiter mit <Return>");
  EXPECT_TRUE(screen.AllKeysUsed()) << "waited for Return";
}

TEST(FileHelpersTest, DeleteFileAndCreateForWriting) {
  MemoryFileSystem files;
  files.failWhen = [](const std::string& operation, const std::string& name) {
    return operation == "remove" && name != "SPIEL.AUS";
  };
  EXPECT_NO_THROW(DeleteFile(files, "SPIEL.AUS")) << "a missing file is not removed";
  files.files["SPIEL.AUS"] = "alt";
  DeleteFile(files, "SPIEL.AUS");
  EXPECT_FALSE(FileExists(files, "SPIEL.AUS"));

  files.files["SPIEL.HTM"] = "alt";
  EXPECT_THROW(DeleteFile(files, "SPIEL.HTM"), FatalError) << "exists but cannot be deleted";
  EXPECT_THROW(CreateForWriting(files, "SPIEL.HTM"), FatalError) << "old file stays in the way";

  files.files["SPIEL.AUS"] = "alt";
  CreateForWriting(files, "SPIEL.AUS")->Close();
  EXPECT_EQ(files.Contents("SPIEL.AUS"), "") << "created empty";
}

}  // namespace
}  // namespace wibo::testing
