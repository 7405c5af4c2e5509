#include "console/stream_console.h"

#include <algorithm>

#include "console/key_decoding.h"
#include "base/run_end.h"
#include "base/number_format.h"

namespace wibo {

StreamConsole::StreamConsole(int inFd, int outFd, bool utf8, bool outputIsTerminal)
    : input_(inFd), outFd_(outFd), utf8_(utf8), outputIsTerminal_(outputIsTerminal) {}

StreamConsole::~StreamConsole() { Flush(); }

void StreamConsole::Write(std::string_view text) {
  if (text.empty()) return;
  held_ += EncodeForScreen(text, utf8_, /*crlf=*/outputIsTerminal_);
  atLineStart_ = text.back() == '\n';
}

void StreamConsole::SetCursor(int column, int row) {
  if (!outputIsTerminal_) {
    StartNewLogLine();
    return;
  }
  column = std::clamp(column, 0, kScreenColumns - 1);
  row = std::clamp(row, 0, kScreenRows - 1);
  held_ += "\x1b[" + FormatInt(row + 1) + ";" + FormatInt(column + 1) + "H";
}

void StreamConsole::Clear() {
  if (!outputIsTerminal_) {
    StartNewLogLine();
    return;
  }
  held_ += "\x1b[2J\x1b[H";
}

int StreamConsole::ReadKey() {
  Flush();
  const int first = NextByte();
  if (first == FdInput::kEndOfInput) InputEnded();
  if (first == '\r') afterCarriageReturn_ = true;
  return DecodeKey(first, input_, utf8_);
}

std::string StreamConsole::ReadLine() {
  Flush();
  std::string typed;
  for (;;) {
    const int byte = NextByte();
    if (byte == FdInput::kEndOfInput) {
      // A last line without a line end still counts; the next read finds the end.
      if (typed.empty()) InputEnded();
      break;
    }
    if (byte == '\r') {
      afterCarriageReturn_ = true;
      break;
    }
    if (byte == '\n') break;
    typed += static_cast<char>(byte);
  }
  std::string line = DecodeLine(typed, utf8_);
  Write(line);
  Write("\n");
  return line;
}

void StreamConsole::Flush() {
  if (held_.empty()) return;
  WriteAll(outFd_, held_);
  held_.clear();
}

int StreamConsole::NextByte() {
  int byte = input_.Next();
  if (afterCarriageReturn_) {
    afterCarriageReturn_ = false;
    if (byte == '\n') byte = input_.Next();
  }
  return byte;
}

void StreamConsole::StartNewLogLine() {
  if (atLineStart_) return;
  held_ += '\n';
  atLineStart_ = true;
}

void StreamConsole::InputEnded() { throw InputEndedError(std::string(kInputEndedMessage)); }

}  // namespace wibo
