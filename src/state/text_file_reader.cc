#include "state/text_file_reader.h"

#include <limits>

#include "base/cp437.h"
#include "base/run_end.h"

namespace wibo {
namespace {

// Quoted text in messages is cut here: a broken file may hold a line of any length.
constexpr std::size_t kQuotedLength = 60;

// `text` in double quotes, shortened when it is very long.
std::string Quoted(std::string_view text) {
  if (text.size() <= kQuotedLength) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kQuotedLength)) + "...\"";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads blank-separated integers from one line.
class NumberScanner {
 public:
  NumberScanner(const TextFileReader& reader, std::string_view line)
      : reader_(reader), line_(line) {}

  int16_t Next() {
    while (position_ < line_.size() && IsBlank(line_[position_])) ++position_;
    if (position_ == line_.size()) reader_.Fail("Zahl fehlt: " + Quoted(line_));
    const std::size_t start = position_;
    while (position_ < line_.size() && !IsBlank(line_[position_])) ++position_;
    return Parse(line_.substr(start, position_ - start));
  }

 private:
  int16_t Parse(std::string_view word) const {
    std::size_t i = 0;
    const bool negative = word[0] == '-';
    if (word[0] == '-' || word[0] == '+') ++i;
    if (i == word.size()) reader_.Fail("keine Zahl: " + Quoted(word));
    long long value = 0;
    for (; i < word.size(); ++i) {
      if (word[i] < '0' || word[i] > '9') reader_.Fail("keine Zahl: " + Quoted(word));
      // Stop growing far beyond 16 bits; the digits are still checked.
      if (value <= 1000000) value = value * 10 + (word[i] - '0');
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int16_t>::min() ||
        value > std::numeric_limits<int16_t>::max()) {
      reader_.Fail(Cp437("Zahl außerhalb von -32768..32767: ") + Quoted(word));
    }
    return static_cast<int16_t>(value);
  }

  const TextFileReader& reader_;
  std::string_view line_;
  std::size_t position_ = 0;
};

}  // namespace

TextFileReader::TextFileReader(std::string_view contents, std::string fileName)
    : contents_(contents), fileName_(std::move(fileName)) {}

std::string_view TextFileReader::NextLine() {
  ++lineNumber_;
  if (position_ >= contents_.size()) Fail("die Zeile fehlt, die Datei ist schon zu Ende");
  std::size_t end = contents_.find('\n', position_);
  std::size_t next = end == std::string_view::npos ? contents_.size() : end + 1;
  if (end == std::string_view::npos) end = contents_.size();
  std::string_view line = contents_.substr(position_, end - position_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  position_ = next;
  return line;
}

std::string TextFileReader::ReadText(std::size_t maxLength) {
  std::string_view line = NextLine();
  return std::string(line.substr(0, maxLength));
}

int16_t TextFileReader::ReadInt() { return ReadInts(1)[0]; }

std::vector<int16_t> TextFileReader::ReadInts(int count) {
  NumberScanner scanner(*this, NextLine());
  std::vector<int16_t> values;
  values.reserve(count);
  for (int i = 0; i < count; ++i) values.push_back(scanner.Next());
  return values;
}

void TextFileReader::SkipLine() { NextLine(); }

void TextFileReader::Fail(std::string_view what) const {
  throw StateFileError(fileName_, lineNumber_, std::string(what));
}

}  // namespace wibo
