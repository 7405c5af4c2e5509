// A program built without the mail library refuses every mail command in one line, exit code 2;
// one built with it has them.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "base/cp437.h"
#include "e2e/wibo_process.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

TEST(WithoutMailTest, TheMailCommandsExistWhereTheLibraryDoes) {
  const TempFolder temp("wibo_without_mail");
  RunOptions options;
  options.arguments = {"Keine", "--mail-out", "--send"};
  const ProcessResult result = RunWibo(temp.path(), temp.path(), Keys(), options);
  const std::string line = Cp437ToUtf8(WithoutMailLine()).bytes() + "\n";
#ifdef WIBO_HAVE_GMIME
  EXPECT_EQ(result.output.find(line), std::string::npos) << result.output;
  // The game is missing: the command ran.
  EXPECT_EQ(result.exitCode, 1) << result.output;
#else
  EXPECT_EQ(result.output, line);
  EXPECT_EQ(result.exitCode, kUsageExitCode);
#endif
}

}  // namespace
}  // namespace wibo::testing
