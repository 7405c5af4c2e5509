// The reading of a moves file: its lines as the moves, newcomers and texts they give.
#include "state/moves_file.h"

#include <algorithm>
#include <array>

#include "base/cp437.h"
#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/simple_text.h"
#include "state/moves_file_encoding.h"

namespace wibo {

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

/// The C0 and C1 control characters and DEL: keys the dialogue never takes into a text.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

/// A line of the file as CP437 text, with the character each byte stands for: a character
/// CP437 lacks is a '?' in the text, so only the characters tell it from a real one.
struct TextLine {
  std::string text;
  std::u32string characters;
};

TextLine FromCharacters(const std::u32string& characters) {
  TextLine line;
  line.characters = characters;
  line.text.reserve(characters.size());
  for (char32_t c : characters) {
    const int byte = IsControl(c) ? static_cast<int>(c) : FindCp437(c);
    line.text += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return line;
}

TextLine FromCp437(std::string_view text) {
  std::u32string characters;
  for (char c : text) characters += Cp437ToCodePoint(static_cast<unsigned char>(c));
  return FromCharacters(characters);
}

std::string CodePointName(char32_t c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
    digits += kDigits[(c >> shift) & 15];
  return "U+" + digits;
}

/// Whether the tabs of a text part are blanks between words (a move) or refused (a name).
enum class Tabs { kRefused, kSeparateWords };

/// The first character of `part` (a view into line.text) that the dialogue would not take, as
/// a German phrase such as "ein Steuerzeichen (Code 27) an Stelle 5"; nothing when all fit.
std::optional<std::string> CharacterFault(const TextLine& line, std::string_view part, Tabs tabs) {
  const auto from = static_cast<std::size_t>(part.data() - line.text.data());
  for (std::size_t i = 0; i < part.size(); ++i) {
    const char32_t c = line.characters[from + i];
    if (c == '\t' && tabs == Tabs::kSeparateWords) continue;
    const std::string at =
        " an Stelle " + FormatInt(static_cast<long long>(from + i + 1)) + " der Zeile";
    if (IsControl(c)) {
      return "ein Steuerzeichen (Code " + FormatInt(static_cast<long long>(c)) +
             (c == '\t' ? ", ein Tabulator" : "") + ")" + at;
    }
    if (FindCp437(c) < 0) {
      return "das Zeichen " + CodePointName(c) + at +
             ", das es in CP437 nicht gibt (dafür etwa einen Buchstaben ohne Akzent "
             "schreiben)"_cp437;
    }
  }
  return std::nullopt;
}

/// The line's text behind `prefix`, when it starts with it.
std::optional<std::string_view> After(std::string_view line, std::string_view prefix) {
  if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
  return line.substr(prefix.size());
}

std::optional<std::string_view> AfterNextTournamentKey(std::string_view line) {
  static const std::array<std::string, 4> keys = {std::string(kNextTournamentKey),
                                                  "Nächste Turnier:"_cp437,
                                                  "Naechstes Turnier:", "Naechste Turnier:"};
  for (const std::string& key : keys) {
    if (auto text = After(line, key)) return text;
  }
  return std::nullopt;
}

/// A move's text as an error message shows it: its tabs as blanks.
std::string Shown(std::string_view text) {
  std::string shown(text);
  std::replace(shown.begin(), shown.end(), '\t', ' ');
  return shown;
}

constexpr const char* kMoveForms = " (erwartet: ?, NMR, -, Wechsel wie 63>70 oder sechs Werte).";

std::string Unreadable(std::string_view move, std::string_view word) {
  if (move == word) return UnreadableMove(move);
  return "Im Zug \"" + Shown(move) + "\" ist \"" + std::string(word) + "\" nicht lesbar" +
         kMoveForms;
}

/// The move behind a player's ":"; the error's text when it cannot be read. Every word of a
/// move with a swap is a swap; every word of any other move is a value.
std::optional<std::string> ReadMove(const TextLine& line, std::string_view text, MoveLine& move) {
  text = TrimBlanks(text);
  if (auto fault = CharacterFault(line, text, Tabs::kSeparateWords)) {
    return "Der Zug " + "enthält "_cp437 + *fault + ".";
  }
  if (text.empty()) return "Hinter dem \":\" fehlt der Zug (\"?\" durch den Zug ersetzen)."_cp437;
  move.text = Shown(text);
  if (text == "?") {
    move.kind = MoveLine::Kind::kOpen;
    return std::nullopt;
  }
  if (text == "NMR" || text == "nmr" || text == "Nmr") {
    move.kind = MoveLine::Kind::kNmr;
    return std::nullopt;
  }
  if (text == "-") {
    move.kind = MoveLine::Kind::kSwaps;
    return std::nullopt;
  }
  const std::vector<std::string_view> words = Words(text);
  const bool swaps = std::any_of(words.begin(), words.end(), [](std::string_view word) {
    return word.find('>') != std::string_view::npos;
  });
  move.kind = swaps ? MoveLine::Kind::kSwaps : MoveLine::Kind::kSet;
  for (std::string_view word : words) {
    if (!swaps) {
      if (!IsNumber(word)) return Unreadable(text, word);
      move.values.push_back(NumberOf(word));
      continue;
    }
    const std::size_t arrow = word.find('>');
    if (arrow == std::string_view::npos) return Unreadable(text, word);
    const std::string_view oldValue = word.substr(0, arrow);
    const std::string_view newValue = word.substr(arrow + 1);
    if (!IsNumber(oldValue) || !IsNumber(newValue)) return Unreadable(text, word);
    move.swaps.emplace_back(NumberOf(oldValue), NumberOf(newValue));
  }
  return std::nullopt;
}

/// A player's line: the key before the last ":" (names and positions hold no ":" behind it).
/// The error's text when not even the key can be read; a move that cannot be read is kept with
/// its error, so that the check names its player.
std::optional<std::string> ReadPlayerLine(const TextLine& line, std::string_view trimmed,
                                          MoveLine& move) {
  const std::size_t colon = trimmed.rfind(':');
  if (colon == std::string_view::npos) {
    return "Diese Zeile ist weder Kommentar noch \"Name: Zug\" (der \":\" fehlt)."_cp437;
  }
  const std::string_view key = TrimBlanks(trimmed.substr(0, colon));
  if (key.empty()) return "Vor dem \":\" steht kein Spieler."_cp437;
  if (auto fault = CharacterFault(line, key, Tabs::kRefused)) {
    // A tab typed between first and last name still tells whose line it is.
    move.name = Shown(key);
    move.keyFault = true;
    move.error = "Der Name vor dem \":\" enthält "_cp437 + *fault + ".";
    return std::nullopt;
  }
  if (key.size() > 1 && key.back() == '.' && IsNumber(key.substr(0, key.size() - 1))) {
    move.position = NumberOf(key.substr(0, key.size() - 1));
  } else {
    move.name = std::string(key);
  }
  move.error = ReadMove(line, trimmed.substr(colon + 1), move);
  return std::nullopt;
}

std::optional<std::string> ReadNewcomerLine(const TextLine& line, std::string_view text,
                                            NewcomerLine& newcomer) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    return "Ein neuer Spieler steht als \"Neu: Name: sechs Werte\"."_cp437;
  }
  std::string_view name = text.substr(0, colon);
  // The blank behind "Neu:" belongs to the form, not to the name.
  if (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  const std::string_view trimmedName = TrimBlanks(name);
  if (auto fault = CharacterFault(line, trimmedName, Tabs::kRefused)) {
    return "Der Name des neuen Spielers enthält "_cp437 + *fault + ".";
  }
  newcomer.name = std::string(trimmedName);
  newcomer.blanksOnly = !name.empty() && newcomer.name.empty();
  // "Name <anna@example.org>": a "<...>" at the end of the name is his address when it holds an
  // "@"; any other stays part of the name.
  if (const std::size_t open = newcomer.name.rfind('<');
      open != std::string::npos && newcomer.name.ends_with('>') &&
      newcomer.name.find('@', open) != std::string::npos &&
      newcomer.name.find('>', open) == newcomer.name.size() - 1) {
    newcomer.address =
        Cp437ToUtf8(newcomer.name.substr(open + 1, newcomer.name.size() - open - 2)).bytes();
    newcomer.name = std::string(TrimBlanks(std::string_view(newcomer.name).substr(0, open)));
  }
  const std::string_view values = TrimBlanks(text.substr(colon + 1));
  if (auto fault = CharacterFault(line, values, Tabs::kSeparateWords)) {
    return "Die Schlägerwerte enthalten "_cp437 + *fault + ".";
  }
  for (std::string_view word : Words(values)) {
    if (!IsNumber(word)) {
      return "Ein neuer Spieler bringt sechs Schlägerwerte mit, keinen Zug \""_cp437 +
             Shown(values) + "\".";
    }
    newcomer.values.push_back(NumberOf(word));
  }
  return std::nullopt;
}

/// The text of a "ZAT:" or "Nächstes Turnier:" line, or the error's text: `what` names it.
std::optional<std::string> ReadText(const TextLine& line, std::string_view text,
                                    std::size_t maxLength, const std::string& what,
                                    std::string& kept) {
  text = TrimBlanks(text);
  if (auto fault = CharacterFault(line, text, Tabs::kRefused)) {
    return what + " enthält "_cp437 + *fault + ".";
  }
  if (text.size() > maxLength) {
    return what + " ist länger als "_cp437 + FormatInt(static_cast<long long>(maxLength)) +
           " Zeichen (hier " + FormatInt(static_cast<long long>(text.size())) + ").";
  }
  kept = std::string(text);
  return std::nullopt;
}

void ReadFileLine(const TextLine& line, int lineNo, MovesFile& file) {
  const auto fail = [&](std::string message) {
    file.errors.push_back({lineNo, std::move(message)});
  };
  if (line.text.find('\0') != std::string::npos) {
    return fail("Die Zeile enthält ein Nullbyte: das ist keine Textdatei."_cp437);
  }
  const std::string_view trimmed = TrimBlanks(line.text);
  if (trimmed.empty() || trimmed.front() == '#') return;
  if (auto text = After(trimmed, kTournamentKey)) {
    if (file.tournamentNo) return fail("Das Turnier steht schon weiter oben.");
    const std::string_view number = TrimBlanks(*text);
    if (!IsNumber(number)) {
      return fail("Hinter \"Turnier:\" steht die Nummer des Turniers, etwa \"Turnier: 7\".");
    }
    file.tournamentNo = NumberOf(number);
    file.tournamentLine = lineNo;
    return;
  }
  if (auto text = After(trimmed, kDeadlineKey)) {
    if (file.deadline) return fail("Der ZAT steht schon weiter oben.");
    std::string deadline;
    if (auto error = ReadText(line, *text, kMaxDeadlineLength, "Der ZAT", deadline)) {
      return fail(*error);
    }
    file.deadline = std::move(deadline);
    return;
  }
  if (auto text = AfterNextTournamentKey(trimmed)) {
    if (file.nextTournamentName) {
      return fail("Der Name des nächsten Turniers steht schon weiter oben."_cp437);
    }
    std::string name;
    if (auto error =
            ReadText(line, *text, kMaxTextLength, "Der Name des nächsten Turniers"_cp437, name)) {
      return fail(*error);
    }
    file.nextTournamentName = std::move(name);
    return;
  }
  if (auto text = After(trimmed, kNewcomerKey)) {
    NewcomerLine newcomer;
    newcomer.line = lineNo;
    if (auto error = ReadNewcomerLine(line, *text, newcomer)) return fail(*error);
    file.newcomers.push_back(std::move(newcomer));
    return;
  }
  MoveLine move;
  move.line = lineNo;
  if (auto error = ReadPlayerLine(line, trimmed, move)) return fail(*error);
  file.moves.push_back(std::move(move));
}

}  // namespace

std::string UnreadableMove(std::string_view move) {
  return "Der Zug \"" + Shown(move) + "\" ist nicht lesbar" + kMoveForms;
}

MovesFile ParseMovesFile(std::string_view bytes) {
  MovesFile file;
  const MovesFileText text = DecodeMovesFile(bytes);
  if (text.fault) {
    file.errors.push_back({text.faultLine, *text.fault});
    file.undecodable = true;
    return file;
  }
  int lineNo = 0;
  for (const std::u32string& characters : text.lines) {
    ReadFileLine(FromCharacters(characters), ++lineNo, file);
  }
  return file;
}

std::optional<std::string> MoveLineKeyFor(std::string_view name) {
  const std::string_view trimmed = TrimBlanks(name);
  // A ":" in a name is readable behind the last one, but easily mistaken by the game master.
  if (trimmed.empty() || trimmed.front() == '#' || trimmed.find(':') != std::string_view::npos) {
    return std::nullopt;
  }
  MovesFile file;
  ReadFileLine(FromCp437(std::string(trimmed) + ": ?"), 1, file);
  if (file.moves.size() != 1 || file.moves[0].name != trimmed || file.moves[0].error) {
    return std::nullopt;
  }
  return std::string(trimmed);
}

}  // namespace wibo
