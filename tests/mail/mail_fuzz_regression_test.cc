// Replays the fuzzing corpus of the mail reading: every mail of it passes the checks of the fuzz
// target, and the seeds are read as they were made to be.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "e2e/wibo_process.h"
#include "mail/mail_library.h"
#include "mail/mail_reading.h"
#include "support/mail_reading_checks.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(WIBO_SOURCE_DIR) / "fuzz" / "corpus" / "mail";

TEST(MailFuzzRegressionTest, EveryCorpusMailPassesTheChecksAndTheSeedsReadAsMade) {
  const MailLibrary library;
  const std::map<std::string, MailFault> seeds = {
      {"html_only.eml", MailFault::kNone},     {"attachment_only.eml", MailFault::kNone},
      {"forward.eml", MailFault::kNone},       {"latin1_qp.eml", MailFault::kNone},
      {"cp1252_base64.eml", MailFault::kNone}, {"newcomer.eml", MailFault::kNone},
      {"nested.eml", MailFault::kTooDeep},     {"nul.eml", MailFault::kNulBytes},
      {"injected_line.eml", MailFault::kNone},
  };
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kCorpus)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string name = entry.path().filename().string();
    const std::string bytes = ReadBytes(entry.path());
    EXPECT_EQ(CheckMailReading(bytes), "") << name;
    if (seeds.count(name) != 0) {
      EXPECT_EQ(static_cast<int>(ReadMail(bytes).fault), static_cast<int>(seeds.at(name))) << name;
    }
  }
  EXPECT_GE(files, static_cast<int>(seeds.size()));
}

}  // namespace
}  // namespace wibo::testing
