// The console on standard input and output, and the encodings that the locale gives it.
#pragma once

#include <memory>

#include "base/console.h"
#include "console/text_encoding.h"

namespace wibo {

/// Takes the character type locale from the environment (setlocale) and tells its encoding, the
/// one a terminal shows and sends.
TextEncoding EnvironmentEncoding();

/// The encoding a console writes to the descriptor `fd` in: a terminal gets the locale's, a file
/// or a pipe UTF-8 under a UTF-8 locale and CP437 bytes under any other.
TextEncoding StreamEncoding(int fd);

/// The console on standard input and output: a TerminalConsole when standard input is a
/// terminal, otherwise a StreamConsole. A terminal is written in the locale's encoding; output
/// that goes to a file or a pipe, and input from one, in UTF-8 under a UTF-8 locale and in CP437
/// bytes under any other. A terminal that knows no escape sequences (TERM=dumb, or no TERM) gets
/// none: the screen is written line by line as into a file (ScreenStyle::kLog).
std::unique_ptr<Console> MakeStdioConsole();

/// True for the terminal type `term` (TERM, null when unset) of a terminal that knows no escape
/// sequences.
bool TerminalIsDumb(const char* term);

}  // namespace wibo
