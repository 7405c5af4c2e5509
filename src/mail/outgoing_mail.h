// A mail the program sends (a reply to a player's move, a player's reports), as data.
#pragma once

#include <string>
#include <vector>

namespace wibo {

/// A file attached to a mail.
struct MailAttachment {
  std::string fileName;  ///< UTF-8, as the player sees it.
  std::string mimeType;  ///< "text/plain; charset=utf-8", "text/html; charset=utf-8", ...
  std::string bytes;
};

/// One mail before it is composed: every text in UTF-8.
struct OutgoingMail {
  std::string from;  ///< The game master's address (RFC 5322 mailbox).
  std::string to;    ///< The player's address.
  std::string subject;
  /// The Message-ID of the mail this one answers ("<...>"); empty for none. References follow it.
  std::string inReplyTo;
  std::vector<std::string> references;
  std::string text;  ///< The plain text part, lines of at most 78 columns.
  std::vector<MailAttachment> attachments;
  /// What makes this mail the one it is, for the record that keeps it from being delivered twice
  /// (e.g. "Ergebnisse GAME 3 anna@example.org"): a mail of a key already delivered the same way
  /// is not delivered again. Empty: no record, every delivery goes ahead.
  std::string deliveryKey;
};

}  // namespace wibo
