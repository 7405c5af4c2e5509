// The 80x25 screen's characters and cursor, changed as a terminal changes them.
#include "console/screen_buffer.h"

#include <algorithm>

#include "base/console.h"

namespace wibo {

// Rows keep their length and number, because characters are overwritten in place and a scroll
// drops one row for the one it adds.
ScreenBuffer::ScreenBuffer() : cells_(kScreenRows, std::string(kScreenColumns, ' ')) {}

void ScreenBuffer::Put(char c) {
  // Wrapping before the index is used keeps column 80 from being written.
  if (column_ >= kScreenColumns) NewLine();
  cells_[row_][column_] = c;
  ++column_;
}

void ScreenBuffer::NewLine() {
  column_ = 0;
  if (row_ + 1 < kScreenRows) {
    ++row_;
    return;
  }
  cells_.erase(cells_.begin());
  cells_.push_back(std::string(kScreenColumns, ' '));
}

void ScreenBuffer::Backspace() {
  if (column_ >= kScreenColumns) {
    // A terminal's cursor still rests on column 79 while the wrap is pending, so one step left
    // gives 78.
    column_ = kScreenColumns - 2;
  } else if (column_ > 0) {
    --column_;
  }
}

void ScreenBuffer::MoveTo(int column, int row) {
  column_ = std::clamp(column, 0, kScreenColumns - 1);
  row_ = std::clamp(row, 0, kScreenRows - 1);
}

void ScreenBuffer::Clear() {
  for (std::string& row : cells_) row.assign(kScreenColumns, ' ');
  column_ = 0;
  row_ = 0;
}

}  // namespace wibo
