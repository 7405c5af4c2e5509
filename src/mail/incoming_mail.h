// A mail read from a mailbox, as data: who sent it, when, what it answers, and its text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wibo {

/// Why a mail's text could not be taken.
enum class MailFault {
  kNone,
  /// The bytes are no mail the library can take apart.
  kBroken,
  /// No sender's address in "From".
  kNoSender,
  /// No text part, and no text attached.
  kNoText,
  /// The text is not in the character set the mail names, or in one the library lacks.
  kCharset,
  /// The text holds NUL bytes.
  kNulBytes,
  /// Parts nested deeper than any mail program nests them.
  kTooDeep,
  /// Larger than a mail with a move ever is.
  kTooLarge,
};

/// One mail of a mailbox. Every text is UTF-8, as the mail's headers decode.
struct IncomingMail {
  /// Where in the mailbox: its file name in a folder, or "Nr. N" in an mbox file.
  std::string where;
  /// The sender's bare address ("anna@example.org") and name, from "From".
  std::string senderAddress;
  std::string senderName;
  std::string subject;
  /// "Date" as seconds since 1970; nothing when the mail has none that can be read.
  std::optional<std::int64_t> date;
  /// "Date" as a short readable time, "2027-01-04 10:15 +0100"; empty without one.
  std::string dateText;
  /// "<...>", or empty when the mail has none.
  std::string messageId;
  /// The Message-IDs of "References", each "<...>", oldest first.
  std::vector<std::string> references;
  /// The text of the mail: quoted earlier mails and the signature left out; lines end with LF.
  std::string text;
  MailFault fault = MailFault::kNone;
};

}  // namespace wibo
