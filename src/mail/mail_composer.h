// An OutgoingMail made into the bytes of an RFC 5322 message by GMime.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/random_source.h"
#include "mail/outgoing_mail.h"

namespace wibo {

/// A mail ready to be written or sent.
struct ComposedMail {
  std::string messageId;  ///< "<...>", as a reply's In-Reply-To names it.
  std::string recipient;  ///< The bare address of To.
  std::string bytes;      ///< The whole message, every line ending in CR LF.
};

/// A mail that cannot be composed: its sender or recipient is no address. The message is CP437,
/// German, and names the address.
class MailCompositionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Composes `mail` (a MailLibrary must live): From and To parsed as mailboxes, the subject and
/// the names encoded where they need it, Date from `clock` (std::chrono::system_clock's ticks,
/// shown in the local time zone), a Message-ID from the clock and `random` in the domain of the
/// sender's address, In-Reply-To and References where given (an identifier that is not one is
/// left out), the text as text/plain in UTF-8, the attachments after it in a multipart/mixed,
/// each in base64 so its bytes arrive as they are.
ComposedMail ComposeMail(const OutgoingMail& mail, Clock& clock, RandomSource& random);

}  // namespace wibo
