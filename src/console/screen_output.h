#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/screen_buffer.h"

namespace wibo {

/// How the screen shows characters: as CP437 bytes, or as UTF-8.
enum class ScreenEncoding { kCp437, kUtf8 };

/// How the screen is driven. kTerminal places the cursor and clears the screen with VT100
/// sequences. kLog keeps the output readable as a log: no sequences, and a line end before text
/// that is placed elsewhere on the screen.
enum class ScreenStyle { kTerminal, kLog };

/// What a console writes to its screen: CP437 text encoded for the screen, cursor moves and
/// clears, all held until Flush.
class ScreenOutput {
 public:
  /// `crlf`: a line end is written as CR LF (a terminal), else as LF.
  ScreenOutput(int fd, ScreenEncoding encoding, ScreenStyle style, bool crlf);

  /// CP437 text at the cursor: '\n' ends the line, '\b' moves one column left, '\a' sounds the
  /// bell; every other control byte is shown as text (EncodeForScreen).
  void Write(std::string_view text);
  /// 0-based column and row, kept on the screen.
  void SetCursor(int column, int row);
  void Clear();
  /// Writes all held output.
  void Flush();
  /// Clears the terminal and draws the whole screen as written so far, the cursor where it was
  /// (kTerminal only): after the terminal was used by others or its window changed.
  void Redraw();
  /// Clears the terminal and shows CP437 `text` there instead of the screen, which stays as it
  /// is until Redraw (kTerminal only).
  void ShowInstead(std::string_view text);
  /// Bytes held for the screen.
  std::size_t held() const { return held_.size(); }
  /// The screen as written so far (in kLog style the rows of the log as they scroll).
  const ScreenBuffer& screen() const { return screen_; }
  int fd() const { return fd_; }

 private:
  void StartNewLogLine();

  int fd_;
  ScreenEncoding encoding_;
  ScreenStyle style_;
  bool crlf_;
  bool atLineStart_ = true;
  ScreenBuffer screen_;
  std::string held_;
};

/// CP437 `text` as bytes for the screen, with `crlf` the line end written as CR LF. The bell,
/// backspace and line end stay control bytes; every other control byte (ESC from a name in a
/// file, say) is shown as its CP437 picture, or as '?' without UTF-8, so text can never drive
/// the terminal.
std::string EncodeForScreen(std::string_view text, ScreenEncoding encoding, bool crlf);

/// Writes all of `bytes` to `fd`. A screen that cannot be written to any more is given up
/// silently: there is nowhere left to report it.
void WriteAll(int fd, std::string_view bytes);

}  // namespace wibo
