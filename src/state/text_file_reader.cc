// The reading of a state file's lines and numbers, with the faults that name the line.
#include "state/text_file_reader.h"

#include <limits>

#include "base/cp437_text.h"
#include "base/run_end.h"
#include "base/utf8.h"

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

constexpr char kDosEndOfFile = '\x1a';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How a file saved as UTF-8 is turned back into the program's encoding.
constexpr std::string_view kUtf8Advice = "umwandeln, z. B. mit \"iconv -f UTF-8 -t CP437\"";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The line of the first character of more than one byte when all of `contents` is valid UTF-8
// (shortest forms, no surrogates); 0 when it is not UTF-8: a single byte that cannot be UTF-8 (as
// the CP437 umlauts of the labels are) makes it CP437, and pure ASCII is both.
int FirstUtf8Line(std::string_view contents) {
  int line = 1;
  int firstMultiByteLine = 0;
  std::size_t position = 0;
  while (position < contents.size()) {
    const std::size_t start = position;
    const char32_t codePoint = DecodeUtf8(contents, position);
    if (codePoint == kInvalidUtf8 || codePoint == kIncompleteUtf8) return 0;
    if (position - start > 1 && firstMultiByteLine == 0) firstMultiByteLine = line;
    if (codePoint == U'\n') ++line;
  }
  return firstMultiByteLine;
}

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
      reader_.Fail("Zahl außerhalb von -32768..32767: "_cp437 + Quoted(word));
    }
    return static_cast<int16_t>(value);
  }

  const TextFileReader& reader_;
  std::string_view line_;
  std::size_t position_ = 0;
};

}  // namespace

TextFileReader::TextFileReader(std::string_view contents, std::string fileName)
    : contents_(contents), fileName_(std::move(fileName)) {
  if (!contents_.empty() && contents_.back() == kDosEndOfFile) contents_.remove_suffix(1);
  RefuseUtf8();
}

void TextFileReader::RefuseUtf8() {
  // A file is judged as a whole: a CP437 name may well look like UTF-8 on its own line.
  if (contents_.starts_with(kByteOrderMark)) {
    lineNumber_ = 1;
    Fail(
        "die Datei ist in UTF-8 gespeichert (mit Byte-Order-Mark); sie muss in CP437 (DOS) "
        "stehen: die Byte-Order-Mark entfernen und " +
        std::string(kUtf8Advice));
  }
  const int utf8Line = FirstUtf8Line(contents_);
  if (utf8Line == 0) return;
  lineNumber_ = utf8Line;
  Fail("die Datei ist in UTF-8 gespeichert; sie muss in CP437 (DOS) stehen: " +
       std::string(kUtf8Advice));
}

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
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (IsControl(c)) {
      Fail("Steuerzeichen (Code " + std::to_string(c) + ") an Stelle " + std::to_string(i + 1));
    }
  }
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

void TextFileReader::ExpectEnd(std::string_view what) {
  while (position_ < contents_.size()) {
    if (!NextLine().empty()) Fail(what);
  }
}

void TextFileReader::Fail(std::string_view what) const {
  throw StateFileError(fileName_, lineNumber_, std::string(what));
}

}  // namespace wibo
