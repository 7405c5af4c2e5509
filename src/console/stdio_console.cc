#include "console/stdio_console.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

#include "console/stream_console.h"
#include "console/terminal_console.h"

namespace wibo {

bool EnvironmentLocaleIsUtf8() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::unique_ptr<Console> MakeStdioConsole() {
  const bool utf8 = EnvironmentLocaleIsUtf8();
  if (isatty(STDIN_FILENO)) {
    return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO, utf8);
  }
  return std::make_unique<StreamConsole>(STDIN_FILENO, STDOUT_FILENO, utf8,
                                         isatty(STDOUT_FILENO) != 0);
}

}  // namespace wibo
