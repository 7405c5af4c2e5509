#include "support/screen_console.h"

#include "base/run_end.h"

namespace wibo::testing {

ScreenConsole::ScreenConsole() : cells_(kScreenRows, std::string(kScreenColumns, ' ')) {}

void ScreenConsole::Type(std::string_view keys) {
  for (char c : keys) {
    keys_.push_back(c == '\n' || c == '\r' ? kKeyReturn : static_cast<unsigned char>(c));
  }
}

void ScreenConsole::TypeLine(std::string_view line) {
  for (char c : line) keys_.push_back(static_cast<unsigned char>(c));
  keys_.push_back(kKeyReturn);
}

void ScreenConsole::TypeKey(int key) { keys_.push_back(key); }

std::string ScreenConsole::Row(int row) const {
  std::string text = cells_[row];
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ScreenConsole::At(int column, int row, int length) const {
  return cells_[row].substr(column, length);
}

std::string ScreenConsole::Text() const {
  std::string text;
  for (int r = 0; r < kScreenRows; ++r) text += Row(r) + "\n";
  text.erase(text.find_last_not_of('\n') + 1);
  return text;
}

void ScreenConsole::NewLine() {
  column_ = 0;
  if (row_ + 1 < kScreenRows) {
    ++row_;
    return;
  }
  cells_.erase(cells_.begin());
  cells_.push_back(std::string(kScreenColumns, ' '));
}

void ScreenConsole::Put(char c) {
  if (column_ >= kScreenColumns) NewLine();
  cells_[row_][column_] = c;
  ++column_;
}

void ScreenConsole::Write(std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\n':
        NewLine();
        break;
      case '\r':
        column_ = 0;
        break;
      case '\b':
        if (column_ > 0) --column_;
        break;
      case '\a':
        ++beeps_;
        break;
      default:
        Put(c);
    }
  }
}

void ScreenConsole::SetCursor(int column, int row) {
  column_ = column < 0 ? 0 : column >= kScreenColumns ? kScreenColumns - 1 : column;
  row_ = row < 0 ? 0 : row >= kScreenRows ? kScreenRows - 1 : row;
}

void ScreenConsole::Clear() {
  for (std::string& row : cells_) row.assign(kScreenColumns, ' ');
  column_ = 0;
  row_ = 0;
  ++clears_;
}

int ScreenConsole::ReadKey() {
  if (keys_.empty()) throw InputEndedError(std::string(kInputEndedMessage));
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

std::string ScreenConsole::ReadLine() {
  std::string line;
  for (;;) {
    if (keys_.empty()) throw InputEndedError(std::string(kInputEndedMessage));
    const int key = keys_.front();
    keys_.pop_front();
    if (key == kKeyReturn) break;
    if (key == kKeySpecial) continue;
    if (key == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        Write("\b \b");
      }
      continue;
    }
    line += static_cast<char>(key);
    Write(std::string(1, static_cast<char>(key)));
  }
  NewLine();
  return line;
}

}  // namespace wibo::testing
