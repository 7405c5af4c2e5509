// The reading of one mail: its headers and the text a player wrote, by the mail library.
#pragma once

#include <string_view>

#include "mail/incoming_mail.h"

namespace wibo {

/// Reads the mail `bytes` (RFC 5322, MIME). The text is the first text/plain part that is no
/// attachment, else the first text/html part as text, else a text/plain attachment, looked for
/// through multiparts and attached mails; quoted-printable, base64, encoded headers and the
/// character sets the library knows are decoded. A mail that cannot be read keeps what it
/// gives (its sender, if any) with its fault. Needs a live MailLibrary.
IncomingMail ReadMail(std::string_view bytes);

}  // namespace wibo
