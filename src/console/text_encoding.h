// The terminal's encoding, as the locale names it, and the conversions of text and keys.
#pragma once

#include <string>
#include <string_view>

#include "base/encoding.h"
#include "base/terminal_bytes.h"

namespace wibo {

/// The encoding of a locale's character set as nl_langinfo(CODESET) names it; any set this
/// program does not know is taken as ASCII, which every terminal shows.
TextEncoding EncodingOfCodeset(std::string_view codeset);

/// Appends the CP437 character `byte` (20h and above, or a control byte shown as text) in
/// `encoding`. Control bytes and DEL show as their CP437 pictures in UTF-8 and as '?' otherwise,
/// so text can never drive the terminal; a character the encoding lacks shows as a stand-in.
/// Never a byte the encoding cannot show.
void AppendEncoded(TerminalBytes& out, unsigned char byte, TextEncoding encoding);

/// The CP437 byte of a key that a keyboard sending single bytes in `encoding` sends as `byte`
/// (80h and above); -1 when CP437 has no such character or the byte is none (a C1 control).
int Cp437OfKeyByte(unsigned char byte, TextEncoding encoding);

}  // namespace wibo
