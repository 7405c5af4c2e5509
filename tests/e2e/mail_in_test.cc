// --mail-in through the real program on the fixtures of users' mail (a Thunderbird mbox, a
// Maildir, a folder of .eml files): the moves file passes --check once filled in, the game's files
// stay, each reply lies in the outbox as an .eml file that GMime and Python read back alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/smtp_sink.h"
#include "e2e/wibo_process.h"
#include "mail/mail_library.h"
#include "mail/parsed_mail.h"
#include "state/address_book.h"
#include "state/address_file.h"
#include "support/example_game.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

// The mailboxes are read where they lie in the source tree, without a copy, and several tests
// share them.
const fs::path kFixtures = fs::path(WIBO_SOURCE_DIR) / "tests" / "fixtures" / "mail";

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

/// The program's output with each line broken by the wrapping joined to the one before.
std::string Flat(const std::string& output) {
  std::string flat;
  // A line that starts with a blank counts as a continuation: its line break and all its leading
  // blanks become one blank, so "a\n   b" gives "a b". A line break before any other character, or
  // at the very end, stays.
  for (std::size_t i = 0; i < output.size(); ++i) {
    if (output[i] == '\n' && i + 1 < output.size() && output[i + 1] == ' ') {
      while (i + 1 < output.size() && output[i + 1] == ' ') ++i;
      flat += ' ';
    } else {
      flat += output[i];
    }
  }
  return flat;
}

// The game's files, without the outbox, which the replies fill.
std::map<std::string, std::string> GameFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    // The outbox is a folder, so this test is what keeps it out.
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  return files;
}

std::vector<fs::path> Outbox(const fs::path& folder) {
  std::vector<fs::path> mails;
  // A run that puts nothing into the outbox may not have created it, and iterating over a missing
  // folder throws.
  if (!fs::exists(folder)) return mails;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".eml") mails.push_back(entry.path());
  }
  // The order of a directory iterator is unspecified; sorting keeps the traces of a failure
  // comparable between runs.
  std::sort(mails.begin(), mails.end());
  return mails;
}

// Gives each test a fresh copy of the example game with an address file. The moves files and other
// products of the tests go into the folder above the game, where GameFiles does not see them.
class MailInProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    fs::create_directory(game_);
    WriteBytes(game_ / "Beispiel.TUR", ReadExample("Beispiel.TUR"));
    WriteBytes(game_ / "Beispiel.SPI", ReadExample("Beispiel.SPI"));
    // Seven players get an address below; Heinz Berg, who also plays, gets none. The count of
    // reminders rests on this.
    book.masterAddress = "klaus@example.org";
    // CP437 names, as the player file has them.
    SetAddress(book, "Anna Falk", "anna.falk@example.org");
    // In CP437 0x81 is the letter ü; the escape ends before the h, which is no hex digit. The
    // moves file shows the same name in UTF-8, as \xC3\xBC.
    SetAddress(book, "Bernd K\x81hn", "bernd.kuehn@example.org");
    SetAddress(book, "Carla Stern", "carla@example.net");
    SetAddress(book, "Dieter Wolf", "dieter.wolf@example.com");
    SetAddress(book, "Gabi Strau\xE1", "gabi@example.org");
    SetAddress(book, "Eva Brandt", "eva.brandt@example.com");
    SetAddress(book, "Frank Adler", "frank@example.org");
    WriteBytes(game_ / "Beispiel.ADR", FormatAddressFile(book));
  }

  // To be called after each change to `book`: the program is a process of its own and sees only
  // the file.
  void WriteAddresses() { WriteBytes(game_ / "Beispiel.ADR", FormatAddressFile(book)); }

  // No keys are sent, so the arguments must carry the whole run. Each call starts a new process;
  // what a second run knows of the first it has to find on disk.
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return RunWibo(game_, root_.path(), Keys(), {.arguments = arguments, .environment = {}});
  }

  AddressBook book;
  // For the replies read back by GMime.
  MailLibrary library_;
  TempFolder root_{"wibo_mail_in"};
  // Must stay below root_: members are initialized in the order of their declaration, and this one
  // uses the path of root_.
  fs::path game_ = root_.path() / "game";
};

