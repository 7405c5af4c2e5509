// Tests of the small file operations above the FileSystem.
#include "state/file_helpers.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

// Checks EntryExists on a memory folder with one entry of each kind. An unreadable file, a folder
// and a link in a circle count as there, while a link to a missing target is as absent as a name
// without an entry.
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
