// The delivery of mails: .eml files in the outbox, the submission command, the record of both.
#include "mail/delivery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/run_end.h"
#include "mail/mail_fakes.h"
#include "mail/parsed_mail.h"
#include "mail/submission_command.h"
#include "state/real_file_system.h"
#include "support/temp_folder.h"

namespace wibo {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// 2027-01-03 14:00:00 UTC
constexpr std::int64_t kMoment = 1798984800;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::is_directory(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

OutgoingMail MailTo(const std::string& to, const std::string& key) {
  OutgoingMail mail;
  mail.from = "Spielleiter <spielleiter@example.org>";
  mail.to = to;
  mail.subject = "Sommer: Turnier 3 – Ergebnisse";
  mail.text = "Platz 1\n";
  mail.deliveryKey = key;
  return mail;
}

// The game's folder as the current folder, with the game's player file in it.
class DeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    fs::current_path(folder_.path());
    std::ofstream("SOMMER.SPI") << "players\n";
  }
  void TearDown() override { fs::current_path(before_); }

  std::unique_ptr<MailDelivery> Open(bool send, const std::string& command = "") {
    return OpenMailDelivery(files_, "SOMMER", send, command, clock_, random_);
  }

  // A script that keeps each message it gets, and its arguments, in the folder "arrived" (the
  // first as 1.eml and 1.args), and
  // ends with the status `status` after writing `output`.
  std::string Script(int status, const std::string& output = "") {
    const fs::path script = folder_.path() / ("submit" + std::to_string(status) + ".sh");
    std::ofstream(script) << "#!/bin/sh\nmkdir -p '" << arrived().string() << "'\nn=$(ls '"
                          << arrived().string() << "' | wc -l)\n"
                          << "cat > '" << arrived().string() << "'/$n.eml\n"
                          << "printf '%s\\n' \"$@\" > '" << arrived().string() << "'/$n.args\n"
                          << "printf '" << output << "'\nexit " << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }
  fs::path arrived() const { return folder_.path() / "arrived"; }

  TempFolder folder_{"wibo_delivery"};
  fs::path before_;
  RealFileSystem files_;
  testing::FixedClock clock_{kMoment};
  testing::CountingRandom random_;
};

TEST_F(DeliveryTest, TheOutboxGetsEachMailOnceUnderNamesOfItsOwn) {
  {
    std::unique_ptr<MailDelivery> delivery = Open(/*send=*/false);
    const DeliveryOutcome first = delivery->Deliver(MailTo("anna@example.org", "T3 anna"));
    EXPECT_TRUE(first.delivered) << first.message;
    EXPECT_EQ(first.message, "abgelegt als \"SOMMER-Post/2027-01-03-0001.eml\"");
    EXPECT_TRUE(delivery->Deliver(MailTo("bert@example.org", "T3 bert")).delivered);
  }
  const fs::path outbox = folder_.path() / "SOMMER-Post";
  EXPECT_EQ(Entries(outbox),
            (std::vector<std::string>{"2027-01-03-0001.eml", "2027-01-03-0002.eml", "versandt"}));
  const testing::ParsedMail parsed = testing::ParsedByPython(Read(outbox / "2027-01-03-0002.eml"));
  EXPECT_EQ(parsed.defects, "");
  EXPECT_EQ(parsed.toAddress, "bert@example.org");
  EXPECT_EQ(parsed.subject, "Sommer: Turnier 3 – Ergebnisse");

  // A second run: what was delivered is not again; a new mail gets the next free name, and a
  // mail without a key always goes.
  std::unique_ptr<MailDelivery> again = Open(/*send=*/false);
  const DeliveryOutcome repeated = again->Deliver(MailTo("anna@example.org", "T3 anna"));
  EXPECT_FALSE(repeated.delivered);
  EXPECT_TRUE(repeated.alreadyDelivered);
  EXPECT_TRUE(again->Deliver(MailTo("anna@example.org", "T4 anna")).delivered);
  EXPECT_TRUE(again->Deliver(MailTo("anna@example.org", "")).delivered);
  EXPECT_TRUE(again->Deliver(MailTo("anna@example.org", "")).delivered);
  EXPECT_EQ(Entries(outbox).size(), 6u);
  EXPECT_TRUE(fs::exists(outbox / "2027-01-03-0005.eml"));
  EXPECT_EQ(Entries(outbox / "versandt").size(), 3u);
}

