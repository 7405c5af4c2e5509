// The console on a real terminal: raw keys, its own echo and line editing, the window's size.
#include "console/terminal_console.h"

#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "console/key_decoding.h"
#include "console/line_editor.h"

namespace wibo {
namespace {

// Output is written in pieces of about this size even without a read in between.
constexpr std::size_t kFlushThreshold = 4096;
// The terminal's usual end-of-input and kill-line keys, for a terminal that defines none.
constexpr int kCtrlD = 0x04;
constexpr int kCtrlU = 0x15;

// The window's size; 0 x 0 when the terminal does not tell it.
winsize WindowSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return winsize{};
  return size;
}

bool TooSmall(const winsize& size) {
  if (size.ws_col == 0 || size.ws_row == 0) return false;
  return size.ws_col < kScreenColumns || size.ws_row < kScreenRows;
}

std::string WindowNotice(const winsize& size) {
  return " Das Fenster ist kleiner als 80 x 25 Zeichen (jetzt "_cp437 + FormatInt(size.ws_col) +
         " x " + FormatInt(size.ws_row) + ").\n" +
         " Bitte das Fenster vergrößern - oder weiter mit <Return>."_cp437;
}

}  // namespace

TerminalConsole::TerminalConsole(int inFd, int outFd, TextEncoding encoding)
    : TerminalConsole(inFd, outFd, encoding, ScreenSettings{encoding}) {}

TerminalConsole::TerminalConsole(int inFd, int outFd, TextEncoding keys,
                                 const ScreenSettings& screen)
    : guard_(inFd),
      input_(inFd),
      keys_(keys),
      output_(outFd, screen),
      outputIsTerminal_(isatty(outFd) != 0),
      screenIsDrawn_(outputIsTerminal_ && screen.style == ScreenStyle::kTerminal) {
  // Keys: no line buffering and no echo; signals stay on so that Ctrl-C still interrupts.
  keyMode_ = guard_.saved();
  keyMode_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  keyMode_.c_lflag |= ISIG;
  keyMode_.c_cc[VMIN] = 1;
  keyMode_.c_cc[VTIME] = 0;
}

TerminalConsole::~TerminalConsole() { Flush(); }

void TerminalConsole::Write(Cp437View text) {
  output_.Write(text);
  if (output_.held() >= kFlushThreshold) Flush();
}

void TerminalConsole::SetCursor(int column, int row) { output_.SetCursor(column, row); }

void TerminalConsole::Clear() { output_.Clear(); }

int TerminalConsole::ReadKey() {
  PrepareToRead();
  const int key = NextKey();
  return key > kKeySpecial ? kKeySpecial : key;
}

std::string TerminalConsole::ReadLine(std::size_t maxLength) {
  PrepareToRead();
  const termios& saved = guard_.saved();
  const int endKey = saved.c_cc[VEOF] != 0 ? saved.c_cc[VEOF] : kCtrlD;
  const int killKey = saved.c_cc[VKILL] != 0 ? saved.c_cc[VKILL] : kCtrlU;
  output_.StartLine();
  LineEditor editor(output_.shownColumn(), maxLength);
  for (;;) {
    int key = NextKey();
    if (key == kKeyReturn) break;
    // Ctrl-D on an empty line ends the input, as it does at a shell.
    if (key == endKey && editor.text().empty()) InputEnded();
    if (key == killKey) key = kKeyEscape;
    Write(editor.Apply(key));
    Flush();
  }
  Write(editor.ToEnd());
  Write("\n");
  return editor.text();
}

void TerminalConsole::ShortPause(std::chrono::milliseconds length) {
  Flush();
  // Nobody watches a screen that goes to a file.
  if (!outputIsTerminal_ || length.count() <= 0) return;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(length);
  timespec pause{static_cast<time_t>(seconds.count()),
                 static_cast<long>(std::chrono::nanoseconds(length - seconds).count())};
  // A signal cuts the pause short; the rest is slept.
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

void TerminalConsole::Flush() { output_.Flush(); }

void TerminalConsole::PrepareToRead() {
  // The mode is set before the screen is written, so that once the question shows, every key
  // typed is read as a key.
  if (!inKeyMode_ && guard_.active()) {
    guard_.SetWorkingSettings(keyMode_);
    inKeyMode_ = true;
  }
  if (!windowChecked_) {
    windowChecked_ = true;
    CheckWindowSize();
  }
  HandleEvents();
  Flush();
}

int TerminalConsole::NextKey() {
  for (;;) {
    const int first = input_.NextOrWake(guard_.wakeFd());
    if (first == FdInput::kWoken) {
      HandleEvents();
      Flush();
      continue;
    }
    if (first == FdInput::kEndOfInput) InputEnded();
    return DecodeTerminalKey(first, input_, keys_);
  }
}

void TerminalConsole::HandleEvents() {
  const TerminalModeGuard::Events events = guard_.TakeEvents();
  if (!events.continued && !events.resized) return;
  // A job in the background leaves the screen alone; it is drawn when the job comes back.
  if (!screenIsDrawn_ || !guard_.InForeground()) return;
  output_.Redraw();
  CheckWindowSize();
}

void TerminalConsole::CheckWindowSize() {
  if (!screenIsDrawn_) return;
  winsize size = WindowSize(output_.fd());
  if (!TooSmall(size)) return;
  output_.ShowInstead(WindowNotice(size));
  Flush();
  for (;;) {
    const int first = input_.NextOrWake(guard_.wakeFd());
    if (first == FdInput::kEndOfInput) InputEnded();
    if (first != FdInput::kWoken) {
      // Return goes on at the game master's risk; every other key only beeps.
      if (DecodeTerminalKey(first, input_, keys_) == kKeyReturn) break;
      WriteAll(output_.fd(), TerminalBytes("\a"));
      continue;
    }
    const TerminalModeGuard::Events events = guard_.TakeEvents();
    if (!events.resized && !events.continued) continue;
    size = WindowSize(output_.fd());
    if (!TooSmall(size)) break;
    output_.ShowInstead(WindowNotice(size));
    Flush();
  }
  output_.Redraw();
}

void TerminalConsole::InputEnded() { throw InputEndedError(std::string(kInputEndedMessage)); }

}  // namespace wibo
