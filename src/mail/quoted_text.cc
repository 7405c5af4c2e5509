// The quoted parts of a mail's text and its signature, recognised as mail programs write them.
#include "mail/quoted_text.h"

#include <vector>

namespace wibo {
namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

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
  const std::vector<std::string_view> lines = Lines(text);
  std::string kept;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // A signature's separator is "-- "; some programs drop its blank.
    if (line == "-- " || line == "--") break;
    const std::string_view trimmed = Trimmed(line);
    if (OpensAppendedMail(trimmed)) break;
    if (i + 1 < lines.size() && OpensOutlookHeaders(trimmed, Trimmed(lines[i + 1]))) break;
    if (OpensAttribution(trimmed) &&
        (EndsAttribution(trimmed) ||
         (i + 1 < lines.size() && EndsAttribution(Trimmed(lines[i + 1]))))) {
      break;
    }
    if (StartsWith(trimmed, ">")) continue;
    kept.append(line).append("\n");
  }
  return kept;
}

}  // namespace wibo
