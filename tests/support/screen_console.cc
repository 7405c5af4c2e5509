// The tests' 80x25 screen: writes, cursor moves and clears applied, scripted keys read.
#include "support/screen_console.h"

#include "base/run_end.h"
#include "console/line_editor.h"

namespace wibo::testing {

// Plays the console for a test without a terminal: the test queues keys, the code under test takes
// them from the front through ReadKey or ReadLine, and what it writes lands in a screen buffer
// that the test reads back. ReadLine echoes through Write, so typed text shows on the screen like
// the program's own output.
ScreenConsole::ScreenConsole() = default;

void ScreenConsole::Type(std::string_view keys) {
  for (char c : keys) {
    // The cast keeps bytes from 0x80 up positive: 0x84 becomes key 132, not a negative number.
    // "\r\n" gives two Returns.
    keys_.push_back(c == '\n' || c == '\r' ? kKeyReturn : static_cast<unsigned char>(c));
  }
}

void ScreenConsole::TypeLine(std::string_view line) {
  for (char c : line) keys_.push_back(static_cast<unsigned char>(c));
  keys_.push_back(kKeyReturn);
}

void ScreenConsole::TypeKey(int key) { keys_.push_back(key); }

std::string ScreenConsole::Row(int row) const {
  std::string text = screen_.Row(row);
  // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole row is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ScreenConsole::At(int column, int row, int length) const {
  return screen_.Row(row).substr(column, length);
}

std::string ScreenConsole::Text() const {
  std::string text;
  for (int r = 0; r < kScreenRows; ++r) text += Row(r) + "\n";
  text.erase(text.find_last_not_of('\n') + 1);
  return text;
}

void ScreenConsole::Write(Cp437View text) {
  for (char c : text.bytes()) {
    switch (c) {
      case '\n':
        screen_.NewLine();
        break;
      case '\r':
        screen_.MoveTo(0, screen_.row());
        break;
      case '\b':
        screen_.Backspace();
        break;
      case '\a':
        ++beeps_;
        break;
      default:
        screen_.Put(c);
    }
  }
}

void ScreenConsole::SetCursor(int column, int row) { screen_.MoveTo(column, row); }

void ScreenConsole::Clear() {
  screen_.Clear();
  ++clears_;
}

int ScreenConsole::ReadKey() {
  // A script that runs out ends the read with an exception instead of waiting for ever.
  if (keys_.empty()) throw InputEndedError(std::string(kInputEndedMessage));
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

std::string ScreenConsole::ReadLine(std::size_t maxLength) {
  // The editor starts at the cursor's present column, so a prompt must be written before the line
  // is read.
  LineEditor editor(screen_.column(), maxLength);
  for (;;) {
    if (keys_.empty()) throw InputEndedError(std::string(kInputEndedMessage));
    const int key = keys_.front();
    keys_.pop_front();
    if (key == kKeyReturn) break;
    Write(editor.Apply(key));
  }
  Write(editor.ToEnd());
  screen_.NewLine();
  return editor.text();
}

}  // namespace wibo::testing
