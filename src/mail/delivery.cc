// The delivery of composed mails (to be built: the outbox and the submission command).
#include "mail/delivery.h"

namespace wibo {

std::unique_ptr<MailDelivery> OpenMailDelivery(FileSystem&, const std::string&, bool,
                                               const std::string&) {
  return nullptr;
}

}  // namespace wibo
