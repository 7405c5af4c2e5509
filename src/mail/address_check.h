// The check of a typed mail address by the mail library, as the game's address file keeps it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wibo {

/// Whether this program was built with the mail library: without it no address can be checked
/// and no mail composed.
bool MailLibraryAvailable();

/// The address of `typed` (UTF-8) when the mail library reads it as exactly one mailbox of
/// RFC 5322 ("anna@example.org", also "Anna <anna@example.org>") whose address the game's file
/// can keep (IsStorableAddress): that address alone, as the library spells it. Nothing for
/// anything else (no "@", two addresses, a group), and always nothing without the library.
std::optional<std::string> CheckedMailAddress(std::string_view typed);

}  // namespace wibo
