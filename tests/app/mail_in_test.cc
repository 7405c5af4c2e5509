// --mail-in on the example game in memory, its mails in a folder of .eml files: each mail placed
// by its sender's address or a name line, the latest of a player's counting, the moves file
// that --check then takes as any other, the listing, and a reply to every mail (recorded).
#include "app/mail_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/mail_replies.h"
#include "app/run_sequence.h"
#include "base/cp437.h"
#include "base/utf8.h"
#include "e2e/wibo_process.h"
#include "engine/random_source.h"
#include "mail/mail_library.h"
#include "state/address_file.h"
#include "support/cp437_of.h"
#include "support/example_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

/// Keeps every mail it is given, each delivered unless told to fail.
class RecordingDelivery : public MailDelivery {
 public:
  RecordingDelivery(std::vector<OutgoingMail>& sent, bool fails) : sent_(sent), fails_(fails) {}
  DeliveryOutcome Deliver(const OutgoingMail& mail) override {
    sent_.push_back(mail);
    return {.recipient = mail.to,
            .delivered = !fails_,
            .message = fails_ ? "endete mit Status 75" : "",
            .alreadyDelivered = false,
            .messageId = ""};
  }

 private:
  std::vector<OutgoingMail>& sent_;
  bool fails_;
};

/// A mail as a mail program writes it (UTF-8, CR LF).
std::string Eml(const std::string& from, const std::string& date, const std::string& id,
                const std::string& body, const std::string& subject = "Zug") {
  std::string mail = "From: " + from + "\nTo: klaus@example.org\nSubject: " + subject +
                     "\nMessage-ID: <" + id + ">\nReferences: <aufruf@example.org>\n";
  if (!date.empty()) mail += "Date: " + date + "\n";
  mail +=
      "MIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\n"
      "Content-Transfer-Encoding: 8bit\n\n" +
      body;
  std::string crlf;
  for (char c : mail) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

class MailInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Beispiel.SPI", "Beispiel.TUR"}) files.files[name] = ReadExample(name);
    book.masterAddress = "klaus@example.org";
    SetAddress(book, "Anna Falk", "anna.falk@example.org");
    SetAddress(book, "Carla Stern", "carla@example.net");
    SetAddress(book, "Dieter Wolf", "dieter.wolf@example.com");
    SetAddress(book, "Eva Brandt", "eva.brandt@example.com");
    SetAddress(book, "Gabi Strau\xE1", "gabi@example.org");
    fs::create_directory(mailbox);
  }

  void Put(const std::string& name, const std::string& bytes) { WriteBytes(mailbox / name, bytes); }

  int Run(bool remind = false) {
    files.files["Beispiel.ADR"] = FormatAddressFile(book);
    MailInRequest request;
    request.gameName = "Beispiel";
    request.mailbox = SystemText(mailbox.string());
    request.remind = remind;
    request.openDelivery = [this](FileSystem&, const std::string&, bool, const std::string&) {
      return std::make_unique<RecordingDelivery>(sent, deliveryFails);
    };
    auto random = MakeSeededRandom(1);
    SystemClock clock;
    return RunMailIn(screen, files, files, clock, *random, request);
  }

  std::string Moves() const { return files.Has("zuege.txt") ? files.Contents("zuege.txt") : ""; }

  /// The reply to the mail with `id`.
  const OutgoingMail* ReplyTo(const std::string& id) const {
    for (const OutgoingMail& mail : sent) {
      if (mail.inReplyTo == "<" + id + ">") return &mail;
    }
    return nullptr;
  }

  TempFolder root{"wibo_mail_in"};
  fs::path mailbox = root.path() / "postfach";
  MemoryFileSystem files;
  AddressBook book;
  ScreenConsole screen;
  std::vector<OutgoingMail> sent;
  bool deliveryFails = false;
};

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

