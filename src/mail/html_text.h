// The text a reader sees in a mail's HTML part, for mails that have no plain text.
#pragma once

#include <string>
#include <string_view>

namespace wibo {

/// The visible text of UTF-8 `html`, one line per paragraph, line break, list item or table
/// row: tags left out, the contents of script, style and head too, character references decoded
/// ("63&gt;70" is "63>70"), runs of white space one blank. What stands inside a blockquote
/// (a quoted earlier mail, as web mailers quote) gets "> " in front of each of its lines.
std::string HtmlToText(std::string_view html);

}  // namespace wibo
