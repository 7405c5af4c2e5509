// The choice of console for standard input and output, by terminal, TERM and locale.
#include "console/stdio_console.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "console/stream_console.h"
#include "console/terminal_console.h"

namespace wibo {

// Chooses the console from whether standard input and output are terminals, and the encodings from
// the locale. The output decides how the screen is written, with the input's say when it is
// redirected; the input alone decides the class.
TextEncoding EnvironmentEncoding() {
  // A program starts in the "C" locale, so without this call nl_langinfo would not report the
  // user's codeset.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return EncodingOfCodeset(codeset != nullptr ? codeset : "");
}

TextEncoding StreamEncoding(int fd) {
  const TextEncoding locale = EnvironmentEncoding();
  if (isatty(fd) != 0) return locale;
  // A file or a pipe gets the bytes it always got.
  return locale == TextEncoding::kUtf8 ? TextEncoding::kUtf8 : TextEncoding::kCp437;
}

bool TerminalIsDumb(const char* term) {
  return term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0;
}

std::unique_ptr<Console> MakeStdioConsole() {
  const TextEncoding locale = EnvironmentEncoding();
  const bool utf8 = locale == TextEncoding::kUtf8;
  const bool inputIsTerminal = isatty(STDIN_FILENO) != 0;
  const bool outputIsTerminal = isatty(STDOUT_FILENO) != 0;
  ScreenSettings screen;
  if (outputIsTerminal) {
    const bool dumb = TerminalIsDumb(std::getenv("TERM"));
    screen = {locale, dumb ? ScreenStyle::kLog : ScreenStyle::kTerminal, /*crlf=*/true};
  } else {
    // With a terminal as input, redirected output still gets escape sequences and CR LF; with both
    // redirected it is a log with plain LF.
    screen = {StreamEncoding(STDOUT_FILENO),
              inputIsTerminal ? ScreenStyle::kTerminal : ScreenStyle::kLog,
              /*crlf=*/inputIsTerminal};
  }
  if (inputIsTerminal) {
    return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO, locale, screen);
  }
  // Under a Latin-1 locale utf8 is false, so piped input is read as CP437.
  return std::make_unique<StreamConsole>(STDIN_FILENO, STDOUT_FILENO, utf8, screen);
}

}  // namespace wibo
