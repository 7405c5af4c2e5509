// The checks that every mail the program reads must pass, whatever its bytes, for the fuzz target
// of the mail reading and its replay.
#pragma once

#include <string>
#include <string_view>

namespace wibo::testing {

/// Reads `bytes` as a mail (a MailLibrary must live), places it twice (as from its sender, and as
/// from a player's address) in a small game of two players, and makes the replies. Returns what
/// went wrong, in a few words, or nothing: the mail's texts are UTF-8 and its headers one line
/// each, a mail understood has a sender, the moves file has exactly one line per player, one per
/// newcomer and the tournament's (a mail adds no line of its own), and every line of a reply
/// fits 78 columns.
std::string CheckMailReading(std::string_view bytes);

}  // namespace wibo::testing
