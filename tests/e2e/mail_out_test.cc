// wibo NAME --mail-out after a run of the example game: the outbox, the record, the refusals,
// and the mails sent through msmtp to a local SMTP sink.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "base/cp437_text.h"
#include "e2e/smtp_sink.h"
#include "e2e/wibo_process.h"
#include "mail/parsed_mail.h"
#include "state/address_file.h"
#include "support/example_run.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

// Runs the real program on the example game and checks what its --mail-out option prints, returns
// and leaves behind. The fixture first plays the whole example run, since the mails are made from
// that run's results. A test then stores book_ with WriteAddresses, changed where needed, and
// starts the program through MailOut, which learns the addresses from the stored file. The mails
// found in the outbox, or received by a local SMTP sink, go through ExpectResultsMail, which holds
// them against the files of the game.
class KeysFromText : public Keys {
 public:
  // Drops the last byte whatever it is, so the text has to end in its line break: "\n" hands Line
  // an empty text.
  explicit KeysFromText(std::string_view bytes) { Line(bytes.substr(0, bytes.size() - 1)); }
};

// A missing folder gives an empty list, so a test fails on the count and not on an exception. The
// list is sorted because directory_iterator promises no order.
std::vector<fs::path> Mails(const fs::path& folder) {
  std::vector<fs::path> mails;
  if (!fs::is_directory(folder)) return mails;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".eml") mails.push_back(entry.path());
  }
  std::sort(mails.begin(), mails.end());
  return mails;
}

// The example game after the README's run (tournament 6 evaluated), its game master and two of
// its players with addresses.
class MailOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    fs::create_directory(game_);
    for (const auto& [name, bytes] : ExampleGameFiles()) WriteBytes(game_ / name, bytes);
    const ProcessResult run = RunWibo(game_, temp_.path(), KeysFromText(kExampleRunKeys));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    book_.masterAddress = "spielleiter@example.org";
    // The names are held in CP437 here, while the mails are expected to greet in UTF-8, so the
    // umlaut in the second name also tests the conversion.
    book_.players = {{"Anna Falk", "anna@example.org"}, {"Bernd Kühn"_cp437, "bernd@example.org"}};
  }

  void WriteAddresses() { WriteBytes(game_ / "Beispiel.ADR", FormatAddressFile(book_)); }

  ProcessResult MailOut(std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"Beispiel", "--mail-out"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    RunOptions options;
    options.arguments = arguments;
    return RunWibo(game_, temp_.path(), Keys(), options);
  }

  // The "|" after each file lets the comparison notice even a byte that moves from the end of one
  // file to the start of the next.
  std::string GameFiles() {
    std::string all;
    for (const char* name : {"Beispiel.SPI", "Beispiel.TUR", "Beispiel.ADR", "Beispiel.txt"}) {
      all += ReadBytes(game_ / name) + "|";
    }
    return all;
  }

  // Each mail as both readers see it, the same, without defects, to one of the two players.
  void ExpectResultsMail(const std::string& bytes) {
    EXPECT_TRUE(HasOnlyCrLfLines(bytes));
    const ParsedMail byPython = ParsedByPython(bytes);
    ParsedMail byMime = ParsedByMime(bytes);
    EXPECT_EQ(byPython.defects, "");
    // The defects of the Python reader are checked by themselves above; copying them over takes
    // that field out of the comparison, so only the rest has to agree.
    byMime.defects = byPython.defects;
    EXPECT_EQ(byMime, byPython);
    EXPECT_EQ(byPython.subject, "Beispiel: Turnier 6 – Ergebnisse");
    EXPECT_EQ(byPython.fromAddress, "spielleiter@example.org");
    EXPECT_TRUE(byPython.toAddress == "anna@example.org" ||
                byPython.toAddress == "bernd@example.org")
        << byPython.toAddress;
    // The lines below index parts 0 to 2, so any other count stops here. An ASSERT leaves only
    // this helper; the calling test goes on.
    ASSERT_EQ(byPython.parts.size(), 3u);
    const std::string& text = byPython.parts[0].content;
    EXPECT_NE(text.find("Im Turnier: Platz "), std::string::npos) << text;
    EXPECT_NE(text.find(byPython.toAddress == "anna@example.org" ? "Hallo Anna Falk,"
                                                                 : "Hallo Bernd Kühn,"),
              std::string::npos)
        << text;
    EXPECT_EQ(byPython.parts[1].fileName, "Beispiel-6.txt");
    EXPECT_EQ(byPython.parts[1].content, ReadBytes(game_ / "Beispiel.txt"));
    EXPECT_EQ(byPython.parts[2].type, "text/html");
    EXPECT_EQ(byPython.parts[2].content, ReadBytes(game_ / "Beispiel.HTM"));
  }

  TempFolder temp_{"wibo_mail_out"};
  fs::path game_ = temp_.path() / "game";
  fs::path outbox_ = game_ / "Beispiel-Post";
  AddressBook book_;
};

