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

// `word` in pieces that fit a line after its leading blank.
std::vector<std::string> Pieces(const std::string& word) {
  std::vector<std::string> pieces(1);
  std::size_t width = 1;
  for (const char c : word) {
    const std::size_t columns = IsGermanLetter(static_cast<unsigned char>(c)) ? 2 : 1;
    if (width + columns > kTextColumns) {
      pieces.emplace_back();
      width = 1;
    }
    pieces.back() += c;
    width += columns;
  }
  return pieces;
}

std::vector<std::string> Wrap(const std::vector<Word>& words) {
  std::vector<std::string> lines;
  std::string line;
  for (const Word& word : words) {
    if (word.text.empty()) continue;
    if (!line.empty() &&
        ShownWidth(line) + ShownWidth(word.gap) + ShownWidth(word.text) <= kTextColumns) {
      line += word.gap + word.text;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    const std::vector<std::string> pieces = Pieces(word.text);
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) lines.push_back(" " + pieces[i]);
    line = " " + pieces.back();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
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

std::vector<std::string> WrapText(std::string_view text) {
  std::vector<Word> words;
  std::size_t at = 0;
  for (;;) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(
        {std::string(text.substr(at, start - at)), std::string(text.substr(start, end - start))});
    at = end;
  }
  return Wrap(words);
}

void WriteLines(Console& console, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) WriteLine(console, line);
}

}  // namespace wibo
