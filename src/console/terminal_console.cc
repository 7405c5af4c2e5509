#include "console/terminal_console.h"

#include <time.h>
#include <unistd.h>

#include "base/run_end.h"
#include "console/key_decoding.h"

namespace wibo {
namespace {

// Output is written in pieces of about this size even without a read in between.
constexpr std::size_t kFlushThreshold = 4096;
constexpr long kShortPauseNanoseconds = 150'000'000;

}  // namespace

TerminalConsole::TerminalConsole(int inFd, int outFd, bool utf8)
    : guard_(inFd),
      input_(inFd),
      utf8_(utf8),
      output_(outFd, utf8 ? ScreenEncoding::kUtf8 : ScreenEncoding::kCp437, ScreenStyle::kTerminal,
              /*crlf=*/true) {
  const termios& saved = guard_.saved();
  // Keys: no line buffering and no echo; signals stay on so that Ctrl-C still interrupts.
  keyMode_ = saved;
  keyMode_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  keyMode_.c_lflag |= ISIG;
  keyMode_.c_cc[VMIN] = 1;
  keyMode_.c_cc[VTIME] = 0;
  // Lines: the terminal's own editing and echo, Return ending the line.
  lineMode_ = saved;
  lineMode_.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG;
  lineMode_.c_iflag |= ICRNL;
  lineMode_.c_iflag &= ~static_cast<tcflag_t>(IGNCR | INLCR);
#ifdef IUTF8
  // Erasing a character then removes all bytes of a UTF-8 character.
  if (utf8_) lineMode_.c_iflag |= IUTF8;
#endif
}

TerminalConsole::~TerminalConsole() { Flush(); }

void TerminalConsole::Write(std::string_view text) {
  output_.Write(text);
  if (output_.held() >= kFlushThreshold) Flush();
}

void TerminalConsole::SetCursor(int column, int row) { output_.SetCursor(column, row); }

void TerminalConsole::Clear() { output_.Clear(); }

int TerminalConsole::ReadKey() {
  // The mode is set before the screen is written, so that once the question shows, every key
  // typed is read as a key.
  EnterMode(Mode::kKeys);
  Flush();
  const int first = input_.Next();
  if (first == FdInput::kEndOfInput) InputEnded();
  return DecodeKey(first, input_, utf8_);
}

std::string TerminalConsole::ReadLine() {
  EnterMode(Mode::kLines);
  Flush();
  std::string typed;
  for (;;) {
    const int byte = input_.Next();
    // Ctrl-D on an empty line ends the input. Inside a line it first hands over what was typed;
    // only a second one comes here, and the line as it stands is the answer.
    if (byte == FdInput::kEndOfInput) {
      if (typed.empty()) InputEnded();
      break;
    }
    if (byte == '\n') break;
    typed += static_cast<char>(byte);
  }
  return DecodeLine(typed, utf8_);
}

void TerminalConsole::ShortPause() {
  Flush();
  // Nobody watches a screen that goes to a file.
  if (isatty(output_.fd()) == 0) return;
  timespec pause{0, kShortPauseNanoseconds};
  while (nanosleep(&pause, &pause) != 0) {
  }
}

void TerminalConsole::Flush() { output_.Flush(); }

void TerminalConsole::EnterMode(Mode mode) {
  if (mode == mode_ || !guard_.active()) return;
  tcsetattr(input_.fd(), TCSANOW, mode == Mode::kKeys ? &keyMode_ : &lineMode_);
  mode_ = mode;
}

void TerminalConsole::InputEnded() { throw FatalError(std::string(kInputEndedMessage)); }

}  // namespace wibo