TEST_F(MailOutTest, EachPlayerWithAnAddressGetsOneMailInTheOutbox) {
  WriteAddresses();
  // Taken after WriteAddresses, so the address file is part of what the mail run must leave alone.
  const std::string before = GameFiles();
  const ProcessResult first = MailOut();
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("Anna Falk <anna@example.org>: abgelegt als"), std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find("Ohne Mail-Adresse, keine Mail: "), std::string::npos);
  EXPECT_NE(first.output.find("Carla Stern"), std::string::npos);
  const std::vector<fs::path> mails = Mails(outbox_);
  ASSERT_EQ(mails.size(), 2u);
  for (const fs::path& mail : mails) {
    SCOPED_TRACE(mail.string());
    ExpectResultsMail(ReadBytes(mail));
  }
  EXPECT_EQ(GameFiles(), before);

  // Once more: nothing is put there again, and the listing says so.
  const ProcessResult second = MailOut();
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("0 abgelegt, 2 schon zuvor"), std::string::npos) << second.output;
  EXPECT_EQ(Mails(outbox_).size(), 2u);
}

// A player renamed with --players after the run keeps his address: his mail goes to it, under
// his new name; a player removed since is one without an address.
TEST_F(MailOutTest, APlayerRenamedOrRemovedSinceTheRunIsFoundUnderHisNewName) {
  WriteAddresses();
  RunOptions players;
  players.arguments = {"--players", "Beispiel"};
  // The order after the run follows its dice: each player's number is read from the list.
  const std::string list = RunWibo(game_, temp_.path(), KeysFromText("\n"), players).output;
  const auto number = [&](const std::string& name) {
    // Finds the dot before the name and steps back over the digits: for "12. Anna Falk" it goes
    // from the dot to the 1, and the text up to the dot is "12".
    std::size_t at = list.find(". " + name);
    while (at > 0 && list[at - 1] >= '0' && list[at - 1] <= '9') --at;
    return list.substr(at, list.find('.', at) - at);
  };
  // Both numbers come from the list printed before the rename. U is followed by the new name, E by
  // J; KeysFromText takes off the last line break.
  const std::string keys =
      number("Anna Falk") + "\nUAnna Meier\n" + number("Bernd Kühn") + "\nEJ\n\nJ\n";
  const ProcessResult renamed = RunWibo(game_, temp_.path(), KeysFromText(keys), players);
  ASSERT_EQ(renamed.exitCode, 0) << renamed.output;
  // The renaming run itself has changed the address file. book_ still holds the old name, so
  // WriteAddresses must not be called again in this test.
  ASSERT_NE(ReadBytes(game_ / "Beispiel.ADR").find("Anna Meier <anna@example.org>"),
            std::string::npos)
      << renamed.output;
  const ProcessResult result = MailOut();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Anna Meier <anna@example.org>: abgelegt als"), std::string::npos)
      << result.output;
  // The name has to come after this heading. If the heading is missing, the search starts at npos
  // and finds nothing, so the next check fails.
  const std::size_t without = result.output.find("Ohne Mail-Adresse, keine Mail: ");
  EXPECT_NE(result.output.find("Bernd K", without), std::string::npos) << result.output;
  const std::vector<fs::path> mails = Mails(outbox_);
  ASSERT_EQ(mails.size(), 1u);
  const std::string text = ParsedByPython(ReadBytes(mails[0])).parts[0].content;
  EXPECT_NE(text.find("Hallo Anna Meier,"), std::string::npos) << text;
  EXPECT_NE(text.find("\nAnna Meier: ?"), std::string::npos) << text;
}

