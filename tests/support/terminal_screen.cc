// The terminal screen of the tests: the bytes and sequences a program writes, applied.
#include "support/terminal_screen.h"

#include <algorithm>
#include <cstdlib>

#include "base/utf8.h"

namespace wibo::testing {

// Interprets a program's output byte by byte and keeps the resulting grid of characters and the
// cursor. Feed sorts the bytes into control characters, escape sequences and text, and hands the
// last two to Sequence and Put. Input may be split anywhere: an unfinished sequence or character
// is held back and put before the next call's bytes.
TerminalScreen::TerminalScreen(Bytes bytes)
    : bytes_(bytes), cells_(kRows, std::u32string(kColumns, U' ')) {}

void TerminalScreen::Feed(std::string_view bytes) {
  std::string data = pending_ + std::string(bytes);
  pending_.clear();
  std::size_t i = 0;
  while (i < data.size()) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if (byte == 0x1B) {
      if (i + 1 >= data.size()) {
        pending_ = data.substr(i);
        return;
      }
      if (data[i + 1] != '[') {
        ++unknownSequences_;
        i += 2;
        continue;
      }
      std::size_t end = i + 2;
      // Collects the bytes 0x20 to 0x3F; the first one outside that range is the final byte that
      // names the command. ESC [ 5 ; 10 H gives the parameters "5;10" and the final 'H'.
      while (end < data.size() && static_cast<unsigned char>(data[end]) >= 0x20 &&
             static_cast<unsigned char>(data[end]) <= 0x3F) {
        ++end;
      }
      if (end >= data.size()) {
        pending_ = data.substr(i);
        return;
      }
      Sequence(data.substr(i + 2, end - i - 2), data[end]);
      i = end + 1;
      continue;
    }
    if (byte == '\r') {
      column_ = 0;
      ++i;
    } else if (byte == '\n') {
      LineFeed();
      ++i;
    } else if (byte == '\b') {
      // Behind the last column the cursor stands on it; one left from there is the one before.
      column_ = column_ >= kColumns ? kColumns - 2 : std::max(0, column_ - 1);
      ++i;
    } else if (byte == '\a') {
      ++beeps_;
      ++i;
    } else if (byte < 0x20 || byte == 0x7F) {
      ++i;
    } else if (bytes_ == Bytes::kSingleByte || byte < 0x80) {
      Put(byte);
      ++i;
    } else {
      // DecodeUtf8 has to move `i` on, as this branch does not do so itself.
      const char32_t cp = DecodeUtf8(data, i);
      if (cp == kIncompleteUtf8) {
        pending_ = data.substr(i);
        return;
      }
      Put(cp == kInvalidUtf8 ? U'\uFFFD' : cp);
    }
  }
}

void TerminalScreen::Put(char32_t c) {
  // The wrap waits for the next character, so 80 characters fill the bottom row without scrolling;
  // the 81st does scroll.
  if (column_ >= kColumns) {
    column_ = 0;
    LineFeed();
  }
  cells_[row_][column_++] = c;
}

// Moves down without touching the column; a program that wants the line's start must send CR as
// well. On the bottom row the cursor stays and the top row is dropped.
void TerminalScreen::LineFeed() {
  if (row_ + 1 < kRows) {
    ++row_;
    return;
  }
  cells_.erase(cells_.begin());
  cells_.push_back(std::u32string(kColumns, U' '));
  ++scrolls_;
}

void TerminalScreen::Sequence(const std::string& parameters, char final) {
  std::vector<int> numbers;
  std::size_t start = 0;
  // "5;10" gives 5 and 10, an empty part gives 0, and an empty string gives no numbers at all.
  while (start <= parameters.size() && !parameters.empty()) {
    const std::size_t end = std::min(parameters.find(';', start), parameters.size());
    numbers.push_back(std::atoi(parameters.substr(start, end - start).c_str()));
    start = end + 1;
  }
  // A missing number and a 0 both yield the default.
  auto number = [&](std::size_t index, int otherwise) {
    return index < numbers.size() && numbers[index] > 0 ? numbers[index] : otherwise;
  };
  if (final == 'H') {
    // Positions count from 1 in the sequence and from 0 here; those outside are pulled to the
    // edge, so 30;100 becomes row 24, column 79.
    row_ = std::clamp(number(0, 1) - 1, 0, kRows - 1);
    column_ = std::clamp(number(1, 1) - 1, 0, kColumns - 1);
  } else if (final == 'J' && number(0, 0) == 2) {
    // Blanks the cells and leaves the cursor where it is.
    for (std::u32string& row : cells_) row.assign(kColumns, U' ');
  } else if (final == 'K' && numbers.empty()) {
    // With a wrap pending the column is 80; the limit makes the erase start at the last cell, 79.
    for (int c = std::min(column_, kColumns - 1); c < kColumns; ++c) cells_[row_][c] = U' ';
  } else {
    ++unknownSequences_;
  }
}

std::string TerminalScreen::Row(int row) const {
  std::u32string cells = cells_[row];
  cells.erase(cells.find_last_not_of(U' ') + 1);
  std::string text;
  for (char32_t c : cells) AppendUtf8(text, c);
  return text;
}

std::string TerminalScreen::Text() const {
  std::string text;
  for (int r = 0; r < kRows; ++r) text += Row(r) + "\n";
  text.erase(text.find_last_not_of('\n') + 1);
  return text;
}

}  // namespace wibo::testing
