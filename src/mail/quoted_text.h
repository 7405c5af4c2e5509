// What a player wrote himself in a mail's text: the earlier mails he quotes and his signature
// left out.
#pragma once

#include <string>
#include <string_view>

namespace wibo {

/// The lines of UTF-8 `text` (LF or CR LF) that the sender wrote for this mail: lines quoted
/// with ">" are left out, and so is everything from a signature's "-- " line, from an
/// attribution such as "Am 3. Januar 2027 um 10:00 schrieb Klaus <k@example.org>:" (also over
/// two lines, also "On ... wrote:"), from an "-----Ursprüngliche Nachricht-----" line and from
/// Outlook's rule of underscores above a "Von:" line on. A
/// forwarded mail stays: it is what the sender sends. Lines end with LF, without CR.
std::string LeaveOutQuotes(std::string_view text);

}  // namespace wibo
