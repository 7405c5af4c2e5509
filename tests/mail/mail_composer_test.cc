// Composed mails: their headers and parts as GMime and Python's email package read them back.
#include "mail/mail_composer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "mail/mail_fakes.h"
#include "mail/mail_library.h"
#include "mail/parsed_mail.h"

namespace wibo {
namespace {

using testing::CountingRandom;
using testing::FixedClock;
using testing::ParsedMail;
using testing::ParsedPart;

// 2027-01-03 14:00:00 UTC
constexpr std::int64_t kMoment = 1798984800;

// Composed mails end their lines with CRLF while the texts given to them use LF alone, so a text
// part is compared only after this. It drops every CR, not just those before an LF.
std::string WithoutCr(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// Cuts at the first empty line, leaving out the last header's own line end. Without an empty line
// find gives npos, and substr then returns the whole text.
std::string Headers(const std::string& bytes) { return bytes.substr(0, bytes.find("\r\n\r\n")); }

// GoogleTest builds a new fixture for each test, so the random numbers start again at 1. Within
// one test random_ counts on from mail to mail, while clock_ stands still.
class MailComposerTest : public ::testing::Test {
 protected:
  ComposedMail Compose(const OutgoingMail& mail) { return ComposeMail(mail, clock_, random_); }

  MailLibrary library_;
  FixedClock clock_{kMoment};
  CountingRandom random_;
};

// Names, subject, text and attachments all hold characters outside ASCII, so each place that needs
// an encoding is exercised by this one mail.
OutgoingMail ResultsMail() {
  OutgoingMail mail;
  mail.from = "Jörg Spielleiter <spielleiter@wibo.example.org>";
  mail.to = "Anna Bär <anna@example.org>";
  mail.subject = "Sommerpokal: Turnier 3 – Ergebnisse für Anna Bär";
  mail.inReplyTo = "<earlier.1@example.org>";
  mail.references = {"<first.0@example.org>", "<earlier.1@example.org>"};
  mail.text = "Platz 2 mit 14,5 Punkten.\nSchläger: 3 4 5\n\n-- \nWIBO\n";
  mail.attachments = {
      {"Sommerpokal Größe.txt", "text/plain; charset=utf-8", "Rangliste\näöü ß\n"},
      {"Sommerpokal.HTM", "text/html; charset=utf-8", "<html><p>Bär</p></html>\n"},
  };
  return mail;
}

TEST_F(MailComposerTest, BothReadersFindWhatWasComposed) {
  const OutgoingMail mail = ResultsMail();
  const ComposedMail composed = Compose(mail);

  EXPECT_TRUE(testing::HasOnlyCrLfLines(composed.bytes));
  EXPECT_EQ(composed.recipient, "anna@example.org");
  EXPECT_TRUE(composed.messageId.ends_with("@wibo.example.org>")) << composed.messageId;
  // The header section is ASCII: the subject and the names are encoded words.
  const std::string headers = Headers(composed.bytes);
  // Where char is signed, the bytes of an unencoded "ö" (0xC3 0xB6) would be negative and pass as
  // less than 0x80, hence the cast.
  EXPECT_TRUE(std::all_of(headers.begin(), headers.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80;
  })) << headers;
  // Searching from "Subject:" onwards keeps an encoded name in an earlier header from satisfying
  // this. If the subject is missing, the outer search starts at npos and fails too.
  EXPECT_NE(headers.find("=?UTF-8?", headers.find("Subject:")), std::string::npos) << headers;

  ParsedMail expected;
  expected.subject = mail.subject;
  expected.fromName = "Jörg Spielleiter";
  expected.fromAddress = "spielleiter@wibo.example.org";
  expected.toName = "Anna Bär";
  expected.toAddress = "anna@example.org";
  // Taken from the result, so this checks that the header carries the same ID that the caller is
  // given.
  expected.messageId = composed.messageId;
  expected.inReplyTo = "<earlier.1@example.org>";
  expected.references = "<first.0@example.org> <earlier.1@example.org>";
  expected.mimeVersion = "1.0";
  expected.date = kMoment;
  // The text comes first, without file name or disposition, then the attachments in their given
  // order. Their bytes must come back unchanged, LF line ends included.
  expected.parts = {
      {"text/plain", "utf-8", "", "", mail.text},
      {"text/plain", "utf-8", "Sommerpokal Größe.txt", "attachment", mail.attachments[0].bytes},
      {"text/html", "utf-8", "Sommerpokal.HTM", "attachment", mail.attachments[1].bytes},
  };
  // Each result is copied because its text part is changed before the comparison. A mail read
  // without parts skips that step and fails at the comparison instead.
  for (ParsedMail parsed :
       {testing::ParsedByMime(composed.bytes), testing::ParsedByPython(composed.bytes)}) {
    // The text part's lines end as the message's do; its words are the same.
    if (!parsed.parts.empty()) parsed.parts[0].content = WithoutCr(parsed.parts[0].content);
    EXPECT_EQ(parsed, expected) << composed.bytes;
  }
}

TEST_F(MailComposerTest, AMailWithoutAttachmentsIsItsTextAlone) {
  OutgoingMail mail;
  mail.from = "spielleiter@example.org";
  mail.to = "bert@example.org";
  mail.subject = "Re: Zug";
  mail.text = "Dein Zug 63>70 wird ausgewertet.\n";
  const ComposedMail composed = Compose(mail);
  EXPECT_TRUE(testing::HasOnlyCrLfLines(composed.bytes));
  const std::string headers = Headers(composed.bytes);
  EXPECT_EQ(headers.find("In-Reply-To"), std::string::npos);
  EXPECT_EQ(headers.find("References"), std::string::npos);
  ParsedMail parsed = testing::ParsedByPython(composed.bytes);
  EXPECT_EQ(parsed.defects, "");
  // ASSERT ends the test here, before parts[0] is used on an empty list.
  ASSERT_EQ(parsed.parts.size(), 1u);
  parsed.parts[0].content = WithoutCr(parsed.parts[0].content);
  EXPECT_EQ(parsed.parts[0], (ParsedPart{"text/plain", "utf-8", "", "", mail.text}));
}

// What comes from another mail (a subject, its Message-IDs) cannot add a header.
TEST_F(MailComposerTest, NoTextOfAnotherMailMakesAHeader) {
  OutgoingMail mail;
  mail.from = "spielleiter@example.org";
  mail.to = "bert@example.org";
  mail.subject = "Re: Zug\r\nBcc: eve@example.net";
  mail.inReplyTo = "<a@b>\r\nBcc: eve@example.net";
  // Only the first entry is a well-formed ID; the others have no brackets, a blank inside, or a
  // line break with more text behind it.
  mail.references = {"<ok.1@example.org>", "no id", "<x y@z>", "<a@b>\nBcc: eve@example.net"};
  mail.text = "Text\n";
  const ComposedMail composed = Compose(mail);
  const std::string headers = Headers(composed.bytes);
  // The words "Bcc: eve" may remain inside the subject, so only a line that begins with them
  // counts.
  EXPECT_EQ(headers.find("\nBcc"), std::string::npos) << headers;
  // An unusable ID drops the whole header; its good beginning "<a@b>" is not rescued.
  EXPECT_EQ(headers.find("In-Reply-To"), std::string::npos) << headers;
  const ParsedMail parsed = testing::ParsedByMime(composed.bytes);
  EXPECT_EQ(parsed.references, "<ok.1@example.org>");
  // CR and LF each become one blank, which gives the two blanks after "Zug".
  EXPECT_EQ(parsed.subject, "Re: Zug  Bcc: eve@example.net");
}

TEST_F(MailComposerTest, EachMailHasItsOwnMessageId) {
  OutgoingMail mail;
  mail.from = "spielleiter@example.org";
  mail.to = "bert@example.org";
  // Both mails are the same and the clock is fixed, so only the numbers drawn from random_ can
  // make the IDs differ.
  EXPECT_NE(Compose(mail).messageId, Compose(mail).messageId);
}

TEST_F(MailComposerTest, AnAddressThatIsNoneIsRefused) {
  struct Case {
    // The start of the address that the error must quote.
    std::string from, to, named;
  };
  // The first row has a bad sender, the others a bad recipient: none, two mailboxes, and a group.
  for (const Case& c :
       std::vector<Case>{{"spielleiter", "bert@example.org", "spielleiter"},
                         {"spielleiter@example.org", "", ""},
                         {"a@example.org", "a@example.org, b@example.org", "a@example.org, b"},
                         {"a@example.org", "Gruppe: b@example.org;", "Gruppe"}}) {
    OutgoingMail mail;
    mail.from = c.from;
    mail.to = c.to;
    try {
      Compose(mail);
      ADD_FAILURE() << c.from << " / " << c.to << " composed";
    } catch (const MailCompositionError& error) {
      EXPECT_NE(std::string(error.what()).find("\"" + c.named), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace wibo
