#pragma once

#include <string>
#include <string_view>

#include "console/fd_input.h"

namespace wibo {

/// The longest gap between the bytes one key sends (an escape sequence, a UTF-8 character). An
/// Escape followed by nothing within it is the Escape key itself.
constexpr int kKeySequenceGapMs = 40;

/// Turns the key whose first byte `first` has been read into a key code (console.h): CR and LF
/// are Return, BS and DEL are Backspace, a lone ESC is Escape, an escape sequence (ESC [ ... final
/// byte, ESC O x, ESC + printable key) is kKeySpecial. With `utf8` a UTF-8 character is read whole
/// and becomes its CP437 byte, or kKeySpecial when CP437 lacks it. Other bytes are returned as they
/// are.
int DecodeKey(int first, FdInput& input, bool utf8);

/// Turns the byte `first` read from an input that is no terminal (a script, a pipe) into a key
/// code. Bytes are keys: CR and LF are Return, BS and DEL are Backspace, ESC is Escape and the byte
/// after it a key of its own. With `utf8` a UTF-8 character is read whole and becomes its CP437
/// byte, or kKeySpecial when CP437 lacks it or the bytes are no valid UTF-8. Other bytes are
/// returned as they are.
int DecodeStreamKey(int first, FdInput& input, bool utf8);

/// A typed line as CP437 text: escape sequences and control bytes (the line end among them) are
/// dropped, a tab becomes a blank, with `utf8` the text is converted from UTF-8, and every
/// Backspace (BS or DEL) still in the line removes the character before it.
std::string DecodeLine(std::string_view typed, bool utf8);

}  // namespace wibo
