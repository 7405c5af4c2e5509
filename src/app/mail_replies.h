// The replies of --mail-in: to every mail what will be evaluated or what is wrong, and the
// reminders to the players whose move has not come.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/mail_moves.h"
#include "mail/mailbox.h"
#include "mail/outgoing_mail.h"
#include "state/game.h"

namespace wibo {

/// The widest line of a mail's text.
constexpr std::size_t kMailColumns = 78;

/// The reply to mail `index` of `entries` (placed in `moves`): from the game master's address,
/// to the sender, "Re: " and its subject, answering its Message-ID. Its text says what will be
/// evaluated for this tournament (the move, the clubs after it, the swaps left), what is wrong
/// with it (the check's messages for its line), which mail counts instead, or why it gives no
/// move.
OutgoingMail ReplyToMail(const Game& game, const std::vector<MailboxEntry>& entries,
                         const MailMoves& moves, std::size_t index);

/// The reminder to player `number`, whose move has not come, at his address `address`.
OutgoingMail ReminderTo(const Game& game, int number, const std::string& address);

/// UTF-8 `paragraph` broken at blanks into lines of at most kMailColumns characters, the first
/// starting with `firstIndent`, the others with `indent`; a word longer than a line is broken
/// where the line ends.
std::vector<std::string> WrapForMail(std::string_view paragraph, std::string_view firstIndent = "",
                                     std::string_view indent = "");

}  // namespace wibo
