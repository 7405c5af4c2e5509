// How composed mails leave the program: into the game's outbox folder or to the submission command.
#pragma once

#include <memory>
#include <string>

#include "engine/random_source.h"
#include "mail/outgoing_mail.h"
#include "state/file_system.h"

namespace wibo {

/// What became of one mail, for the listing on the screen.
struct DeliveryOutcome {
  std::string recipient;  ///< UTF-8, as in the mail.
  bool delivered = false;
  /// CP437, German: where it went, or why not (the command's exit status, a file error).
  std::string message;
  /// Not delivered because the record says it was, the same way, before.
  bool alreadyDelivered = false;
  /// The Message-ID ("<...>") of the mail delivered now; empty otherwise.
  std::string messageId;
};

/// Hands mails on, one at a time.
class MailDelivery {
 public:
  virtual ~MailDelivery() = default;
  virtual DeliveryOutcome Deliver(const OutgoingMail& mail) = 0;
};

/// The default submission command, looked up on the PATH.
inline constexpr const char* kDefaultSubmissionCommand = "sendmail -t -i";

/// The delivery of the game `fileBaseName` (a MailLibrary must live while it is used): each mail
/// is composed (Date and Message-ID from `clock` and `random`); with `send` false, it becomes an
/// .eml file in the outbox folder; with `send` true, it goes to `submissionCommand` (empty:
/// kDefaultSubmissionCommand) on its standard input. Either way a mail of a key already delivered
/// that way is not delivered again. Opening refuses (FatalError) an outbox folder that is a link
/// or another user's, and makes a missing one; a file of the outbox that cannot be written is a
/// FatalError of Deliver.
std::unique_ptr<MailDelivery> OpenMailDelivery(FileSystem& files, const std::string& fileBaseName,
                                               bool send, const std::string& submissionCommand,
                                               Clock& clock, RandomSource& random);

}  // namespace wibo
