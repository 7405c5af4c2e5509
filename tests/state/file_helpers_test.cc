#include "state/file_helpers.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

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

TEST(FileHelpersTest, EntryExistsForEveryFileThatIsThereReadableOrNot) {
  MemoryFileSystem files;
  files.files = {{"DATEI", "x"}, {"GESPERRT", "x"}};
  files.unreadable = {"GESPERRT"};
  files.folders = {"ORDNER"};
  files.links = {{"ZU-DATEI", "DATEI"}, {"INS-LEERE", "FEHLT"}, {"KREIS", "KREIS"}};
  const struct {
    const char* name;
    bool exists;
  } kCases[] = {{"DATEI", true}, {"GESPERRT", true},   {"ORDNER", true}, {"ZU-DATEI", true},
                {"KREIS", true}, {"INS-LEERE", false}, {"FEHLT", false}};
  for (const auto& c : kCases) EXPECT_EQ(EntryExists(files, c.name), c.exists) << c.name;
}

}  // namespace
}  // namespace wibo::testing
