// wibo NAME --mail-in MAILBOX [FILE]: the moves of a mailbox into a moves file, a listing of
// every mail, and a reply to each.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/console.h"
#include "base/system_text.h"
#include "engine/random_source.h"
#include "mail/delivery.h"
#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// The moves file --mail-in writes when it is given none, in the current folder, as the guide
/// names the moves file.
inline constexpr std::string_view kDefaultMailMovesFile = "zuege.txt";

/// Opens the delivery of the game `fileBaseName`'s mails (OpenMailDelivery's arguments).
using MailDeliveryOpener =
    std::function<std::unique_ptr<MailDelivery>(FileSystem& files, const std::string& fileBaseName,
                                                bool send, const std::string& submissionCommand)>;

/// What --mail-in was asked.
struct MailInRequest {
  std::optional<std::string> gameName;  ///< CP437; asked for without one.
  SystemText mailbox;                   ///< The mailbox's path as given.
  std::optional<SystemText> movesFile;  ///< The file to write; kDefaultMailMovesFile without one.
  bool send = false;                    ///< The replies to the submission command.
  bool remind = false;                  ///< A reminder to each player from whom nothing came.
  /// OpenMailDelivery (with the command's clock and random source) when empty.
  MailDeliveryOpener openDelivery;
};

/// Loads the game as --check does (no file of the game changes), reads the mailbox (refused, with
/// exit code 1 and nothing written, when it is missing, a link, another user's in a folder
/// others may write, or cannot be read), places its mails (PlaceMails), writes the moves file
/// through `plainFiles` (staged and renamed; one that --mail-in did not write is not replaced),
/// lists every mail on the console, and hands a reply to each mail with a sender, and with
/// `remind` a reminder to each silent player with an address, to the game's delivery; none
/// without the game master's address. Returns the exit code: 0, or 1 when the command cannot go
/// ahead (no game, a mailbox refused, a moves file of the game master's own in the way, a
/// fatal error) or a reply could not be delivered; a fatal error's message is written to the
/// console.
int RunMailIn(Console& console, FileSystem& files, FileSystem& plainFiles, Clock& clock,
              RandomSource& random, const MailInRequest& request);

}  // namespace wibo