// The outbox's mails wait for no disk: one that a power cut left short is written again, one that
// the game master took away (to send it by hand) stays delivered.
TEST_F(DeliveryTest, AMailOfTheOutboxFoundShortIsWrittenAgain) {
  {
    std::unique_ptr<MailDelivery> delivery = Open(/*send=*/false);
    EXPECT_TRUE(delivery->Deliver(MailTo("anna@example.org", "T3 anna")).delivered);
    EXPECT_TRUE(delivery->Deliver(MailTo("bert@example.org", "T3 bert")).delivered);
  }
  const fs::path outbox = folder_.path() / "SOMMER-Post";
  fs::resize_file(outbox / "2027-01-03-0001.eml", 0);
  fs::remove(outbox / "2027-01-03-0002.eml");
  std::unique_ptr<MailDelivery> again = Open(/*send=*/false);
  const DeliveryOutcome anna = again->Deliver(MailTo("anna@example.org", "T3 anna"));
  EXPECT_TRUE(anna.delivered) << anna.message;
  EXPECT_TRUE(again->Deliver(MailTo("bert@example.org", "T3 bert")).alreadyDelivered);
  EXPECT_TRUE(again->Deliver(MailTo("anna@example.org", "T3 anna")).alreadyDelivered);
  EXPECT_EQ(testing::ParsedByPython(Read(outbox / "2027-01-03-0002.eml")).toAddress,
            "anna@example.org");
  EXPECT_EQ(Entries(outbox / "versandt").size(), 2u);
}

TEST_F(DeliveryTest, AMailThatCannotBeComposedIsReportedAndNotRecorded) {
  std::unique_ptr<MailDelivery> delivery = Open(/*send=*/false);
  const DeliveryOutcome outcome = delivery->Deliver(MailTo("keine Adresse", "T3 x"));
  EXPECT_FALSE(outcome.delivered);
  EXPECT_NE(outcome.message.find("\"keine Adresse\""), std::string::npos) << outcome.message;
  EXPECT_EQ(Entries(folder_.path() / "SOMMER-Post"), (std::vector<std::string>{"versandt"}));
  EXPECT_TRUE(Entries(folder_.path() / "SOMMER-Post" / "versandt").empty());
}

TEST_F(DeliveryTest, AnOutboxThatIsALinkOrOpenToOthersIsRefused) {
  const fs::path elsewhere = folder_.path() / "elsewhere";
  fs::create_directory(elsewhere);
  struct Case {
    const char* what;
    std::function<void()> plant;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"link", [&] { fs::create_directory_symlink(elsewhere, "SOMMER-Post"); }, "Verknüpfung"},
      {"open to others",
       [&] {
         fs::create_directory("SOMMER-Post");
         ::chmod("SOMMER-Post", 0777);
       },
       "von anderen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant();
    try {
      Open(/*send=*/false);
      ADD_FAILURE() << "opened";
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find("SOMMER-Post"), std::string::npos);
    }
    EXPECT_TRUE(Entries(elsewhere).empty());
    fs::remove_all("SOMMER-Post");
  }
}

