// HTML turned into the lines of text a mail program would show.
#include "mail/html_text.h"

#include <array>
#include <cctype>
#include <utility>

#include "base/simple_text.h"
#include "base/utf8.h"

namespace wibo {
namespace {

// The named references a mail's HTML uses for the texts of this game; others stay as written.
constexpr std::array<std::pair<std::string_view, char32_t>, 16> kNamedReferences = {{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
    {"nbsp", ' '},
    {"auml", 0xE4},
    {"ouml", 0xF6},
    {"uuml", 0xFC},
    {"Auml", 0xC4},
    {"Ouml", 0xD6},
    {"Uuml", 0xDC},
    {"szlig", 0xDF},
    {"euro", 0x20AC},
    {"ndash", 0x2013},
    {"mdash", 0x2014},
}};

/// The character of the reference at `html[i]` ("&...;"), advancing `i` past it; nothing
/// (and `i` unchanged) when it is none.
bool ReadReference(std::string_view html, std::size_t& i, std::string& out) {
  // A reference is short: the search for its end looks no further.
  const std::size_t length = html.substr(i, 12).find(';');
  if (length == std::string_view::npos) return false;
  const std::size_t end = i + length;
  const std::string_view name = html.substr(i + 1, end - i - 1);
  char32_t c = 0;
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    for (char digit : digits) {
      const int value = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0'
                        : hex && std::isxdigit(static_cast<unsigned char>(digit))
                            ? std::tolower(static_cast<unsigned char>(digit)) - 'a' + 10
                            : -1;
      if (value < 0) return false;
      c = c * (hex ? 16 : 10) + static_cast<char32_t>(value);
    }
    // No control character, surrogate or number beyond Unicode comes into the text.
    if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = '?';
  } else {
    for (const auto& [known, character] : kNamedReferences) {
      if (known == name) c = character;
    }
    if (c == 0) return false;
  }
  AppendUtf8(out, c);
  i = end + 1;
  return true;
}

/// Where `lowerNeedle` first stands in `text` from `from` on, the case of `text` aside.
std::size_t FindAnyCase(std::string_view text, std::string_view lowerNeedle, std::size_t from) {
  for (std::size_t i = from; i + lowerNeedle.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < lowerNeedle.size() &&
           std::tolower(static_cast<unsigned char>(text[i + k])) == lowerNeedle[k]) {
      ++k;
    }
    if (k == lowerNeedle.size()) return i;
  }
  return std::string_view::npos;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

class Converter {
 public:
  std::string Run(std::string_view html) {
    std::size_t i = 0;
    while (i < html.size()) {
      const char c = html[i];
      if (c == '<') {
        i = Tag(html, i);
      } else if (c == '&') {
        if (!ReadReference(html, i, word_)) {
          word_ += c;
          ++i;
        }
      } else if (IsSpace(c)) {
        EndWord();
        ++i;
      } else {
        word_ += c;
        ++i;
      }
    }
    EndLine();
    return text_;
  }

 private:
  /// Takes the tag at `html[start]` ("<...>"); returns the index after it.
  std::size_t Tag(std::string_view html, std::size_t start) {
    if (html.substr(start, 4) == "<!--") {
      const std::size_t end = html.find("-->", start + 4);
      return end == std::string_view::npos ? html.size() : end + 3;
    }
    const std::size_t end = html.find('>', start);
    if (end == std::string_view::npos) return html.size();
    std::string_view inside = html.substr(start + 1, end - start - 1);
    const bool closing = !inside.empty() && inside.front() == '/';
    if (closing) inside.remove_prefix(1);
    std::size_t nameEnd = 0;
    while (nameEnd < inside.size() && std::isalnum(static_cast<unsigned char>(inside[nameEnd]))) {
      ++nameEnd;
    }
    const std::string name = AsciiLower(inside.substr(0, nameEnd));
    if (!closing && (name == "script" || name == "style" || name == "head" || name == "title")) {
      // Their contents are never shown: skipped up to the closing tag.
      const std::size_t close = FindAnyCase(html, "</" + name, end);
      if (close == std::string_view::npos) return html.size();
      const std::size_t closeEnd = html.find('>', close);
      return closeEnd == std::string_view::npos ? html.size() : closeEnd + 1;
    }
    if (name == "blockquote") {
      EndLine();
      if (closing && quoteDepth_ > 0) --quoteDepth_;
      if (!closing) ++quoteDepth_;
    } else if (name == "br" || name == "p" || name == "div" || name == "tr" || name == "li" ||
               name == "table" || name == "pre" || name == "hr" ||
               (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')) {
      EndLine();
    } else if (name == "td" || name == "th") {
      EndWord();
    }
    return end + 1;
  }

  void EndWord() {
    if (word_.empty()) return;
    if (!line_.empty()) line_ += ' ';
    line_ += word_;
    word_.clear();
  }

  void EndLine() {
    EndWord();
    if (line_.empty()) return;
    for (int k = 0; k < quoteDepth_; ++k) text_ += "> ";
    text_ += line_;
    text_ += '\n';
    line_.clear();
  }

  std::string text_;
  std::string line_;
  std::string word_;
  int quoteDepth_ = 0;
};

}  // namespace

std::string HtmlToText(std::string_view html) { return Converter().Run(html); }

}  // namespace wibo