// Without the sender's address, or without the run's results in the archive, no mail is made.
TEST_F(MailOutTest, WithoutTheSenderOrTheResultsNothingIsComposed) {
  const struct {
    const char* what;
    std::function<void()> take;
    const char* said;
  } cases[] = {
      {"no address of the game master", [this] { book_.masterAddress.clear(); },
       "keine Mail-Adresse des Spielleiters"},
      {"no archive", [this] { fs::remove_all(game_ / "Beispiel-Archiv"); },
       "keine Ergebnisse von Turnier 6"},
  };
  // The cases share one fixture and run in this order: the removed archive is not put back, so
  // that case has to stay last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.take();
    WriteAddresses();
    const ProcessResult result = MailOut();
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find(c.said), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(outbox_));
    book_.masterAddress = "spielleiter@example.org";
  }
}

TEST_F(MailOutTest, SentThroughMsmtpEachMailArrivesOnceAndAFailureIsReported) {
  if (!CanRunSmtpSink()) {
    if (std::getenv("CI") != nullptr) FAIL() << "msmtp or python3-aiosmtpd missing";
    GTEST_SKIP() << "msmtp or python3-aiosmtpd missing";
  }
  SmtpSink sink(temp_.path() / "arrived");
  ASSERT_GT(sink.port(), 0);
  const auto msmtp = [&](int port) {
    return MsmtpCommand(temp_.path(), port, "spielleiter@example.org");
  };

  // No server at that port: msmtp fails, each mail is reported, none counts as sent.
  book_.submissionCommand = msmtp(1);
  WriteAddresses();
  const ProcessResult failed = MailOut({"--send"});
  EXPECT_EQ(failed.exitCode, 1) << failed.output;
  EXPECT_NE(failed.output.find("Falk <anna@example.org>: nicht gesendet: \"msmtp -C"),
            std::string::npos)
      << failed.output;
  EXPECT_NE(failed.output.find("endete mit Status "), std::string::npos) << failed.output;
  EXPECT_NE(failed.output.find("2 nicht versandt"), std::string::npos) << failed.output;

  // The same mails now go to the sink's port; had the failed attempt been recorded as a sending,
  // they would be passed over here.
  book_.submissionCommand = msmtp(sink.port());
  WriteAddresses();
  const ProcessResult sent = MailOut({"--send"});
  EXPECT_EQ(sent.exitCode, 0) << sent.output;
  // The full stop matters: a run that passes over mails prints a comma and their number, as the
  // third run below does.
  EXPECT_NE(sent.output.find("2 gesendet."), std::string::npos) << sent.output;
  const std::vector<fs::path> arrived = sink.Arrived(2);
  ASSERT_EQ(arrived.size(), 2u);
  std::vector<std::string> recipients;
  for (const fs::path& mail : arrived) {
    SCOPED_TRACE(mail.string());
    ExpectResultsMail(ReadBytes(mail));
    recipients.push_back(ReadBytes(fs::path(mail).replace_extension(".rcpt")));
  }
  // The order of arrival is not fixed. The exact list also catches two mails to the same player,
  // which ExpectResultsMail alone would let pass.
  std::sort(recipients.begin(), recipients.end());
  EXPECT_EQ(recipients, (std::vector<std::string>{"anna@example.org", "bernd@example.org"}));

  const ProcessResult again = MailOut({"--send"});
  EXPECT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.output.find("0 gesendet, 2 schon zuvor"), std::string::npos) << again.output;
  // Gives a mail sent once too often time to arrive before the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(sink.Arrived(0).size(), 2u);
}

}  // namespace
}  // namespace wibo::testing