TEST_F(DeliveryTest, TheCommandGetsTheMessageAndItsStatusDecides) {
  std::unique_ptr<MailDelivery> failing = Open(/*send=*/true, Script(1, "kein Server"));
  const DeliveryOutcome failed = failing->Deliver(MailTo("anna@example.org", "T3 anna"));
  EXPECT_FALSE(failed.delivered);
  EXPECT_NE(failed.message.find("endete mit Status 1: kein Server"), std::string::npos)
      << failed.message;

  // The failure recorded nothing: the mail goes with the next command that works.
  const std::string command = Script(0) + " -t a;b $HOME 'x y'";
  std::unique_ptr<MailDelivery> delivery = Open(/*send=*/true, command);
  const DeliveryOutcome sent = delivery->Deliver(MailTo("anna@example.org", "T3 anna"));
  EXPECT_TRUE(sent.delivered) << sent.message;
  EXPECT_EQ(Read(arrived() / "2.args"), "-t\na;b\n$HOME\n'x\ny'\n");
  const testing::ParsedMail parsed = testing::ParsedByMime(Read(arrived() / "2.eml"));
  EXPECT_EQ(parsed.toAddress, "anna@example.org");
  EXPECT_EQ(parsed.messageId, sent.messageId);

  // Sent once, it is not sent again, but may still be put into the outbox.
  EXPECT_TRUE(Open(/*send=*/true, command)
                  ->Deliver(MailTo("anna@example.org", "T3 anna"))
                  .alreadyDelivered);
  EXPECT_TRUE(Open(/*send=*/false)->Deliver(MailTo("anna@example.org", "T3 anna")).delivered);
  EXPECT_EQ(Entries(arrived()).size(), 4u);
}

TEST_F(DeliveryTest, ACommandNotFoundIsNamedOnce) {
  std::unique_ptr<MailDelivery> delivery = Open(/*send=*/true, "wibo-no-such-sendmail -t");
  for (const char* who : {"anna@example.org", "bert@example.org"}) {
    const DeliveryOutcome outcome = delivery->Deliver(MailTo(who, who));
    EXPECT_FALSE(outcome.delivered);
    EXPECT_NE(outcome.message.find("\"wibo-no-such-sendmail\" wurde nicht gefunden"),
              std::string::npos)
        << outcome.message;
  }
}

// A large message, to a command that reads all of it, one that reads none of it and ends well,
// one that reads none and fails, and ones that hang: the program neither waits forever nor dies
// of the pipe.
TEST_F(DeliveryTest, ALargeMessageMeetsEveryKindOfCommand) {
  const std::string message(4 * 1024 * 1024, 'x');
  EXPECT_EQ(RunSubmission({"sh", "-c", "cat > big"}, message).kind,
            SubmissionResult::Kind::kSubmitted);
  EXPECT_EQ(fs::file_size("big"), message.size());
  EXPECT_EQ(RunSubmission({"true"}, message).kind, SubmissionResult::Kind::kSubmitted);
  const SubmissionResult failed = RunSubmission({"sh", "-c", "echo nein; exit 3"}, message);
  EXPECT_EQ(failed.kind, SubmissionResult::Kind::kFailed);
  EXPECT_EQ(failed.detail, "Status 3");
  EXPECT_EQ(failed.output, "nein");
  EXPECT_EQ(RunSubmission({"sh", "-c", "kill -9 $$"}, "").detail, "Signal 9");
  // One that hangs, holding its output or not, is ended at the deadline.
  for (const char* hanging : {"sleep 30", "exec >/dev/null 2>&1; sleep 30"}) {
    const auto start = std::chrono::steady_clock::now();
    const SubmissionResult stopped =
        RunSubmission({"sh", "-c", hanging}, message, std::chrono::milliseconds(300));
    EXPECT_EQ(stopped.kind, SubmissionResult::Kind::kFailed) << hanging;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << hanging;
  }
}

TEST(CommandWordsTest, BlanksAloneSplitTheCommand) {
  EXPECT_EQ(CommandWords("  msmtp\t-C /a b/msmtprc  -t "),
            (std::vector<std::string>{"msmtp", "-C", "/a", "b/msmtprc", "-t"}));
  EXPECT_TRUE(CommandWords(" \t ").empty());
}

}  // namespace
}  // namespace wibo
