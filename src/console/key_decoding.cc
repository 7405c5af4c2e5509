#include "console/key_decoding.h"

#include <unistd.h>

#include <cerrno>

#include "base/console.h"
#include "base/cp437.h"

namespace wibo {
namespace {

constexpr int kEscape = 0x1B;
constexpr int kDelete = 0x7F;

bool IsFinalByte(int byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsParameterByte(int byte) { return byte >= 0x20 && byte <= 0x3F; }

// Reads the rest of an escape sequence after ESC; returns the key it stands for.
int DecodeEscape(FdInput& input) {
  const int second = input.Next(kKeySequenceGapMs);
  if (second < 0) return kKeyEscape;
  if (second == kEscape || second < 0x20 || second == kDelete) {
    // Escape followed at once by Escape, Return or Backspace: each key counts on its own.
    input.PutBack(static_cast<unsigned char>(second));
    return kKeyEscape;
  }
  if (second == 'O') {
    const int third = input.Next(kKeySequenceGapMs);
    if (third >= 0 && !IsFinalByte(third)) input.PutBack(static_cast<unsigned char>(third));
    return kKeySpecial;
  }
  if (second != '[') return kKeySpecial;  // Alt + key
  int next = input.Next(kKeySequenceGapMs);
  if (next == '[') {
    // The Linux console sends its first function keys as ESC [ [ letter.
    input.Next(kKeySequenceGapMs);
    return kKeySpecial;
  }
  while (IsParameterByte(next)) next = input.Next(kKeySequenceGapMs);
  if (next >= 0 && !IsFinalByte(next)) input.PutBack(static_cast<unsigned char>(next));
  return kKeySpecial;
}

int Utf8Length(int lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

int DecodeUtf8Key(int lead, FdInput& input) {
  const int length = Utf8Length(lead);
  if (length == 0) return kKeySpecial;
  std::string sequence(1, static_cast<char>(lead));
  for (int i = 1; i < length; ++i) {
    const int next = input.Next(kKeySequenceGapMs);
    if (next < 0) return kKeySpecial;
    if ((next & 0xC0) != 0x80) {
      input.PutBack(static_cast<unsigned char>(next));
      return kKeySpecial;
    }
    sequence += static_cast<char>(next);
  }
  const std::string cp437 = Utf8ToCp437(sequence);
  // A character beyond ASCII that comes out as '?' is one CP437 does not have.
  if (cp437.size() != 1 || cp437[0] == '?') return kKeySpecial;
  return static_cast<unsigned char>(cp437[0]);
}

// Removes escape sequences and control bytes other than Backspace; a tab becomes a blank.
std::string StripControls(std::string_view typed) {
  std::string kept;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const auto byte = static_cast<unsigned char>(typed[i]);
    if (byte == kEscape) {
      if (i + 1 < typed.size() && typed[i + 1] == '[') {
        i += 2;
        while (i < typed.size() && IsParameterByte(static_cast<unsigned char>(typed[i]))) ++i;
      } else if (i + 1 < typed.size() && typed[i + 1] == 'O') {
        i += 2;
      } else {
        ++i;
      }
      continue;
    }
    if (byte == '\t') {
      kept += ' ';
    } else if (byte >= 0x20 || byte == kKeyBackspace) {
      kept += static_cast<char>(byte);
    }
  }
  return kept;
}

}  // namespace

int DecodeKey(int first, FdInput& input, bool utf8) {
  if (first == '\r' || first == '\n') return kKeyReturn;
  if (first == kKeyBackspace || first == kDelete) return kKeyBackspace;
  if (first == kEscape) return DecodeEscape(input);
  if (utf8 && first >= 0x80) return DecodeUtf8Key(first, input);
  return first;
}

std::string DecodeLine(std::string_view typed, bool utf8) {
  std::string text = StripControls(typed);
  if (utf8) text = Utf8ToCp437(text);
  std::string line;
  for (char c : text) {
    if (c == kKeyBackspace || c == static_cast<char>(kDelete)) {
      if (!line.empty()) line.pop_back();
    } else {
      line += c;
    }
  }
  return line;
}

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

void AppendPicture(std::string& out, char32_t cp, bool utf8) {
  if (utf8) {
    AppendUtf8(out, cp);
  } else {
    out += '?';
  }
}

void AppendText(std::string& out, std::string_view piece, bool utf8) {
  for (char c : piece) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && !IsScreenControl(byte)) {
      AppendPicture(out, byte == 0 ? U' ' : kControlPictures[byte], utf8);
    } else if (byte == 0x7F) {
      AppendPicture(out, kDeletePicture, utf8);
    } else if (utf8) {
      out += Cp437ToUtf8(std::string_view(&c, 1));
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string EncodeForScreen(std::string_view text, bool utf8, bool crlf) {
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view piece =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    AppendText(out, piece, utf8);
    if (end == std::string_view::npos) break;
    out += crlf ? "\r\n" : "\n";
    start = end + 1;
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

}  // namespace wibo
