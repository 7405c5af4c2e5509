// A message the mail library has parsed, taken as a mail of the mailbox (GMime builds only).
#pragma once

#include "mail/incoming_mail.h"

struct _GMimeMessage;

namespace wibo {

/// The sender, date, ids and text of `message`, as ReadMail describes them.
IncomingMail MailOfMessage(_GMimeMessage* message);

}  // namespace wibo
