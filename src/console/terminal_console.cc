#include "console/terminal_console.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "console/key_decoding.h"
#include "base/run_end.h"
#include "base/number_format.h"

namespace wibo {
namespace {

// Output is written in pieces of about this size even without a read in between.
constexpr std::size_t kFlushThreshold = 4096;
constexpr long kShortPauseNanoseconds = 150'000'000;

}  // namespace

TerminalConsole::TerminalConsole(int inFd, int outFd, bool utf8)
    : guard_(inFd), input_(inFd), outFd_(outFd), utf8_(utf8) {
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
  held_ += EncodeForScreen(text, utf8_, /*crlf=*/true);
  if (held_.size() >= kFlushThreshold) Flush();
}

void TerminalConsole::SetCursor(int column, int row) {
  column = std::clamp(column, 0, kScreenColumns - 1);
  row = std::clamp(row, 0, kScreenRows - 1);
  held_ += "\x1b[" + FormatInt(row + 1) + ";" + FormatInt(column + 1) + "H";
}

void TerminalConsole::Clear() { held_ += "\x1b[2J\x1b[H"; }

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
  if (isatty(outFd_) == 0) return;
  timespec pause{0, kShortPauseNanoseconds};
  while (nanosleep(&pause, &pause) != 0) {
  }
}

void TerminalConsole::Flush() {
  if (held_.empty()) return;
  WriteAll(outFd_, held_);
  held_.clear();
}

void TerminalConsole::EnterMode(Mode mode) {
  if (mode == mode_ || !guard_.active()) return;
  tcsetattr(input_.fd(), TCSANOW, mode == Mode::kKeys ? &keyMode_ : &lineMode_);
  mode_ = mode;
}

void TerminalConsole::InputEnded() { throw InputEndedError(std::string(kInputEndedMessage)); }

}  // namespace wibo
