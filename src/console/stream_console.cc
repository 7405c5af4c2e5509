/*
 * Runs a console whose keys come from a byte stream. Reads flush pending output first, fetch a
 * byte through NextByte and let DecodeStreamKey turn it into a key, which may take further bytes
 * straight from input_. When no byte is left, InputEnded throws, so the end marker never reaches
 * the decoder.
 */
#include "console/stream_console.h"

#include "base/run_end.h"
#include "console/key_decoding.h"

namespace wibo {

StreamConsole::StreamConsole(int inFd, int outFd, bool utf8, bool outputIsTerminal)
    : StreamConsole(inFd, outFd, utf8,
                    ScreenSettings{utf8 ? TextEncoding::kUtf8 : TextEncoding::kCp437,
                                   outputIsTerminal ? ScreenStyle::kTerminal : ScreenStyle::kLog,
                                   /*crlf=*/outputIsTerminal}) {}

StreamConsole::StreamConsole(int inFd, int outFd, bool utf8, const ScreenSettings& screen)
    : input_(inFd), utf8_(utf8), output_(outFd, screen) {}

StreamConsole::~StreamConsole() { Flush(); }

void StreamConsole::Write(std::string_view text) { output_.Write(text); }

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
  std::string line;
  bool empty = true;
  for (;;) {
    const int byte = NextByte();
    if (byte == FdInput::kEndOfInput) {
      // A last line without a line end still counts; the next read finds the end.
      if (empty) InputEnded();
      break;
    }
    // Cleared by any byte, even one erased later: input that ends after "a" and a backspace
    // returns an empty line instead of throwing.
    empty = false;
    const int key = DecodeStreamKey(byte, input_, utf8_);
    if (key == kKeyReturn) break;
    if (key == kKeyBackspace) {
      if (!line.empty()) line.pop_back();
    } else if (key == kKeyEscape) {
      line.clear();
    } else if (line.size() >= maxLength) {
      // No room in the field: the rest of the line is dropped.
    } else if (key == '\t') {
      line += ' ';
    } else if (key == kKeySpecial) {
      line += '?';
    } else if (key >= 0x20) {
      line += static_cast<char>(key);
    }
  }
  // Nothing is echoed while the bytes are read, so the line is shown here, with its erasures
  // already applied.
  Write(line);
  Write("\n");
  return line;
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
