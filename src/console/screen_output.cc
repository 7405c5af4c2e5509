// The screen's text turned into the bytes of a terminal or a log, in the output's encoding.
#include "console/screen_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/console.h"
#include "base/number_format.h"

namespace wibo {

TerminalBytes EncodeForScreen(Cp437View text, TextEncoding encoding, bool crlf) {
  TerminalBytes out;
  for (char c : text.bytes()) {
    if (c == '\n') {
      out.Append(crlf ? "\r\n" : "\n");
    } else if (c == '\a' || c == '\b') {
      out.Append(c);
    } else {
      AppendEncoded(out, static_cast<unsigned char>(c), encoding);
    }
  }
  return out;
}

void WriteAll(int fd, const TerminalBytes& terminalBytes) {
  std::string_view bytes = terminalBytes.bytes();
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

ScreenOutput::ScreenOutput(int fd, const ScreenSettings& settings) : fd_(fd), settings_(settings) {}

void ScreenOutput::Write(Cp437View cp437) {
  const std::string_view text = cp437.bytes();
  if (text.empty()) return;
  for (char c : text) {
    switch (c) {
      case '\n':
        screen_.NewLine();
        ahead_ = 0;
        afterBlank_ = false;
        held_.Append(settings_.crlf ? "\r\n" : "\n");
        break;
      case '\b':
        screen_.Backspace();
        afterBlank_ = false;
        held_.Append(c);
        break;
      case '\a':
        held_.Append(c);
        break;
      default:
        Put(static_cast<unsigned char>(c));
    }
  }
  atLineStart_ = text.back() == '\n';
}

void ScreenOutput::Put(unsigned char c) {
  if (screen_.column() >= kScreenColumns) {
    // A character behind the last column starts the next row, on the screen as on a terminal
    // (and a log simply goes on): it is written, not dropped.
    screen_.NewLine();
    ahead_ = 0;
    afterBlank_ = false;
  }
  const int shown = shownColumn();
  screen_.Put(static_cast<char>(c));
  const bool blank = c == ' ';
  // The blank of a run of blanks makes up for a column taken by an "ae" before it.
  if (blank && afterBlank_ && ahead_ > 0) {
    --ahead_;
    return;
  }
  afterBlank_ = blank;
  TerminalBytes encoded;
  AppendEncoded(encoded, c, settings_.encoding);
  // Only an ASCII stand-in takes more than one column; a UTF-8 character takes one.
  const int columns =
      settings_.encoding == TextEncoding::kAscii ? static_cast<int>(encoded.size()) : 1;
  if (shown >= kScreenColumns) {
    // Nothing goes past the last column; the screen's cursor comes nearer the terminal's.
    --ahead_;
    return;
  }
  if (shown + columns > kScreenColumns) encoded.CutTo(kScreenColumns - shown);
  held_ += encoded;
  ahead_ += std::min(columns, kScreenColumns - shown) - 1;
}

void ScreenOutput::MoveTo(int column, int row) {
  screen_.MoveTo(column, row);
  ahead_ = 0;
  afterBlank_ = false;
  held_.Append("\x1b[" + FormatInt(screen_.row() + 1) + ";" + FormatInt(screen_.column() + 1) +
               "H");
}

void ScreenOutput::SetCursor(int column, int row) {
  if (settings_.style == ScreenStyle::kLog) {
    StartNewLogLine();
    return;
  }
  MoveTo(column, row);
}

void ScreenOutput::Clear() {
  if (settings_.style == ScreenStyle::kLog) {
    StartNewLogLine();
    return;
  }
  screen_.Clear();
  ahead_ = 0;
  afterBlank_ = false;
  held_.Append("\x1b[2J\x1b[H");
}

void ScreenOutput::Redraw() {
  if (settings_.style != ScreenStyle::kTerminal) return;
  // What is still held is in the screen; each row is written again as it stands there.
  const ScreenBuffer drawn = screen_;
  const int row = drawn.row();
  const int column = drawn.column();
  held_ = TerminalBytes("\x1b[2J");
  int cursorAhead = 0;
  for (int r = 0; r < kScreenRows; ++r) {
    const std::string& cells = drawn.Row(r);
    const std::size_t end = cells.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    MoveTo(0, r);
    for (std::size_t c = 0; c <= end; ++c) {
      if (r == row && static_cast<int>(c) == column) cursorAhead = ahead_;
      Put(static_cast<unsigned char>(cells[c]));
    }
    if (r == row && static_cast<int>(end) < column) cursorAhead = ahead_;
  }
  if (column >= kScreenColumns) {
    // Behind the last column: write that column's character again to stand where it left.
    MoveTo(kScreenColumns - 1, row);
    Put(static_cast<unsigned char>(drawn.Row(row)[kScreenColumns - 1]));
    screen_ = drawn;
    return;
  }
  const int shown = std::min(column + cursorAhead, kScreenColumns - 1);
  MoveTo(shown, row);
  screen_ = drawn;
  ahead_ = shown - column;
  afterBlank_ = column > 0 && drawn.Row(row)[column - 1] == ' ';
}

void ScreenOutput::ShowInstead(Cp437View text) {
  if (settings_.style != ScreenStyle::kTerminal) return;
  held_ =
      TerminalBytes("\x1b[2J\x1b[H") + EncodeForScreen(text, settings_.encoding, settings_.crlf);
}

void ScreenOutput::StartLine() {
  for (; ahead_ > 0; --ahead_) screen_.Put(' ');
}

void ScreenOutput::Flush() {
  if (held_.empty()) return;
  WriteAll(fd_, held_);
  held_.clear();
}

void ScreenOutput::StartNewLogLine() {
  if (atLineStart_) return;
  screen_.NewLine();
  atLineStart_ = true;
  ahead_ = 0;
  afterBlank_ = false;
  held_.Append(settings_.crlf ? "\r\n" : "\n");
}

}  // namespace wibo
