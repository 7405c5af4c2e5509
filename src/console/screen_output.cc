#include "console/screen_output.h"

#include <unistd.h>

#include <cerrno>

#include "base/console.h"
#include "base/cp437.h"
#include "base/number_format.h"
#include "base/utf8.h"

namespace wibo {
namespace {

// What the screen shows for the control bytes 00h..1Fh when they stand in text: their CP437
// pictures, so that a name read from a file can never send an escape sequence to the terminal.
constexpr char32_t kControlPictures[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t kDeletePicture = 0x2302;

// The bell and backspace are the program's own controls; every other control byte is text.
bool IsScreenControl(unsigned char byte) { return byte == '\a' || byte == '\b'; }

void AppendCharacter(std::string& out, unsigned char byte, ScreenEncoding encoding) {
  const bool utf8 = encoding == ScreenEncoding::kUtf8;
  if ((byte < 0x20 && !IsScreenControl(byte)) || byte == 0x7F) {
    if (!utf8) {
      out += '?';
      return;
    }
    AppendUtf8(out, byte == 0x7F ? kDeletePicture : kControlPictures[byte]);
  } else if (utf8) {
    AppendUtf8(out, Cp437ToCodePoint(byte));
  } else {
    out += static_cast<char>(byte);
  }
}

}  // namespace

std::string EncodeForScreen(std::string_view text, ScreenEncoding encoding, bool crlf) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') {
      out += crlf ? "\r\n" : "\n";
    } else {
      AppendCharacter(out, static_cast<unsigned char>(c), encoding);
    }
  }
  return out;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

ScreenOutput::ScreenOutput(int fd, ScreenEncoding encoding, ScreenStyle style, bool crlf)
    : fd_(fd), encoding_(encoding), style_(style), crlf_(crlf) {}

void ScreenOutput::Write(std::string_view text) {
  if (text.empty()) return;
  for (char c : text) {
    switch (c) {
      case '\n':
        screen_.NewLine();
        held_ += crlf_ ? "\r\n" : "\n";
        break;
      case '\b':
        screen_.Backspace();
        held_ += c;
        break;
      case '\a':
        held_ += c;
        break;
      default:
        screen_.Put(c);
        AppendCharacter(held_, static_cast<unsigned char>(c), encoding_);
    }
  }
  atLineStart_ = text.back() == '\n';
}

void ScreenOutput::SetCursor(int column, int row) {
  if (style_ == ScreenStyle::kLog) {
    StartNewLogLine();
    return;
  }
  screen_.MoveTo(column, row);
  held_ += "\x1b[" + FormatInt(screen_.row() + 1) + ";" + FormatInt(screen_.column() + 1) + "H";
}

void ScreenOutput::Clear() {
  if (style_ == ScreenStyle::kLog) {
    StartNewLogLine();
    return;
  }
  screen_.Clear();
  held_ += "\x1b[2J\x1b[H";
}

void ScreenOutput::Redraw() {
  if (style_ != ScreenStyle::kTerminal) return;
  // What is still held is in the screen below; it is drawn from there.
  held_ = "\x1b[2J";
  auto moveTo = [this](int column, int row) {
    held_ += "\x1b[" + FormatInt(row + 1) + ";" + FormatInt(column + 1) + "H";
  };
  for (int r = 0; r < kScreenRows; ++r) {
    const std::string& row = screen_.Row(r);
    const std::size_t end = row.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    moveTo(0, r);
    for (std::size_t c = 0; c <= end; ++c) {
      AppendCharacter(held_, static_cast<unsigned char>(row[c]), encoding_);
    }
  }
  const int row = screen_.row();
  if (screen_.column() < kScreenColumns) {
    moveTo(screen_.column(), row);
    return;
  }
  // Behind the last column: write that column's character again to stand where it left.
  moveTo(kScreenColumns - 1, row);
  AppendCharacter(held_, static_cast<unsigned char>(screen_.Row(row)[kScreenColumns - 1]),
                  encoding_);
}

void ScreenOutput::ShowInstead(std::string_view text) {
  if (style_ != ScreenStyle::kTerminal) return;
  held_ = "\x1b[2J\x1b[H" + EncodeForScreen(text, encoding_, crlf_);
}

void ScreenOutput::Flush() {
  if (held_.empty()) return;
  WriteAll(fd_, held_);
  held_.clear();
}

void ScreenOutput::StartNewLogLine() {
  if (atLineStart_) return;
  screen_.NewLine();
  held_ += crlf_ ? "\r\n" : "\n";
  atLineStart_ = true;
}

}  // namespace wibo
