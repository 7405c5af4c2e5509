// The moves a mailbox gives: each mail placed with its player or as a newcomer, the latest of a
// player's mails counting, and the moves file they make, checked as every moves file is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8_text.h"
#include "evaluation/moves_check.h"
#include "mail/mailbox.h"
#include "state/game.h"

namespace wibo {

/// The first line of a moves file that --mail-in wrote, followed by the game's name: such a
/// file is replaced by the next --mail-in, any other is not.
inline constexpr std::string_view kMailMovesFileMark = "# Zugdatei aus dem Postfach";

/// What became of one mail of the mailbox.
struct MailVerdict {
  enum class Kind {
    kMove,           ///< The move of `player`: his line in the moves file.
    kNewcomer,       ///< A newcomer's line in the moves file.
    kReplaced,       ///< A move of `player` that his later mail `countingMail` replaces.
    kNotPlaced,      ///< Read, but it gives no player's move (`reason`).
    kNotUnderstood,  ///< No move found in it, or it could not be read (`reason`).
    /// The same mail (its Message-ID) as the earlier entry `countingMail`: it gets no reply.
    kDuplicate,
  };
  Kind kind = Kind::kNotUnderstood;
  /// The player's number in the table (kMove, kReplaced).
  int player = 0;
  /// The move as the mail gives it, or a newcomer's clubs (UTF-8).
  std::string move;
  /// A newcomer's name as he gives it (UTF-8).
  std::string newcomerName;
  /// The entry of the mail that counts instead (kReplaced), or of the same mail (kDuplicate).
  std::size_t countingMail = 0;
  /// Why the mail gives no move (CP437, German, a sentence without its end).
  std::string reason;
  /// The line of the moves file that the mail gave (kMove, kNewcomer); 0 for none.
  int fileLine = 0;
  /// The check's messages for that line (CP437); empty when it can be evaluated.
  std::vector<std::string> faults;
};

/// The mails of a mailbox placed and the moves file they give.
struct MailMoves {
  /// One per entry of the mailbox, in its order.
  std::vector<MailVerdict> verdicts;
  /// The players from whom no move came, by number in the table.
  std::vector<int> silentPlayers;
  /// The moves file (UTF-8, LF): "Turnier: N", each player's line with a comment naming the
  /// mail it comes from ("?" for a player from whom none came), then the newcomers.
  Utf8Text movesFile;
  /// The check of that file against the game.
  MovesCheck check;
};

/// Places each mail: by its sender's address when the game has it for a player, otherwise by a
/// line with the name of a player who has no address on file; a known player's mail may hold
/// just his move ("63>70", "NMR", "-", six values) or his moves file line, an unknown sender's
/// a newcomer's line "Neu: Name: values" (which gets his address). Of a player's (or newcomer's)
/// mails the latest counts: by Date, a mail without one before any with one, then by the
/// mailbox's order. A mail whose Message-ID an earlier one has (a copy in "new" and "cur", a
/// mailbox exported twice into one) is a duplicate.
MailMoves PlaceMails(const Game& game, const std::vector<MailboxEntry>& entries);

/// A bare address (a sender's, or one of the game's address file) as it is compared: lower case.
std::string AddressKey(std::string_view address);

}  // namespace wibo
