// TerminalScreen: what an 80x25 terminal shows of a program's output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wibo::testing {

/// What an 80x25 terminal shows of the bytes a program writes to it, as xterm shows them: text at
/// the cursor (wrapping after the last column, scrolling at the bottom), CR, LF, BS and BEL, and
/// the sequences ESC [ row ; column H, ESC [ 2 J and ESC [ K. Any other escape sequence is counted
/// and ignored. Bytes are read as UTF-8, or one byte a character.
class TerminalScreen {
 public:
  enum class Bytes { kUtf8, kSingleByte };
  explicit TerminalScreen(Bytes bytes = Bytes::kUtf8);

  /// Applies `bytes`; a character cut off at the end is completed by the next call.
  void Feed(std::string_view bytes);

  /// Row `row` as UTF-8 (single bytes as Latin-1), trailing blanks removed.
  std::string Row(int row) const;
  /// All rows joined by '\n', trailing blanks and empty rows removed.
  std::string Text() const;
  int CursorColumn() const { return column_ >= kColumns ? kColumns - 1 : column_; }
  int CursorRow() const { return row_; }
  int beeps() const { return beeps_; }
  /// How often the screen scrolled up.
  int scrolls() const { return scrolls_; }
  /// Escape sequences that this screen does not know.
  int unknownSequences() const { return unknownSequences_; }

 private:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  void Put(char32_t c);
  void LineFeed();
  void Sequence(const std::string& parameters, char final);

  Bytes bytes_;
  std::vector<std::u32string> cells_;
  int column_ = 0;  // kColumns: behind the last column, the next character wraps
  int row_ = 0;
  int beeps_ = 0;
  int scrolls_ = 0;
  int unknownSequences_ = 0;
  std::string pending_;  // an unfinished escape sequence or UTF-8 character
};

}  // namespace wibo::testing