// The three mailboxes are read one after the other into the same game, so their replies gather in
// one outbox and are counted together at the end.
TEST_F(MailInProcessTest, EveryMailboxOfTheFixturesGivesItsMovesAndAReplyToEachMail) {
  const std::map<std::string, std::string> before = GameFiles(game_);
  struct Case {
    const char* mailbox;
    // Each text has a line break at both ends, so it matches only a complete line of the moves
    // file.
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"thunderbird/Inbox", {"\nBernd K\xC3\xBChn: 53>60 1>5\n", "\nAnna Falk: 63>70 151>155\n"}},
      {"maildir",
       {"\nCarla Stern: 45>50\n", "\nDieter Wolf: -\n", "\nGabi Strau\xC3\x9F: 71>75\n"}},
      {"eml",
       {"\nEva Brandt: 5>10 31>35\n", "\nFrank Adler: NMR\n", "\nHeinz Berg: 61>65\n",
        "\nNeu: Ida Neumann <ida@example.net>: 310 240 180 120 55 3\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mailbox);
    const std::string file = (root_.path() / "zuege.txt").string();
    // Without this, a run that wrote no moves file could pass on the one from the mailbox before.
    fs::remove(file);
    const ProcessResult result =
        Run({"Beispiel", "--mail-in", (kFixtures / c.mailbox).string(), file});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string moves = ReadBytes(file);
    for (const char* line : c.lines) EXPECT_TRUE(Holds(moves, line)) << line << moves;
    EXPECT_TRUE(Holds(result.output, " Mails in den Postausgang gelegt.")) << result.output;
  }
  EXPECT_EQ(GameFiles(game_), before) << "no file of the game changes";

  // One reply per mail with a sender: 3 + 3 + 5; each read back alike by GMime and Python.
  const std::vector<fs::path> replies = Outbox(game_ / "Beispiel-Post");
  ASSERT_EQ(replies.size(), 11u);
  // The check of Anna's reply sits inside a condition; without this flag it would pass unseen if
  // no reply met the condition.
  bool sawAnna = false;
  for (const fs::path& path : replies) {
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = ReadBytes(path);
    EXPECT_TRUE(HasOnlyCrLfLines(bytes));
    const ParsedMail mime = ParsedByMime(bytes);
    const ParsedMail python = ParsedByPython(bytes);
    EXPECT_EQ(python.defects, "");
    EXPECT_EQ(mime.subject, python.subject);
    EXPECT_EQ(mime.inReplyTo, python.inReplyTo);
    EXPECT_EQ(mime.fromAddress, "klaus@example.org");
    EXPECT_EQ(mime.subject.substr(0, 4), "Re: ");
    EXPECT_FALSE(mime.inReplyTo.empty());
    ASSERT_EQ(python.parts.size(), 1u);
    if (python.toAddress == "anna.falk@example.org" &&
        Holds(python.parts[0].content, "Zug: 63>70 151>155")) {
      sawAnna = true;
      // The targets of both her moves, 70 and 155, appear among the six numbers after the move.
      EXPECT_TRUE(Holds(python.parts[0].content, "Schl\xC3\xA4ger danach: 301/246/181/155/70/2"))
          << python.parts[0].content;
    }
  }
  EXPECT_TRUE(sawAnna);

  // Reading the mailbox again answers no mail twice.
  const ProcessResult again = Run(
      {"Beispiel", "--mail-in", (kFixtures / "eml").string(), (root_.path() / "z.txt").string()});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_TRUE(Holds(again.output, "0 von 5 Mails in den Postausgang gelegt, 5 schon zuvor."))
      << again.output;
  // Still 3 + 3 + 5: the second reading of the folder of .eml files added nothing.
  EXPECT_EQ(Outbox(game_ / "Beispiel-Post").size(), 11u);
}

// --send: the replies go to the submission command, here one that appends each to a file.
TEST_F(MailInProcessTest, WithSendEachReplyGoesToTheSubmissionCommandOnce) {
  const fs::path sent = root_.path() / "gesendet.txt";
  // With tee -a every mail handed over makes the file longer, so a mail sent twice would show in
  // its bytes.
  book.submissionCommand = "tee -a " + sent.string();
  WriteAddresses();
  const std::vector<std::string> arguments = {"Beispiel", "--mail-in", (kFixtures / "eml").string(),
                                              (root_.path() / "z.txt").string(), "--send"};
  const ProcessResult first = Run(arguments);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_TRUE(Holds(first.output, "5 von 5 Mails verschickt.")) << first.output;
  const std::string mails = ReadBytes(sent);
  std::size_t replies = 0;
  // The line break in the pattern ties each hit to the start of a line, so the header's name
  // inside a line is not counted. The ++at moves past the hit, or the loop would find the same one
  // forever.
  for (std::size_t at = 0; (at = mails.find("\nIn-Reply-To: <", at)) != std::string::npos; ++at) {
    ++replies;
  }
  EXPECT_EQ(replies, 5u) << mails;
  EXPECT_TRUE(Holds(mails, "To: eva.brandt@example.com")) << mails;
  EXPECT_FALSE(Outbox(game_ / "Beispiel-Post").size() > 0) << "sent, not put into the outbox";

  const ProcessResult again = Run(arguments);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_TRUE(Holds(again.output, "0 von 5 Mails verschickt, 5 schon zuvor.")) << again.output;
  // Equal bytes show that the command received nothing more, whatever the program's message
  // claims.
  EXPECT_EQ(ReadBytes(sent), mails);
}

// --remind: a reminder goes to each silent player with an address once per tournament, however
// often the mailbox is read.
TEST_F(MailInProcessTest, EachSilentPlayerIsRemindedOnce) {
  // Of the seven players with an address, Eva and Frank have mail in this mailbox, which leaves 7
  // - 2 = 5 reminders; with the 5 replies that makes the 10 mails expected below.
  const std::vector<std::string> arguments = {"Beispiel", "--mail-in", (kFixtures / "eml").string(),
                                              (root_.path() / "z.txt").string(), "--remind"};
  const ProcessResult first = Run(arguments);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // The five replies, and a reminder to each of Anna, Bernd, Carla, Dieter and Gabi.
  EXPECT_TRUE(Holds(first.output, "10 von 10 Mails in den Postausgang gelegt.")) << first.output;
  const ProcessResult again = Run(arguments);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_TRUE(Holds(again.output, "0 von 10 Mails in den Postausgang gelegt, 10 schon zuvor."))
      << again.output;
  EXPECT_EQ(Outbox(game_ / "Beispiel-Post").size(), 10u);
}

// --send through msmtp to a local SMTP sink: every reply arrives once, to its mail's sender, as
// an answer to that mail that GMime and Python read alike.
TEST_F(MailInProcessTest, SentThroughMsmtpEachReplyArrivesOnceAtItsSender) {
  // Missing tools skip the test on a developer's machine but fail it where CI is set, so that it
  // cannot drop out there unnoticed.
  if (!CanRunSmtpSink()) {
    if (std::getenv("CI") != nullptr) FAIL() << "msmtp or python3-aiosmtpd missing";
    GTEST_SKIP() << "msmtp or python3-aiosmtpd missing";
  }
  SmtpSink sink(root_.path() / "arrived");
  ASSERT_GT(sink.port(), 0);
  // The port is known only once the sink runs, so the command is built now and the address file
  // written again.
  book.submissionCommand = MsmtpCommand(root_.path(), sink.port(), book.masterAddress);
  WriteAddresses();
  const std::vector<std::string> arguments = {"Beispiel", "--mail-in", (kFixtures / "eml").string(),
                                              (root_.path() / "z.txt").string(), "--send"};
  const ProcessResult first = Run(arguments);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_TRUE(Holds(first.output, "5 von 5 Mails verschickt.")) << first.output;
  const std::vector<fs::path> arrived = sink.Arrived(5);
  ASSERT_EQ(arrived.size(), 5u);
  for (const fs::path& mail : arrived) {
    SCOPED_TRACE(mail.string());
    const std::string bytes = ReadBytes(mail);
    const ParsedMail byPython = ParsedByPython(bytes);
    ParsedMail byMime = ParsedByMime(bytes);
    EXPECT_EQ(byPython.defects, "");
    // The defects come from Python's reading and were checked above; copying them keeps this field
    // from deciding the comparison of all the others.
    byMime.defects = byPython.defects;
    EXPECT_EQ(byMime, byPython);
    EXPECT_EQ(byPython.fromAddress, "klaus@example.org");
    // Searching backwards from position 0 can only match at the very start, so the result is 0 or
    // npos.
    EXPECT_EQ(byPython.subject.rfind("Re: ", 0), 0u) << byPython.subject;
    EXPECT_FALSE(byPython.inReplyTo.empty());
    // The envelope goes to the address the reply names, the sender of the mail it answers.
    EXPECT_EQ(ReadBytes(fs::path(mail).replace_extension(".rcpt")), byPython.toAddress);
  }

  const ProcessResult again = Run(arguments);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_TRUE(Holds(again.output, "0 von 5 Mails verschickt, 5 schon zuvor.")) << again.output;
  // Gives a mail wrongly sent again time to arrive before the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(sink.Arrived(0).size(), 5u) << "none sent twice";
}

// Players without a mail stand in the moves file with "?", and --check refuses it until each has
// been filled in. The test fills them with NMR, as a user could.
TEST_F(MailInProcessTest, TheWrittenFileIsCheckedAsToday) {
  const std::string file = (root_.path() / "zuege.txt").string();
  ASSERT_EQ(Run({"Beispiel", "--mail-in", (kFixtures / "eml").string(), file}).exitCode, 0);
  const ProcessResult refused = Run({"Beispiel", "--moves", file, "--check"});
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_TRUE(Holds(refused.output, "(Anna Falk): Hier steht noch \"?\"")) << refused.output;
  std::string moves = ReadBytes(file);
  // The search starts from the beginning each time, yet it ends: the replacement does not contain
  // the pattern, so every round leaves one "?" fewer.
  for (std::size_t at; (at = moves.find(": ?\n")) != std::string::npos;) {
    moves.replace(at, 4, ": NMR\n");
  }
  WriteBytes(file, moves);
  const ProcessResult accepted = Run({"Beispiel", "--moves", file, "--check"});
  EXPECT_EQ(accepted.exitCode, 0) << accepted.output;
  // The eight are the players of the example, the new one is Ida Neumann from the mailbox. Flat is
  // needed because the message may be wrapped inside this text.
  EXPECT_TRUE(Holds(Flat(accepted.output), "ist in Ordnung: 8 Züge, 1 neue Spieler"))
      << accepted.output;
}

TEST_F(MailInProcessTest, AMailboxThatCannotBeReadIsNamedAndNothingIsWritten) {
  const fs::path link = root_.path() / "link";
  // The link leads to a mailbox that can be read, so the refusal is due to the link itself.
  fs::create_directory_symlink(kFixtures / "maildir", link);
  const fs::path closed = root_.path() / "closed";
  fs::create_directory(closed);
  fs::permissions(closed, fs::perms::none);
  const std::string file = (root_.path() / "zuege.txt").string();
  struct Case {
    fs::path mailbox;
    const char* says;
  };
  std::vector<Case> cases = {
      {root_.path() / "missing", "gibt es nicht."},
      {link, "ist eine Verknüpfung und wird nicht verfolgt"},
  };
  // Root may read a folder whatever its permissions, so under root this case would not be refused.
  if (::geteuid() != 0) cases.push_back({closed, "kann nicht gelesen werden: Permission denied"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mailbox.string());
    const ProcessResult result = Run({"Beispiel", "--mail-in", c.mailbox.string(), file});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(Holds(result.output, "Das Postfach \"" + c.mailbox.string() + "\""))
        << result.output;
    EXPECT_TRUE(Holds(Flat(result.output), c.says)) << result.output;
    EXPECT_TRUE(Holds(result.output, "Es wurde nichts geschrieben.")) << result.output;
    // All cases share this file name, which works because none of them may create it.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(game_ / "Beispiel-Post"));
  }
  // Opens the folder again so that it can be cleared away with the rest. The loop uses EXPECT, not
  // ASSERT, so a failed check does not return before this line.
  fs::permissions(closed, fs::perms::owner_all);
}

}  // namespace
}  // namespace wibo::testing