/// A mail's text with its lines joined by blanks, as it reads.
std::string Flat(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

/// The screen's CP437 text as UTF-8, each line broken by the wrapping joined to the one before.
std::string Listing(const ScreenConsole& screen) {
  const std::string text = Cp437ToUtf8(screen.Text()).bytes();
  std::string flat;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && text.compare(i + 1, 3, "   ") == 0) {
      while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
      flat += ' ';
    } else {
      flat += text[i];
    }
  }
  return flat;
}

const char kMonday[] = "Mon, 4 Jan 2027 10:00:00 +0100";

TEST_F(MailInTest, EachMailIsPlacedAndTheMovesFileIsCheckedAsAnyOther) {
  // By the sender's address: the move alone, and the line with the name.
  Put("1.eml",
      Eml("Anna Falk <Anna.Falk@Example.org>", kMonday, "a1", "Hallo,\n\n63>70\n\nAnna\n"));
  Put("2.eml", Eml("carla@example.net", kMonday, "c1", "Carla Stern: 45>50\n"));
  // Bernd has no address on file: his name line places the mail.
  Put("3.eml", Eml("bernd@example.org", kMonday, "b1", "Bernd K\xC3\xBChn: -\n"));
  // A newcomer from an unknown sender gets the sender's address.
  Put("4.eml", Eml("ida@example.net", kMonday, "i1", "Neu: Ida Neumann: 310 240 180 120 55 3\n"));
  // From Dieter's address a line for Eva; from an unknown address a line for Eva, who has one.
  Put("5.eml", Eml("dieter.wolf@example.com", kMonday, "d1", "Eva Brandt: NMR\n"));
  Put("6.eml", Eml("fremd@example.net", kMonday, "f1", "Eva Brandt: -\n"));
  // Gabi writes no move.
  Put("7.eml", Eml("gabi@example.org", kMonday, "g1", "Ich bin im Urlaub.\n"));
  // A newcomer whose address could not stand in his line.
  Put("9.eml", Eml("\"a,b\"@example.net", kMonday, "u1", "Neu: Udo: 1 2 3 4 5 6\n"));
  // The game master's own call for moves, with the template's lines: no move, no reply.
  Put("8.eml",
      Eml("Klaus <KLAUS@example.org>", kMonday, "k1", "Anna Falk: ?\nBernd K\xC3\xBChn: -\n"));
  files.files["Beispiel.ADR"] = FormatAddressFile(book);
  const std::map<std::string, std::string> before = files.files;
  ASSERT_EQ(Run(), 0) << screen.Text();

  const std::string moves = Moves();
  for (const char* line :
       {"Turnier: 6\n", "\nAnna Falk: 63>70\n", "\nCarla Stern: 45>50\n",
        "\nBernd K\xC3\xBChn: -\n", "\nNeu: Ida Neumann <ida@example.net>: 310 240 180 120 55 3\n",
        "\nDieter Wolf: ?\n", "\nEva Brandt: ?\n", "\nGabi Strau\xC3\x9F: ?\n",
        "# Mail von Anna.Falk@Example.org, 2027-01-04 10:00 +0100, <a1>\nAnna Falk"}) {
    EXPECT_TRUE(Holds(moves, line)) << line << "\n" << moves;
  }
  const std::string listing = Listing(screen);
  EXPECT_TRUE(Holds(listing, "neuer Spieler \"Ida Neumann\": 310 240 180 120 55 3\n")) << listing;
  EXPECT_TRUE(Holds(listing, "passt in keine Zeile eines neuen Spielers")) << listing;
  EXPECT_TRUE(Holds(listing,
                    "8.eml (KLAUS@example.org, 2027-01-04 10:00 +0100): nicht "
                    "zugeordnet: sie kommt vom Spielleiter selbst"))
      << listing;
  EXPECT_TRUE(Holds(listing, "5.eml (dieter.wolf@example.com, 2027-01-04 10:00 +0100): nicht"))
      << listing;
  EXPECT_TRUE(Holds(listing, "nennt aber nur den Spieler \"Eva Brandt\"")) << listing;
  EXPECT_TRUE(Holds(listing, "kommt aber nicht von seiner Adresse")) << listing;
  EXPECT_TRUE(Holds(listing, "7.eml (gabi@example.org, 2027-01-04 10:00 +0100): nicht verstanden"))
      << listing;
  EXPECT_TRUE(Holds(listing, "Nichts gekommen von: Dieter Wolf, Gabi Strau\xC3\x9F, Eva Brandt,"))
      << listing;
  EXPECT_EQ(sent.size(), 8u) << "a reply to every mail but the game master's own";

  // No file of the game changed; the moves file is checked as every moves file is.
  std::map<std::string, std::string> after = files.files;
  after.erase("zuege.txt");
  EXPECT_EQ(after, before);
  ScreenConsole check;
  ProgramRequest request{
      .gameName = "Beispiel", .movesFile = SystemText("zuege.txt"), .checkOnly = true};
  auto random = MakeSeededRandom(1);
  EXPECT_EQ(RunProgram(check, files, *random, request), 1);
  EXPECT_TRUE(Holds(check.Text(), "(Dieter Wolf): Hier steht noch \"?\"")) << check.Text();
  std::string filled = moves;
  for (std::size_t at; (at = filled.find(": ?\n")) != std::string::npos;) {
    filled.replace(at, 4, ": NMR\n");
  }
  files.files["zuege.txt"] = filled;
  ScreenConsole again;
  EXPECT_EQ(RunProgram(again, files, *random, request), 0) << again.Text();
}

