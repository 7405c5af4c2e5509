// Long texts of the dialogues broken into lines that fit the 80 columns of the screen.
#include "base/wrapped_text.h"

#include "base/console_dialogs.h"

namespace wibo {
namespace {

// CP437 ä ö ü Ä Ö Ü ß: spelled ae, oe, ue, Ae, Oe, Ue, ss where the screen lacks them.
bool IsGermanLetter(unsigned char byte) {
  return byte == 0x84 || byte == 0x94 || byte == 0x81 || byte == 0x8E || byte == 0x99 ||
         byte == 0x9A || byte == 0xE1;
}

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

}  // namespace

std::size_t ShownWidth(std::string_view text) {
  std::size_t width = 0;
  for (const char c : text) width += IsGermanLetter(static_cast<unsigned char>(c)) ? 2 : 1;
  return width;
}

std::vector<std::string> WrapWords(const std::vector<std::string>& words) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : words) {
    if (word.empty()) continue;
    if (!line.empty() && ShownWidth(line) + 1 + ShownWidth(word) <= kTextColumns) {
      line += " " + word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    const std::vector<std::string> pieces = Pieces(word);
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) lines.push_back(" " + pieces[i]);
    line = " " + pieces.back();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> WrapText(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return WrapWords(words);
}

void WriteLines(Console& console, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) WriteLine(console, line);
}

}  // namespace wibo
