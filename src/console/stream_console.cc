#include "console/stream_console.h"

#include "base/run_end.h"
#include "console/key_decoding.h"

namespace wibo {

StreamConsole::StreamConsole(int inFd, int outFd, bool utf8, bool outputIsTerminal)
    : input_(inFd),
      utf8_(utf8),
      output_(outFd, utf8 ? ScreenEncoding::kUtf8 : ScreenEncoding::kCp437,
              outputIsTerminal ? ScreenStyle::kTerminal : ScreenStyle::kLog,
              /*crlf=*/outputIsTerminal) {}

StreamConsole::~StreamConsole() { Flush(); }

void StreamConsole::Write(std::string_view text) { output_.Write(text); }

void StreamConsole::SetCursor(int column, int row) { output_.SetCursor(column, row); }

void StreamConsole::Clear() { output_.Clear(); }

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

void StreamConsole::Flush() { output_.Flush(); }

int StreamConsole::NextByte() {
  int byte = input_.Next();
  if (afterCarriageReturn_) {
    afterCarriageReturn_ = false;
    if (byte == '\n') byte = input_.Next();
  }
  return byte;
}

void StreamConsole::InputEnded() { throw FatalError(std::string(kInputEndedMessage)); }

}  // namespace wibo