TEST_F(MailInTest, OfAPlayersMailsTheLatestCountsTheOthersAreReplaced) {
  struct Case {
    const char* name;
    const char* date;
    const char* move;
  };
  // In the mailbox's order; the latest by Date is the second, a mail without Date counts as
  // the earliest, and of two with the same Date the later in the mailbox.
  const Case cases[] = {
      {"1.eml", "Mon, 4 Jan 2027 10:00:00 +0100", "63>64"},
      {"2.eml", "Tue, 5 Jan 2027 09:00:00 +0100", "63>70"},
      {"3.eml", "", "63>80"},
      {"4.eml", "Tue, 5 Jan 2027 09:00:00 +0200", "63>90"},
  };
  for (const Case& c : cases) {
    Put(c.name, Eml("anna.falk@example.org", c.date, c.name, std::string(c.move) + "\n"));
  }
  // Carla's two mails of the same minute: the later one in the mailbox counts; the same mail
  // once more is answered once, and replaces nothing.
  Put("5.eml", Eml("carla@example.net", kMonday, "c5", "45>46\n"));
  Put("6.eml", Eml("carla@example.net", kMonday, "c6", "45>47\n"));
  Put("7.eml", Eml("carla@example.net", kMonday, "c6", "45>47\n"));
  ASSERT_EQ(Run(), 0) << screen.Text();
  EXPECT_EQ(sent.size(), 6u);
  EXPECT_TRUE(Holds(Listing(screen),
                    "7.eml (carla@example.net, 2027-01-04 10:00 +0100): dieselbe "
                    "Mail wie 6.eml"))
      << screen.Text();
  EXPECT_TRUE(Holds(Moves(), "\nAnna Falk: 63>70\n")) << Moves();
  EXPECT_TRUE(Holds(Moves(), "\nCarla Stern: 45>47\n")) << Moves();
  const std::string listing = Listing(screen);
  for (const char* replaced : {"1.eml", "3.eml", "4.eml"}) {
    EXPECT_TRUE(Holds(listing, std::string(replaced) + " (anna.falk@example.org")) << listing;
    const OutgoingMail* reply = ReplyTo(replaced);
    ASSERT_NE(reply, nullptr) << replaced;
    EXPECT_TRUE(Holds(Flat(reply->text),
                      "zählt nicht: es zählt deine spätere Mail vom "
                      "2027-01-05 09:00 +0100"))
        << reply->text;
  }
  EXPECT_TRUE(Holds(listing, "ersetzt durch 2.eml")) << listing;
  EXPECT_TRUE(Holds(listing,
                    "5.eml (carla@example.net, 2027-01-04 10:00 +0100): ersetzt durch "
                    "6.eml"))
      << listing;
}

