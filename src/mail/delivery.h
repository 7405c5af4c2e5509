// How composed mails leave the program: into the game's outbox folder or to the submission command.
#pragma once

#include <memory>
#include <string>

#include "mail/outgoing_mail.h"
#include "state/file_system.h"

namespace wibo {

/// What became of one mail, for the listing on the screen.
struct DeliveryOutcome {
  std::string recipient;  ///< UTF-8, as in the mail.
  bool delivered = false;
  /// CP437, German: where it went, or why not (the command's exit status, a file error).
  std::string message;
};

/// Hands mails on, one at a time.
class MailDelivery {
 public:
  virtual ~MailDelivery() = default;
  virtual DeliveryOutcome Deliver(const OutgoingMail& mail) = 0;
};

/// The delivery of the game `fileBaseName`: with `send` false, each mail becomes an .eml file in
/// the outbox folder; with `send` true, it goes to `submissionCommand` (empty: "sendmail -t -i"
/// found on the PATH). Either way a mail already delivered once is not delivered again.
std::unique_ptr<MailDelivery> OpenMailDelivery(FileSystem& files, const std::string& fileBaseName,
                                               bool send, const std::string& submissionCommand);

}  // namespace wibo
