// ScreenOutput: how the console's CP437 screen is written to a terminal or into a log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/cp437_text.h"
#include "base/terminal_bytes.h"
#include "console/screen_buffer.h"
#include "console/text_encoding.h"

namespace wibo {

/// How the screen is driven. kTerminal places the cursor and clears the screen with VT100
/// sequences. kLog keeps the output readable as a log: no sequences, and a line end before text
/// that is placed elsewhere on the screen.
enum class ScreenStyle { kTerminal, kLog };

/// How a console's screen is written.
struct ScreenSettings {
  TextEncoding encoding = TextEncoding::kUtf8;
  ScreenStyle style = ScreenStyle::kTerminal;
  /// A line end is written as CR LF (a terminal), else as LF.
  bool crlf = true;
};

/// What a console writes to its screen: CP437 text encoded for the screen, cursor moves and
/// clears, all held until Flush. In ASCII a German letter takes two columns ("ae"); the columns
/// that follow on its row are made up for by leaving out blanks of a run of blanks, and nothing is
/// written past the last column, so the rows keep their places.
class ScreenOutput {
 public:
  ScreenOutput(int fd, const ScreenSettings& settings);

  /// CP437 text at the cursor: '\n' ends the line, '\b' moves one column left, '\a' sounds the
  /// bell; every other control byte is shown as text (AppendEncoded).
  void Write(Cp437View text);
  /// 0-based column and row, kept on the screen.
  void SetCursor(int column, int row);
  void Clear();
  /// Before a line is typed at the cursor: the screen's cursor catches up with the terminal's
  /// (the columns an "ae" took ahead count as blanks), so that no blank of the line is left out
  /// and the line shows exactly as it is kept.
  void StartLine();
  /// Writes all held output.
  void Flush();
  /// Clears the terminal and draws the whole screen as written so far, the cursor where it was
  /// (kTerminal only): after the terminal was used by others or its window changed.
  void Redraw();
  /// Clears the terminal and shows CP437 `text` there instead of the screen, which stays as it
  /// is until Redraw (kTerminal only).
  void ShowInstead(Cp437View text);

  /// Bytes held for the screen.
  std::size_t held() const { return held_.size(); }
  /// The screen as written so far (in kLog style the rows of the log as they scroll).
  const ScreenBuffer& screen() const { return screen_; }
  /// The column where the terminal shows the cursor (ahead of the screen's after an "ae").
  int shownColumn() const { return screen_.column() + ahead_; }
  int fd() const { return fd_; }
  /// Written line by line (ScreenStyle::kLog).
  bool IsLog() const { return settings_.style == ScreenStyle::kLog; }

 private:
  /// One character at the cursor, on the screen and encoded for the terminal.
  void Put(unsigned char c);
  void MoveTo(int column, int row);
  void StartNewLogLine();

  int fd_;
  ScreenSettings settings_;
  bool atLineStart_ = true;
  ScreenBuffer screen_;
  // Columns by which the terminal's cursor is ahead of the screen's on the current row, and
  // whether the character before the cursor is a blank.
  int ahead_ = 0;
  bool afterBlank_ = false;
  TerminalBytes held_;
};

/// CP437 `text` as bytes for the screen, with `crlf` the line end written as CR LF. The bell,
/// backspace and line end stay control bytes; every other character as AppendEncoded writes it.
TerminalBytes EncodeForScreen(Cp437View text, TextEncoding encoding, bool crlf);

/// Writes all of `bytes` to `fd`. A screen that cannot be written to any more is given up
/// silently: there is nowhere left to report it.
void WriteAll(int fd, const TerminalBytes& bytes);

}  // namespace wibo