// A player's address inside another sender's quoted local part is not his: the mail is no move of
// his, and his line stays open.
TEST_F(MailInTest, AnAddressQuotedInsideAnotherSendersIsNotThePlayers) {
  Put("1.eml", Eml("\"x<anna.falk@example.org>\"@example.net", kMonday, "x1", "NMR\n"));
  Put("2.eml", Eml("Mallory <\"<carla@example.net>\"@example.net>", kMonday, "x2", "45>50\n"));
  ASSERT_EQ(Run(), 0) << screen.Text();
  EXPECT_TRUE(Holds(Moves(), "\nAnna Falk: ?\n")) << Moves();
  EXPECT_TRUE(Holds(Moves(), "\nCarla Stern: ?\n")) << Moves();
  EXPECT_TRUE(Holds(Listing(screen), "nicht zugeordnet: ihr Absender ist keinem Spieler"))
      << screen.Text();
}

// Every line of a reply fits a mail's 78 columns.
void ExpectNarrowLines(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    std::size_t characters = 0;
    for (std::size_t at = 0; at < line.size(); ++characters) DecodeUtf8(line, at);
    EXPECT_LE(characters, kMailColumns) << line;
    start = end + 1;
  }
}

TEST_F(MailInTest, TheRepliesSayWhatIsEvaluatedOrWhatIsWrongAndAnswerTheirMail) {
  Put("1.eml", Eml("Anna Falk <anna.falk@example.org>", kMonday, "a1", "63>70\n",
                   "Zug f\xC3\xBCr Turnier 6"));
  Put("2.eml", Eml("dieter.wolf@example.com", kMonday, "d1", "Dieter Wolf: 99>100 20>400\n",
                   "Re: Turnier 6"));
  Put("3.eml", Eml("gabi@example.org", kMonday, "g1", "Hallo!\n"));
  ASSERT_EQ(Run(), 0) << screen.Text();
  ASSERT_EQ(sent.size(), 3u);

  const OutgoingMail* accepted = ReplyTo("a1");
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->from, "klaus@example.org");
  EXPECT_EQ(accepted->to, "anna.falk@example.org");
  EXPECT_EQ(accepted->subject, "Re: Zug f\xC3\xBCr Turnier 6");
  EXPECT_EQ(accepted->references, (std::vector<std::string>{"<aufruf@example.org>", "<a1>"}));
  EXPECT_FALSE(accepted->deliveryKey.empty());
  // Anna holds 301/246/181/151/63/2 and may make 2 swaps; 1 is left, under the cap of 4.
  for (const char* part :
       {"Hallo Anna Falk,", "Turnier 6 (\"Frühjahrspokal\") wird ausgewertet:", "Zug: 63>70",
        "Schläger danach: 301/246/181/151/70/2", "Angesparte Wechsel danach: 1"}) {
    EXPECT_TRUE(Holds(accepted->text, part)) << part << "\n" << accepted->text;
  }

  const OutgoingMail* faulty = ReplyTo("d1");
  ASSERT_NE(faulty, nullptr);
  EXPECT_EQ(faulty->subject, "Re: Turnier 6");
  EXPECT_TRUE(Holds(faulty->text, "Dein Zug \"99>100 20>400\"")) << faulty->text;
  EXPECT_TRUE(Holds(faulty->text, "  - Wechsel 1 (99>100): einen Schläger 99 hat der Spieler"))
      << faulty->text;
  EXPECT_TRUE(Holds(Listing(screen), "Zug von \"Dieter Wolf\" mit Fehlern: 99>100 20>400"))
      << screen.Text();

  const OutgoingMail* none = ReplyTo("g1");
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(Holds(Flat(none->text), "wird nicht ausgewertet: in ihr steht kein Zug."))
      << none->text;
  EXPECT_TRUE(Holds(none->text, "\"63>70 150>155\"")) << none->text;
  for (const OutgoingMail& mail : sent) ExpectNarrowLines(mail.text);
}

