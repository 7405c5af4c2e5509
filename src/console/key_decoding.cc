// The decoding of the bytes a terminal or a script sends into the console's keys.
#include "console/key_decoding.h"

#include <algorithm>
#include <string>

#include "base/console.h"
#include "base/cp437.h"
#include "base/utf8.h"

namespace wibo {
namespace {

constexpr int kEscape = 0x1B;
constexpr int kDelete = 0x7F;

bool IsFinalByte(int byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsParameterByte(int byte) { return byte >= 0x20 && byte <= 0x3F; }

// The key of a sequence ESC [ or ESC O ending in `final`, with the number that leads its
// parameters (0 when there is none).
int SequenceKey(int final, int number) {
  switch (final) {
    case 'C':
      return kKeyRight;
    case 'D':
      return kKeyLeft;
    case 'H':
      return kKeyHome;
    case 'F':
      return kKeyEnd;
    case '~':
      if (number == 1 || number == 7) return kKeyHome;
      if (number == 4 || number == 8) return kKeyEnd;
      if (number == 3) return kKeyDelete;
      return kKeySpecial;
    default:
      return kKeySpecial;
  }
}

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
    if (third < 0) return kKeySpecial;
    if (!IsFinalByte(third)) {
      input.PutBack(static_cast<unsigned char>(third));
      return kKeySpecial;
    }
    return SequenceKey(third, 0);
  }
  if (second != '[') return kKeySpecial;  // Alt + key
  int next = input.Next(kKeySequenceGapMs);
  if (next == '[') {
    // The Linux console sends its first function keys as ESC [ [ letter.
    input.Next(kKeySequenceGapMs);
    return kKeySpecial;
  }
  int number = 0;
  bool inFirstNumber = true;
  while (IsParameterByte(next)) {
    if (next >= '0' && next <= '9' && inFirstNumber) {
      number = std::min(number * 10 + (next - '0'), 1000);
    } else {
      inFirstNumber = false;
    }
    next = input.Next(kKeySequenceGapMs);
  }
  if (next < 0) return kKeySpecial;
  if (!IsFinalByte(next)) {
    input.PutBack(static_cast<unsigned char>(next));
    return kKeySpecial;
  }
  return SequenceKey(next, number);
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
      const int byte = FindCp437(cp);
      return byte < 0 ? kKeySpecial : byte;
    }
    const int next = input.Next(gapMs);
    if (next < 0) return kKeySpecial;
    sequence += static_cast<char>(next);
  }
}

}  // namespace

int DecodeTerminalKey(int first, FdInput& input, TextEncoding encoding) {
  if (first == '\r' || first == '\n') return kKeyReturn;
  if (first == kKeyBackspace || first == kDelete) return kKeyBackspace;
  if (first == kEscape) return DecodeEscape(input);
  if (first < 0x80) return first;
  if (encoding == TextEncoding::kUtf8) return DecodeUtf8Key(first, input, kKeySequenceGapMs);
  const int cp437 = Cp437OfKeyByte(static_cast<unsigned char>(first), encoding);
  return cp437 < 0 ? kKeySpecial : cp437;
}

int DecodeStreamKey(int first, FdInput& input, bool utf8) {
  if (first == '\r' || first == '\n') return kKeyReturn;
  if (first == kKeyBackspace || first == kDelete) return kKeyBackspace;
  if (utf8 && first >= 0x80) return DecodeUtf8Key(first, input, -1);
  return first;
}

}  // namespace wibo
