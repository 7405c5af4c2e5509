// Long texts of the dialogues broken into lines that fit the 80 columns of the screen.
#include "base/wrapped_text.h"

#include <algorithm>

#include "base/console_dialogs.h"

namespace wibo {
namespace {

// CP437 ä ö ü Ä Ö Ü ß: spelled ae, oe, ue, Ae, Oe, Ue, ss where the screen lacks them.
bool IsGermanLetter(unsigned char byte) {
  return byte == 0x84 || byte == 0x94 || byte == 0x81 || byte == 0x8E || byte == 0x99 ||
         byte == 0x9A || byte == 0xE1;
}

// A word and the blanks before it, which stay where the line does not break.
struct Word {
  std::string gap;
  std::string text;
};

// `word` in pieces that each fit a line: the first after blanks of `firstIndent` columns, every
// further one after `indent` columns.
std::vector<std::string> Pieces(const std::string& word, std::size_t firstIndent,
                                std::size_t indent) {
  std::vector<std::string> pieces(1);
  std::size_t width = firstIndent;
  for (const char c : word) {
    const std::size_t columns = IsGermanLetter(static_cast<unsigned char>(c)) ? 2 : 1;
    if (width + columns > kTextColumns && !pieces.back().empty()) {
      pieces.emplace_back();
      width = indent;
    }
    pieces.back() += c;
    width += columns;
  }
  return pieces;
}

// `words` in lines: the first starts with `first`, every further one with `rest`.
std::vector<std::string> Wrap(const std::vector<Word>& words, std::string_view first = " ",
                              std::string_view rest = " ") {
  std::vector<std::string> lines;
  std::string line;
  bool holdsWord = false;
  for (const Word& word : words) {
    if (word.text.empty()) continue;
    if (holdsWord &&
        ShownWidth(line) + ShownWidth(word.gap) + ShownWidth(word.text) <= kTextColumns) {
      line += word.gap + word.text;
      continue;
    }
    if (holdsWord) lines.push_back(line);
    const std::vector<std::string> pieces =
        Pieces(word.text, ShownWidth(lines.empty() ? first : rest), ShownWidth(rest));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (i > 0) lines.push_back(line);
      line = std::string(lines.empty() ? first : rest) + pieces[i];
    }
    holdsWord = true;
  }
  if (holdsWord) lines.push_back(line);
  return lines;
}

// The words of `text` with the blanks before each; the blanks before the first are left out.
std::vector<Word> WordsOf(std::string_view text) {
  std::vector<Word> words;
  std::size_t at = 0;
  for (;;) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string gap(words.empty() ? "" : text.substr(at, start - at));
    words.push_back({gap, std::string(text.substr(start, end - start))});
    at = end;
  }
  return words;
}

}  // namespace

std::size_t ShownWidth(std::string_view text) {
  std::size_t width = 0;
  for (const char c : text) width += IsGermanLetter(static_cast<unsigned char>(c)) ? 2 : 1;
  return width;
}

std::vector<std::string> WrapWords(const std::vector<std::string>& words) {
  std::vector<Word> joined;
  for (const std::string& word : words) joined.push_back({" ", word});
  return Wrap(joined);
}

std::vector<std::string> WrapText(Cp437View text) { return Wrap(WordsOf(text.bytes())); }

std::vector<std::string> WrapMessage(Cp437View message, std::string_view indent) {
  std::string_view text = message.bytes();
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
    const std::vector<std::string> wrapped = Wrap(WordsOf(line), line.substr(0, start), indent);
    if (wrapped.empty()) lines.emplace_back();
    lines.insert(lines.end(), wrapped.begin(), wrapped.end());
  }
  return lines;
}

void WriteMessage(Console& console, Cp437View text, std::string_view indent) {
  WriteLines(console, WrapMessage(text, indent));
}

void WriteLines(Console& console, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) WriteLine(console, line);
}

}  // namespace wibo
