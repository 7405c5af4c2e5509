// ScreenBuffer: the characters and cursor of an 80x25 screen, as a terminal keeps them.
#pragma once

#include <string>
#include <vector>

namespace wibo {

/// An 80x25 screen of CP437 characters with its cursor, kept as a terminal keeps it: a character
/// written in the last column leaves the cursor behind that column, and the next character wraps
/// onto the next row; a line end on the last row scrolls the screen up by one row.
class ScreenBuffer {
 public:
  ScreenBuffer();

  /// One character at the cursor.
  void Put(char c);
  /// The start of the next row.
  void NewLine();
  /// One column left (from behind the last column, as a terminal does, to the last column but
  /// one); nothing at the start of a row.
  void Backspace();
  /// 0-based column and row, kept on the screen.
  void MoveTo(int column, int row);
  /// All blank; the cursor in the top left corner.
  void Clear();

  /// Row `row`, all 80 columns.
  const std::string& Row(int row) const { return cells_[row]; }
  /// 0..80; 80 is behind the last column, where the next character wraps.
  int column() const { return column_; }
  int row() const { return row_; }

 private:
  std::vector<std::string> cells_;
  int column_ = 0;
  int row_ = 0;
};

}  // namespace wibo
