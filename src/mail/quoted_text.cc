// The quoted parts of a mail's text and its signature, recognised as mail programs write them.
#include "mail/quoted_text.h"

#include <vector>

#include "base/simple_text.h"

namespace wibo {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// "Am <date> schrieb <name>:" or "On <date>, <name> wrote:", the line its mail program put
// above the mail it quotes; a long one is broken after the name's "<" by some programs.
bool OpensAttribution(std::string_view line) {
  return (StartsWith(line, "Am ") && line.find(" schrieb ") != std::string_view::npos) ||
         (StartsWith(line, "On ") && line.find(" wrote") != std::string_view::npos);
}

bool EndsAttribution(std::string_view line) { return !line.empty() && line.back() == ':'; }

// The line above an earlier mail that Outlook and its kin append in full, unquoted.
bool OpensAppendedMail(std::string_view line) {
  // The text is UTF-8: the letter u with diaeresis as its two bytes.
  return StartsWith(line, "-----Urspr\xC3\xBCngliche Nachricht-----") ||
         StartsWith(line, "-----Original Message-----");
}

// Outlook's line above the headers of the mail it appends: a rule of underscores, then "Von:".
bool OpensOutlookHeaders(std::string_view line, std::string_view next) {
  return line.size() >= 20 && line.find_first_not_of('_') == std::string_view::npos &&
         (StartsWith(next, "Von:") || StartsWith(next, "From:"));
}

}  // namespace

std::string LeaveOutQuotes(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  std::string kept;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // A signature's separator is "-- "; some programs drop its blank.
    if (line == "-- " || line == "--") break;
    const std::string_view trimmed = TrimBlanks(line);
    if (OpensAppendedMail(trimmed)) break;
    if (i + 1 < lines.size() && OpensOutlookHeaders(trimmed, TrimBlanks(lines[i + 1]))) break;
    if (OpensAttribution(trimmed) &&
        (EndsAttribution(trimmed) ||
         (i + 1 < lines.size() && EndsAttribution(TrimBlanks(lines[i + 1]))))) {
      break;
    }
    if (StartsWith(trimmed, ">")) continue;
    kept.append(line).append("\n");
  }
  return kept;
}

}  // namespace wibo
