/*
 * Reads the game master's moves file line by line into deadline, name of the next tournament,
 * newcomers and player moves. The bytes are first brought to CP437, so all later comparisons and
 * stored names are in that encoding. The helpers return an optional error text, where empty means
 * success. ReadFileLine records such a text with its line number and reading goes on, so one pass
 * collects the errors of the whole file. MoveLineKeyFor sends a trial line through the same parser
 * to learn whether a name can be read back.
 */
#include "state/moves_file.h"

#include <algorithm>
#include <array>

#include "base/cp437.h"
#include "base/utf8.h"

namespace wibo {

// Returns a view into the same text, empty when it holds nothing but blanks and tabs; a carriage
// return is not removed.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

namespace {

/// More digits than this are never a club's value; the number is held as out of reach.
constexpr std::size_t kLongestNumber = 5;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNumber(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits only, as IsNumber checks. Leading zeros go first, so "000063" is 63 and not too
// long, and "000" is 0. Five digits at most remain for the sum, so it cannot overflow an int.
int NumberOf(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.size() > kLongestNumber) return kValueOutOfReach;
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

/// A file that is valid UTF-8 throughout is taken as UTF-8, any other as CP437.
std::string ToCp437(std::string_view bytes) {
  // The byte order mark is dropped before the test, so it is also gone when the rest turns out to
  // be CP437.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  for (std::size_t position = 0; position < bytes.size();) {
    const char32_t c = DecodeUtf8(bytes, position);
    // DecodeUtf8 moves `position` itself. One bad sequence anywhere makes the whole file CP437;
    // the two encodings are never mixed within a file.
    if (c == kInvalidUtf8 || c == kIncompleteUtf8) return std::string(bytes);
  }
  return Utf8ToCp437(bytes);
}

/// The line's text behind `prefix`, when it starts with it.
std::optional<std::string_view> After(std::string_view line, std::string_view prefix) {
  if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
  return line.substr(prefix.size());
}

std::optional<std::string_view> AfterNextTournamentKey(std::string_view line) {
  // Built once, at the first call. The umlauts are converted because the lines compared with them
  // are already CP437.
  static const std::array<std::string, 4> keys = {Cp437("Nächstes Turnier:"),
                                                  Cp437("Nächste Turnier:"),
                                                  "Naechstes Turnier:", "Naechste Turnier:"};
  for (const std::string& key : keys) {
    if (auto text = After(line, key)) return text;
  }
  return std::nullopt;
}

std::string Unreadable(std::string_view move) {
  // Only the literals are converted; the move is quoted from the file and is CP437 already.
  return Cp437("Der Zug \"") + std::string(move) +
         Cp437("\" ist nicht lesbar (erwartet: ?, NMR, -, Wechsel wie 63>70 oder sechs Werte).");
}

/// The move behind a player's ":"; the error's text when it cannot be read.
std::optional<std::string> ReadMove(std::string_view text, MoveLine& move) {
  text = TrimBlanks(text);
  if (text.empty()) return Cp437("Hinter dem \":\" fehlt der Zug (\"?\" durch den Zug ersetzen).");
  if (text == "?") {
    move.kind = MoveLine::Kind::kOpen;
    return std::nullopt;
  }
  if (text == "NMR" || text == "nmr" || text == "Nmr") {
    move.kind = MoveLine::Kind::kNmr;
    return std::nullopt;
  }
  // A swap move with an empty list: the player changes nothing, which differs from "?" and "NMR".
  if (text == "-") {
    move.kind = MoveLine::Kind::kSwaps;
    return std::nullopt;
  }
  const std::vector<std::string_view> words = Words(text);
  // One ">" in any word makes the whole line a swap move; without one, the words are the values of
  // a set.
  const bool swaps = std::any_of(words.begin(), words.end(), [](std::string_view word) {
    return word.find('>') != std::string_view::npos;
  });
  move.kind = swaps ? MoveLine::Kind::kSwaps : MoveLine::Kind::kSet;
  for (std::string_view word : words) {
    if (!swaps) {
      if (!IsNumber(word)) return Unreadable(text);
      move.values.push_back(NumberOf(word));
      continue;
    }
    // Splits at the first ">", so "63>70" gives 63 and 70, while "63>70>80" leaves "70>80" behind
    // it and is unreadable. Blanks around the arrow make it a word of its own, which is unreadable
    // too.
    const std::size_t arrow = word.find('>');
    const std::string_view oldValue = word.substr(0, arrow);
    const std::string_view newValue = word.substr(arrow + 1);
    if (!IsNumber(oldValue) || !IsNumber(newValue)) return Unreadable(text);
    move.swaps.emplace_back(NumberOf(oldValue), NumberOf(newValue));
  }
  return std::nullopt;
}

/// A player's line: the key before the last ":" (names and positions hold no ":" behind it).
std::optional<std::string> ReadPlayerLine(std::string_view line, MoveLine& move) {
  const std::size_t colon = line.rfind(':');
  if (colon == std::string_view::npos) {
    return Cp437("Diese Zeile ist weder Kommentar noch \"Name: Zug\" (der \":\" fehlt).");
  }
  const std::string_view key = TrimBlanks(line.substr(0, colon));
  if (key.empty()) return Cp437("Vor dem \":\" steht kein Spieler.");
  // Digits with a dot are a position: "3." means position 3. "3" without the dot, or a dot alone,
  // is taken as a name.
  if (key.size() > 1 && key.back() == '.' && IsNumber(key.substr(0, key.size() - 1))) {
    move.position = NumberOf(key.substr(0, key.size() - 1));
  } else {
    move.name = std::string(key);
  }
  return ReadMove(line.substr(colon + 1), move);
}

std::optional<std::string> ReadNewcomerLine(std::string_view text, NewcomerLine& newcomer) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    return Cp437("Ein neuer Spieler steht als \"Neu: Name: sechs Werte\".");
  }
  std::string_view name = text.substr(0, colon);
  // The blank behind "Neu:" belongs to the form, not to the name.
  if (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  newcomer.name = std::string(TrimBlanks(name));
  // One blank belongs to the form, so "Neu: :" has an empty name, whereas with two blanks before
  // the second ":" the name consists of blanks, which is what this flag reports.
  newcomer.blanksOnly = !name.empty() && newcomer.name.empty();
  for (std::string_view word : Words(text.substr(colon + 1))) {
    if (!IsNumber(word)) {
      return Cp437("Ein neuer Spieler bringt sechs Schlägerwerte mit, keinen Zug \"") +
             std::string(TrimBlanks(text.substr(colon + 1))) + "\".";
    }
    newcomer.values.push_back(NumberOf(word));
  }
  return std::nullopt;
}

void ReadFileLine(std::string_view line, int lineNo, MovesFile& file) {
  const auto fail = [&](std::string message) {
    file.errors.push_back({lineNo, std::move(message)});
  };
  // Tested before comments are skipped, so a null byte is reported even in a line that starts with
  // "#".
  if (line.find('\0') != std::string_view::npos) {
    return fail(Cp437("Die Zeile enthält ein Nullbyte: das ist keine Textdatei."));
  }
  const std::string_view trimmed = TrimBlanks(line);
  if (trimmed.empty() || trimmed.front() == '#') return;
  // The keywords must be tried before the player line: "ZAT:" also has the form "Name: Zug" and
  // would otherwise become a move of a player called ZAT.
  if (auto text = After(trimmed, "ZAT:")) {
    // The first deadline stays and a second one is an error. An empty one counts as given, because
    // the optional then holds an empty text.
    if (file.deadline) return fail("Der ZAT steht schon weiter oben.");
    file.deadline = std::string(TrimBlanks(*text));
    return;
  }
  if (auto text = AfterNextTournamentKey(trimmed)) {
    if (file.nextTournamentName) {
      return fail(Cp437("Der Name des nächsten Turniers steht schon weiter oben."));
    }
    file.nextTournamentName = std::string(TrimBlanks(*text));
    return;
  }
  if (auto text = After(trimmed, "Neu:")) {
    NewcomerLine newcomer;
    newcomer.line = lineNo;
    if (auto error = ReadNewcomerLine(*text, newcomer)) return fail(*error);
    file.newcomers.push_back(std::move(newcomer));
    return;
  }
  MoveLine move;
  move.line = lineNo;
  // A line with an error is not stored, so `moves` holds no half-read entries.
  if (auto error = ReadPlayerLine(trimmed, move)) return fail(*error);
  file.moves.push_back(std::move(move));
}

MovesFile ParseCp437Lines(std::string_view text) {
  MovesFile file;
  std::size_t start = 0;
  // Empty lines and comments count too, so the numbers match what an editor shows. A line end at
  // the end of the file opens no further line, and an empty file has none.
  for (int lineNo = 1; start < text.size(); ++lineNo) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ReadFileLine(line, lineNo, file);
    start = end + 1;
  }
  return file;
}

}  // namespace

MovesFile ParseMovesFile(std::string_view bytes) { return ParseCp437Lines(ToCp437(bytes)); }

std::optional<std::string> MoveLineKeyFor(std::string_view name) {
  const std::string_view trimmed = TrimBlanks(name);
  // A ":" in a name is readable behind the last one, but easily mistaken by the game master.
  if (trimmed.empty() || trimmed.front() == '#' || trimmed.find(':') != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string line = std::string(trimmed) + ": ?";
  const MovesFile file = ParseCp437Lines(line);
  // Catches names that the parser takes for something else: "ZAT" becomes a deadline, "Neu" a
  // broken newcomer line, and "3." a position with no name. A name with a line break fails as
  // well, since it does not come back whole.
  if (file.moves.size() != 1 || file.moves[0].name != trimmed) return std::nullopt;
  return std::string(trimmed);
}

}  // namespace wibo
