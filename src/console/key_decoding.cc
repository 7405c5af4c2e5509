#include "console/key_decoding.h"

#include "base/console.h"
#include "base/cp437.h"
#include "base/utf8.h"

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

// Reads the rest of a UTF-8 character whose lead byte is `lead`, waiting up to `gapMs` for each
// further byte (a negative time waits as long as it takes).
int DecodeUtf8Key(int lead, FdInput& input, int gapMs) {
  std::string sequence(1, static_cast<char>(lead));
  for (;;) {
    std::size_t position = 0;
    const char32_t cp = DecodeUtf8(sequence, position);
    if (cp == kInvalidUtf8) {
      // A byte that broke the sequence off is a key of its own.
      if (sequence.size() > 1) input.PutBack(static_cast<unsigned char>(sequence.back()));
      return kKeySpecial;
    }
    if (cp != kIncompleteUtf8) {
      const unsigned char byte = CodePointToCp437(cp);
      // A character that comes out as '?' is one CP437 does not have.
      return byte == '?' ? kKeySpecial : byte;
    }
    const int next = input.Next(gapMs);
    if (next < 0) return kKeySpecial;
    sequence += static_cast<char>(next);
  }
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
  if (utf8 && first >= 0x80) return DecodeUtf8Key(first, input, kKeySequenceGapMs);
  return first;
}

int DecodeStreamKey(int first, FdInput& input, bool utf8) {
  if (first == '\r' || first == '\n') return kKeyReturn;
  if (first == kKeyBackspace || first == kDelete) return kKeyBackspace;
  if (utf8 && first >= 0x80) return DecodeUtf8Key(first, input, -1);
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

}  // namespace wibo
