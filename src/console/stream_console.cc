// The console on a script or a pipe: keys and lines decoded from its bytes.
#include "console/stream_console.h"

#include "base/run_end.h"
#include "console/key_decoding.h"
#include "console/line_editor.h"

namespace wibo {

StreamConsole::StreamConsole(int inFd, int outFd, bool utf8, bool outputIsTerminal)
    : StreamConsole(inFd, outFd, utf8,
                    ScreenSettings{utf8 ? TextEncoding::kUtf8 : TextEncoding::kCp437,
                                   outputIsTerminal ? ScreenStyle::kTerminal : ScreenStyle::kLog,
                                   /*crlf=*/outputIsTerminal}) {}

StreamConsole::StreamConsole(int inFd, int outFd, bool utf8, const ScreenSettings& screen)
    : input_(inFd), utf8_(utf8), output_(outFd, screen) {}

StreamConsole::~StreamConsole() { Flush(); }

void StreamConsole::Write(Cp437View text) { output_.Write(text); }

void StreamConsole::SetCursor(int column, int row) { output_.SetCursor(column, row); }

void StreamConsole::Clear() { output_.Clear(); }

int StreamConsole::ReadKey() {
  Flush();
  const int first = NextByte();
  if (first == FdInput::kEndOfInput) InputEnded();
  return DecodeStreamKey(first, input_, utf8_);
}

std::string StreamConsole::ReadLine(std::size_t maxLength) {
  Flush();
  // The keys of a script are edited as in a terminal's field, so that a line holds only what the
  // game master could have typed there: what the field refuses is dropped.
  LineEditor editor(0, maxLength);
  bool refused = false;
  bool empty = true;
  for (;;) {
    const int byte = NextByte();
    if (byte == FdInput::kEndOfInput) {
      // A last line without a line end still counts; the next read finds the end.
      if (empty) InputEnded();
      break;
    }
    empty = false;
    const int key = DecodeStreamKey(byte, input_, utf8_);
    if (key == kKeyReturn) break;
    if (!editor.Take(key)) refused = true;
  }
  Write(editor.text());
  // The line is shown once it is complete: one beep tells that keys of it were refused.
  if (refused) Write("\a");
  Write("\n");
  return editor.text();
}

void StreamConsole::Flush() { output_.Flush(); }

int StreamConsole::NextByte() {
  int byte = input_.Next();
  // The LF of a CR LF is skipped on the following call, so a CR is returned without waiting for
  // another byte: "A", CR, LF, "B" yields A, CR and B.
  if (afterCarriageReturn_ && byte == '\n') byte = input_.Next();
  afterCarriageReturn_ = byte == '\r';
  return byte;
}

void StreamConsole::InputEnded() { throw InputEndedError(std::string(kInputEndedMessage)); }

}  // namespace wibo
