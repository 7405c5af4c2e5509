// DeleteFile: a missing file, a removed one, and one that cannot be removed.
#include "state/file_helpers.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

TEST(FileHelpersTest, DeleteFile) {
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
}

}  // namespace
}  // namespace wibo::testing
