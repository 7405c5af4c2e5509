// The keys in the bytes from a terminal (escape sequences, UTF-8) and from a script.
#pragma once

#include "console/fd_input.h"
#include "console/text_encoding.h"

namespace wibo {

/// The longest gap between the bytes one key sends (an escape sequence, a UTF-8 character). An
/// Escape followed by nothing within it is the Escape key itself.
constexpr int kKeySequenceGapMs = 40;

/// The editing keys of a terminal, beyond the key codes of console.h. Only a text field takes
/// them; everywhere else they are kKeySpecial.
constexpr int kKeyLeft = 0x101;
constexpr int kKeyRight = 0x102;
constexpr int kKeyHome = 0x103;
constexpr int kKeyEnd = 0x104;
constexpr int kKeyDelete = 0x105;

/// Turns the key whose first byte `first` has been read from a terminal into a key code
/// (console.h): CR and LF are Return, BS and DEL are Backspace, a lone ESC is Escape, an escape
/// sequence (ESC [ ... final byte, ESC O x, ESC + key) is an editing key above or kKeySpecial.
/// A character the keyboard sends in `encoding` becomes its CP437 byte (a UTF-8 character is read
/// whole), or kKeySpecial when CP437 lacks it or its bytes are none of the encoding. Bytes below
/// 80h other than these (the control bytes among them) are returned as they are.
int DecodeTerminalKey(int first, FdInput& input, TextEncoding encoding);

/// Turns the byte `first` read from an input that is no terminal (a script, a pipe) into a key
/// code. Bytes are keys: CR and LF are Return, BS and DEL are Backspace, ESC is Escape and the byte
/// after it a key of its own. With `utf8` a UTF-8 character is read whole and becomes its CP437
/// byte, or kKeySpecial when CP437 lacks it or the bytes are no valid UTF-8. Other bytes are
/// returned as they are.
int DecodeStreamKey(int first, FdInput& input, bool utf8);

}  // namespace wibo