TEST_F(MailInTest, RemindersGoToThePlayersWithAnAddressFromWhomNothingCame) {
  Put("1.eml", Eml("anna.falk@example.org", kMonday, "a1", "63>70\n"));
  ASSERT_EQ(Run(/*remind=*/true), 0) << screen.Text();
  std::vector<std::string> reminded;
  for (const OutgoingMail& mail : sent) {
    if (mail.inReplyTo.empty()) reminded.push_back(mail.to);
  }
  EXPECT_EQ(reminded, (std::vector<std::string>{"carla@example.net", "dieter.wolf@example.com",
                                                "gabi@example.org", "eva.brandt@example.com"}));
  ExpectNarrowLines(sent.back().text);
  // Eva: 290/211/170/90/31/5, 2 swaps saved and 1 of this move.
  EXPECT_TRUE(Holds(sent.back().text,
                    "Deine Schläger: 290/211/170/90/31/5, diesmal 0 bis 3 "
                    "Wechsel.\n  Deine Zeile: Eva Brandt: ?\n"))
      << sent.back().text;
}

TEST_F(MailInTest, WithoutTheGameMastersAddressNoReplyGoesAndTheListingSaysSoOnce) {
  book.masterAddress.clear();
  Put("1.eml", Eml("anna.falk@example.org", kMonday, "a1", "63>70\n"));
  Put("2.eml", Eml("carla@example.net", kMonday, "c1", "45>50\n"));
  ASSERT_EQ(Run(/*remind=*/true), 0) << screen.Text();
  EXPECT_TRUE(sent.empty());
  const std::string listing = Listing(screen);
  const std::size_t said = listing.find("Ohne Adresse des Spielleiters");
  ASSERT_NE(said, std::string::npos) << listing;
  EXPECT_EQ(listing.find("Ohne Adresse des Spielleiters", said + 1), std::string::npos);
  EXPECT_TRUE(Holds(Moves(), "\nAnna Falk: 63>70\n"));
}

TEST_F(MailInTest, AMailboxThatCannotBeReadOrAFileOfTheGameMastersOwnStopsItWritingNothing) {
  Put("1.eml", Eml("anna.falk@example.org", kMonday, "a1", "63>70\n"));
  files.files["zuege.txt"] = "Anna Falk: 63>70\n";
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Holds(screen.Text(), "stammt nicht von --mail-in")) << screen.Text();
  EXPECT_EQ(files.Contents("zuege.txt"), "Anna Falk: 63>70\n");
  EXPECT_TRUE(sent.empty());

  // One that --mail-in wrote is replaced.
  files.files.erase("zuege.txt");
  ASSERT_EQ(Run(), 0) << screen.Text();
  Put("2.eml", Eml("carla@example.net", kMonday, "c1", "45>50\n"));
  ASSERT_EQ(Run(), 0) << screen.Text();
  EXPECT_TRUE(Holds(Moves(), "\nCarla Stern: 45>50\n"));

  fs::remove_all(mailbox);
  files.files.erase("zuege.txt");
  sent.clear();
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Holds(screen.Text(), "gibt es nicht.")) << screen.Text();
  EXPECT_FALSE(files.Has("zuege.txt"));
  EXPECT_TRUE(sent.empty());
}

// A reply that does not go is named with its recipient; the moves file stands, the exit code is 1.
TEST_F(MailInTest, AReplyThatCannotBeDeliveredIsNamedAndEndsWithExitCodeOne) {
  deliveryFails = true;
  Put("1.eml", Eml("anna.falk@example.org", kMonday, "a1", "63>70\n"));
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(Holds(Listing(screen), "An anna.falk@example.org: endete mit Status 75"))
      << screen.Text();
  EXPECT_TRUE(Holds(Listing(screen), "0 von 1 Mails in den Postausgang gelegt.")) << screen.Text();
  EXPECT_TRUE(Holds(Moves(), "\nAnna Falk: 63>70\n"));
}

}  // namespace
}  // namespace wibo::testing
