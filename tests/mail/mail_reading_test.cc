// The reading of mails as users' mail programs write them: the fixtures of tests/fixtures/mail
// (a Thunderbird mbox, a Maildir of getmail and fetchmail, .eml files of web mailers and others)
// and malformed mails, which are listed as not understood, never a crash or a hang.
#include "mail/mail_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/wibo_process.h"
#include "mail/html_text.h"
#include "mail/mail_library.h"
#include "mail/mailbox.h"
#include "mail/quoted_text.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(WIBO_SOURCE_DIR) / "tests" / "fixtures" / "mail";

class MailReadingTest : public ::testing::Test {
 protected:
  MailLibrary library_;
};

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each fixture's sender, subject and the move its text must hold, and a line of a quoted earlier
// mail, a signature or the other part of an alternative that it must not.
TEST_F(MailReadingTest, TheFixturesGiveTheirSenderAndTheTextTheSenderWrote) {
  struct Case {
    const char* file;
    const char* sender;
    const char* subject;
    const char* holds;
    const char* lacks;
    bool dated;
  };
  const Case cases[] = {
      // ISO-8859-1, quoted-printable, an encoded subject; delivered by fetchmail.
      {"maildir/new/1799053200.M411P2201Q1.mailhost", "carla@example.net",
       "Zug f\xC3\xBCr Turnier 6",
       "Carla Stern: 45>50\n\nSch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
       "e",
       "=FC", true},
      // Windows-1252 in base64 from Outlook: its typographic quotes and the en dash of the subject.
      {"maildir/cur/1799056800.M99P3301Q2.mailhost:2,S", "dieter.wolf@example.com",
       "WIBO \xE2\x80\x93 Zug", "\xE2\x80\x9ETurnier 6\xE2\x80\x9C:\n\nDieter Wolf: -", "\r", true},
      // ISO-8859-15: the euro sign and an encoded sender's name.
      {"maildir/new/1799060400.M7P4401Q3.mailhost", "gabi@example.org", "Zug",
       "Gabi Strau\xC3\x9F: 71>75\n\nDer Einsatz: 5 \xE2\x82\xAC", "=A4", true},
      // HTML only, from a web mailer: its quoted earlier mail in a blockquote left out.
      {"eml/html_only.eml", "eva.brandt@example.com", "Re: Turnier 6",
       "Eva Brandt: 5>10 31>35\nLiebe Gr\xC3\xBC\xC3\x9F"
       "e, Eva",
       "Frank Adler", true},
      // Only an attached text file.
      {"eml/attachment_only.eml", "frank@example.org", "Zug als Datei", "Frank Adler: NMR", "",
       true},
      // A forward: the forwarded mail is what the sender sends; plain text before HTML.
      {"eml/forward.eml", "heinz@example.org", "Fwd: Zug",
       "-------- Weitergeleitete Nachricht --------", "140", true},
      {"eml/no_date.eml", "ida@example.net", "Mitspielen", "Neu: Ida Neumann: 310 240 180 120 55 3",
       "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const IncomingMail mail = ReadMail(ReadBytes(kFixtures / c.file));
    EXPECT_EQ(mail.fault, MailFault::kNone);
    EXPECT_EQ(mail.senderAddress, c.sender);
    EXPECT_EQ(mail.subject, c.subject);
    EXPECT_TRUE(Holds(mail.text, c.holds)) << mail.text;
    if (*c.lacks != 0) {
      EXPECT_FALSE(Holds(mail.text, c.lacks)) << mail.text;
    }
    EXPECT_EQ(mail.date.has_value(), c.dated);
    EXPECT_EQ(mail.messageId.front(), '<');
  }
}

TEST_F(MailReadingTest, TheThunderbirdMboxGivesItsMailsInOrderWithoutQuotesAndSignatures) {
  const MailboxReading box = ReadMailbox((kFixtures / "thunderbird" / "Inbox").string());
  ASSERT_EQ(box.outcome, MailboxReading::Outcome::kRead);
  ASSERT_EQ(box.entries.size(), 3u);
  const IncomingMail& first = box.entries[0].mail;
  EXPECT_EQ(first.where, "Nr. 1");
  EXPECT_EQ(first.senderName, "Anna Falk");
  EXPECT_EQ(first.subject, "Zug f\xC3\xBCr Turnier 6");
  EXPECT_EQ(first.messageId, "<4f1c2a90-1b7e-4d5c-9c1e-aa01@example.org>");
  EXPECT_EQ(first.dateText, "2027-01-04 09:12 +0100");
  EXPECT_TRUE(Holds(first.text, "Anna Falk: 63>70"));
  EXPECT_FALSE(Holds(first.text, "63>64")) << "the signature is left out";
  // The reply with the old move quoted below an attribution.
  const IncomingMail& reply = box.entries[1].mail;
  EXPECT_EQ(reply.senderName, "Bernd K\xC3\xBChn");
  EXPECT_EQ(reply.references, std::vector<std::string>{"<turnier6-aufruf@example.org>"});
  EXPECT_TRUE(Holds(reply.text, "53>60 1>5"));
  EXPECT_FALSE(Holds(reply.text, "Bernd K\xC3\xBChn: ?"));
  EXPECT_FALSE(Holds(reply.text, "schrieb"));
  EXPECT_EQ(box.entries[2].mail.subject, "Re: Zug f\xC3\xBCr Turnier 6");
  EXPECT_GT(*box.entries[2].mail.date, *first.date);
}

TEST_F(MailReadingTest, AMaildirGivesNewAndCurInTheOrderOfDelivery) {
  const MailboxReading box = ReadMailbox((kFixtures / "maildir").string());
  ASSERT_EQ(box.outcome, MailboxReading::Outcome::kRead);
  std::vector<std::string> where;
  for (const MailboxEntry& entry : box.entries) where.push_back(entry.mail.where);
  EXPECT_EQ(where, (std::vector<std::string>{"new/1799053200.M411P2201Q1.mailhost",
                                             "cur/1799056800.M99P3301Q2.mailhost:2,S",
                                             "new/1799060400.M7P4401Q3.mailhost"}));
}

TEST_F(MailReadingTest, MailboxesThatAreNoneOrCouldHaveBeenPlantedAreRefused) {
  TempFolder root("wibo_mailbox");
  const fs::path folder = root.path();
  fs::create_directory_symlink(kFixtures / "maildir", folder / "link");
  ::mkfifo((folder / "fifo").c_str(), 0600);
  fs::create_directories(folder / "box" / "new");
  WriteBytes(folder / "box" / "new" / "1.host", ReadBytes(kFixtures / "eml" / "no_date.eml"));
  fs::create_symlink(kFixtures / "eml" / "forward.eml", folder / "box" / "new" / "2.host");
  fs::create_directory(folder / "box" / "new" / "3.folder");
  fs::create_directory(folder / "closed");
  fs::permissions(folder / "closed", fs::perms::none);

  EXPECT_EQ(ReadMailbox((folder / "missing").string()).outcome, MailboxReading::Outcome::kMissing);
  EXPECT_EQ(ReadMailbox((folder / "link").string()).outcome, MailboxReading::Outcome::kLink);
  EXPECT_EQ(ReadMailbox((folder / "fifo").string()).outcome, MailboxReading::Outcome::kNoMailbox);
  if (::geteuid() != 0) {
    EXPECT_EQ(ReadMailbox((folder / "closed").string()).outcome,
              MailboxReading::Outcome::kUnreadable);
  }
  // A link among the mails is listed, not followed; a folder among them is no mail.
  const MailboxReading box = ReadMailbox((folder / "box").string());
  ASSERT_EQ(box.entries.size(), 2u);
  EXPECT_EQ(box.entries[0].problem, MailFileProblem::kNone);
  EXPECT_EQ(box.entries[1].problem, MailFileProblem::kLink);
  EXPECT_EQ(box.entries[1].mail.where, "new/2.host");
  fs::permissions(folder / "closed", fs::perms::owner_all);
}

// Another user's mailbox in a folder others may write, as /tmp: refused.
TEST_F(MailReadingTest, AnotherUsersMailboxInASharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  TempFolder root("wibo_mailbox");
  const fs::path shared = root.path() / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const fs::path box = shared / "Inbox";
  WriteBytes(box, ReadBytes(kFixtures / "thunderbird" / "Inbox"));
  ASSERT_EQ(::chown(box.c_str(), 12345, 12345), 0);
  const MailboxReading reading = ReadMailbox(box.string());
  EXPECT_EQ(reading.outcome, MailboxReading::Outcome::kForeign);
  EXPECT_EQ(reading.owner, "12345");
}

std::string Mail(const std::string& headers, const std::string& body) {
  return "From: Anna <anna@example.org>\r\nSubject: Zug\r\nMessage-ID: <x@example.org>\r\n" +
         headers + "\r\n" + body;
}

// Malformed mails end as a fault (or as what text they have), quickly, never as a crash.
TEST_F(MailReadingTest, MalformedMailsAreNotUnderstoodAndNeverHang) {
  std::string nested = "Content-Type: multipart/mixed; boundary=b0\r\n";
  std::string body;
  for (int depth = 1; depth <= 1000; ++depth) {
    body += "--b" + std::to_string(depth - 1) + "\r\nContent-Type: multipart/mixed; boundary=b" +
            std::to_string(depth) + "\r\n\r\n";
  }
  body += "--b1000\r\nContent-Type: text/plain\r\n\r\n63>70\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    MailFault fault;
  };
  const Case cases[] = {
      {"nested 1000 deep", Mail(nested, body), MailFault::kTooDeep},
      {"NUL bytes", Mail("Content-Type: text/plain\r\n", std::string("63>70\0\0x", 8)),
       MailFault::kNulBytes},
      // GMime reads text that is no UTF-8 as Latin-1: the move is read all the same.
      {"Latin-1 bytes named UTF-8",
       Mail("Content-Type: text/plain; charset=utf-8\r\n",
            "Gr\xFC\xDF"
            "e\r\n63>70\r\n"),
       MailFault::kNone},
      {"a charset nobody knows",
       Mail("Content-Type: text/plain; charset=x-unbekannt\r\n",
            "Gr\xFC\xDF"
            "e\r\n"),
       MailFault::kCharset},
      {"a multipart without its boundary",
       Mail("Content-Type: multipart/mixed\r\n", "--x\r\nContent-Type: image/png\r\n\r\nAAAA\r\n"),
       MailFault::kNoText},
      {"no sender", "Subject: Zug\r\n\r\n63>70\r\n", MailFault::kNoSender},
      {"no mail at all", std::string(), MailFault::kBroken},
      {"a 1 MB header line", Mail("X-Long: " + std::string(1024 * 1024, 'a') + "\r\n", "63>70\r\n"),
       MailFault::kNone},
      {"broken base64",
       Mail("Content-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n", "!!!*\r\n"),
       MailFault::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = std::chrono::steady_clock::now();
    const IncomingMail mail = ReadMail(c.bytes);
    EXPECT_EQ(static_cast<int>(mail.fault), static_cast<int>(c.fault)) << mail.text;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
}

// A mail of an mbox file that the library cannot take is listed, and the mails after it are
// read all the same; a broken last mail, however long, is listed once.
TEST_F(MailReadingTest, AnMboxReadsOnBehindAMailItCannotTake) {
  TempFolder root("wibo_mbox");
  const auto mail = [](const std::string& from) {
    return "From " + from + " Mon Jan  4 10:00:00 2027\nFrom: " + from +
           "\nSubject: Zug\n\n63>70\n\n";
  };
  const std::string broken = "From x@example.org Mon Jan  4 10:00:00 2027\nkein Kopf\n\nText\n";
  const struct {
    const char* what;
    std::string bytes;
    std::vector<const char*> senders;  // "" for a mail not understood
  } cases[] = {
      {"a broken mail between two",
       mail("anna@example.org") + broken + "\n" + mail("carla@example.net"),
       {"anna@example.org", "", "carla@example.net"}},
      {"a broken mail at the end",
       mail("anna@example.org") + broken + std::string(500000, 'x'),
       {"anna@example.org", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(root.path() / "mbox", c.bytes);
    const MailboxReading box = ReadMailbox((root.path() / "mbox").string());
    ASSERT_EQ(box.entries.size(), c.senders.size());
    for (std::size_t i = 0; i < c.senders.size(); ++i) {
      EXPECT_EQ(box.entries[i].mail.senderAddress, c.senders[i]) << i;
      EXPECT_EQ(box.entries[i].mail.fault == MailFault::kBroken, *c.senders[i] == '\0') << i;
      EXPECT_EQ(box.entries[i].mail.where, "Nr. " + std::to_string(i + 1));
    }
  }
}

// Line ends of any kind end a line, and only there; a no-break space separates words.
TEST_F(MailReadingTest, TheTextsLinesEndWithLfAndANoBreakSpaceIsABlank) {
  const IncomingMail mail = ReadMail(Mail("Content-Type: text/plain; charset=utf-8\r\n",
                                          "63>70\xC2\xA0"
                                          "150>155\rNMR\r\n-\n"));
  EXPECT_EQ(mail.text, "63>70 150>155\nNMR\n-\n");
}

TEST(QuotedTextTest, QuotesAttributionsAndSignaturesAreLeftOut) {
  struct Case {
    const char* text;
    const char* kept;
  };
  const Case cases[] = {
      {"63>70\r\n> Anna Falk: ?\r\nGruss\r\n", "63>70\nGruss\n"},
      {"63>70\n\nAm 3. Januar 2027 um 10:00 schrieb Klaus <k@example.org>:\nAnna: ?\n",
       "63>70\n\n"},
      // An attribution broken after the name, as some programs break it.
      {"-\nAm 03.01.2027 um 18:00 schrieb Klaus Spielleiter <\nklaus@example.org>:\n- 5>6\n",
       "-\n"},
      {"NMR\nOn Mon, Jan 4, 2027 at 8:00 AM Klaus wrote:\n63>70\n", "NMR\n"},
      {"NMR\n-- \n63>70 meine Signatur\n", "NMR\n"},
      {"NMR\n-----Urspr\xC3\xBCngliche Nachricht-----\nVon: Klaus\n63>70\n", "NMR\n"},
      {"NMR\n________________________________\nVon: Klaus\nAnna Falk: 63>70\n", "NMR\n"},
      // "Am" and "schrieb" in a sentence of the sender's own are no attribution.
      {"Am Freitag schrieb ich schon, hier der Zug\n63>70\n",
       "Am Freitag schrieb ich schon, hier der Zug\n63>70\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(LeaveOutQuotes(c.text), c.kept) << c.text;
}

TEST(HtmlTextTest, TheVisibleTextLineByLineWithReferencesDecodedAndQuotesMarked) {
  EXPECT_EQ(HtmlToText("<html><head><title>t</title><style>p{}</style></head><body>"
                       "<p>Hallo&nbsp;Klaus,</p><div>63&gt;70 &#49;50&#x3E;155</div>"
                       "<script>alert(1)</script>Gr&uuml;&szlig;e<br>Anna &amp; Co"
                       "<blockquote>Anna: ?</blockquote><!-- 5>6 --></body></html>"),
            "Hallo Klaus,\n63>70 150>155\nGr\xC3\xBC\xC3\x9F"
            "e\nAnna & Co\n> Anna: ?\n");
  // What is no tag or reference stays; an unclosed one ends the text.
  EXPECT_EQ(HtmlToText("a &unknown; b &#0; <style>x"), "a &unknown; b ?\n");
}

}  // namespace
}  // namespace wibo::testing
