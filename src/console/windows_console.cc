// The console on a Windows console window or a redirected stream, and the end of a run by
// Ctrl-C, Ctrl-Break or the window's closing.
#include "console/windows_console.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "base/number_format.h"
#include "base/run_end.h"
#include "base/windows_text.h"
#include "console/key_decoding.h"
#include "console/line_editor.h"
#include "console/screen_output.h"
#include "console/stream_console.h"
#include "console/terminal_mode_guard.h"
#include "console/windows_key_translation.h"

namespace wibo {
namespace {

// Output is written in pieces of about this size even without a read in between.
constexpr std::size_t kFlushThreshold = 4096;

// The handler runs on a thread of its own, so the armed guard leaves here what it puts back.
struct SavedConsole {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  bool inputIsConsole = false;
  bool outputIsConsole = false;
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  UINT inputCodePage = 0;  // 0: the process has no console
  UINT outputCodePage = 0;
};

SavedConsole saved;
std::atomic<bool> armed{false};
std::atomic<bool> runSaved{false};

void TerminateOwnProcess(UINT exitCode) { TerminateProcess(GetCurrentProcess(), exitCode); }
std::atomic<WindowsConsoleGuard::InterruptEnd> interruptEnd{TerminateOwnProcess};

void PutConsoleBack() {
  if (saved.inputIsConsole) SetConsoleMode(saved.input, saved.inputMode);
  if (saved.outputIsConsole) SetConsoleMode(saved.output, saved.outputMode);
  if (saved.inputCodePage != 0) SetConsoleCP(saved.inputCodePage);
  if (saved.outputCodePage != 0) SetConsoleOutputCP(saved.outputCodePage);
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

void WriteBytes(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    // A screen that cannot be written to any more is given up: there is nowhere to report it.
    if (!WriteFile(handle, bytes.data(), wanted, &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

void WriteWide(HANDLE console, std::wstring_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
    if (!WriteConsoleW(console, text.data(), wanted, &written, nullptr) || written == 0) return;
    text.remove_prefix(written);
  }
}

// The console on an input that is no console (a script, a pipe): a StreamConsole on the
// standard streams in UTF-8. When the output is a console window, it is set to UTF-8 and VT100
// sequences for as long as the program runs.
class WindowsStreamConsole : public Console {
 public:
  WindowsStreamConsole(HANDLE input, HANDLE output)
      : guard_(input, output),
        stream_(_fileno(stdin), _fileno(stdout), /*utf8=*/true, IsConsole(output)) {
    DWORD mode = 0;
    if (GetConsoleMode(output, &mode)) {
      SetConsoleOutputCP(CP_UTF8);
      SetConsoleMode(output, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
  }

  void Write(Cp437View text) override { stream_.Write(text); }
  void SetCursor(int column, int row) override { stream_.SetCursor(column, row); }
  void Clear() override { stream_.Clear(); }
  int ReadKey() override { return stream_.ReadKey(); }
  using Console::ReadLine;
  std::string ReadLine(std::size_t maxLength) override { return stream_.ReadLine(maxLength); }
  using Console::ShortPause;
  void ShortPause(std::chrono::milliseconds length) override { stream_.ShortPause(length); }
  void RunSaved() override { guard_.RunSaved(); }
  bool ShowsProgress() const override { return stream_.ShowsProgress(); }

 private:
  WindowsConsoleGuard guard_;  // first member: destroyed last, after the stream's final output
  StreamConsole stream_;
};

}  // namespace

WindowsConsoleGuard::WindowsConsoleGuard(HANDLE input, HANDLE output) {
  armed = false;
  saved = SavedConsole{};
  saved.input = input;
  saved.output = output;
  saved.inputIsConsole = GetConsoleMode(input, &saved.inputMode) != 0;
  saved.outputIsConsole = GetConsoleMode(output, &saved.outputMode) != 0;
  saved.inputCodePage = GetConsoleCP();
  saved.outputCodePage = GetConsoleOutputCP();
  runSaved = false;
  armed = true;
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

WindowsConsoleGuard::~WindowsConsoleGuard() {
  // Put back first, while an interrupt would still do the same, so no moment is left uncovered.
  PutConsoleBack();
  armed = false;
  SetConsoleCtrlHandler(OnConsoleControl, FALSE);
}

void WindowsConsoleGuard::RunSaved() { runSaved = true; }

void TreatEndingSignalsAsSuccess() { runSaved = true; }

BOOL WINAPI WindowsConsoleGuard::OnConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  if (armed) {
    PutConsoleBack();
    // The prompt of the command line then starts on a line of its own.
    DWORD written = 0;
    if (saved.outputIsConsole) WriteConsoleW(saved.output, L"\r\n", 2, &written, nullptr);
  }
  interruptEnd.load()(runSaved ? 0 : kInterruptExitCode);
  return TRUE;
}

void WindowsConsoleGuard::SetInterruptEnd(InterruptEnd end) {
  interruptEnd = end != nullptr ? end : TerminateOwnProcess;
}

WindowsConsole::WindowsConsole(HANDLE input, HANDLE output)
    : guard_(input, output), input_(input), output_(output) {
  DWORD mode = 0;
  GetConsoleMode(input_, &mode);
  // Keys one at a time and not echoed; Ctrl-C stays an interrupt that reaches the guard.
  mode &= ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                              ENABLE_WINDOW_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
  SetConsoleMode(input_, mode | ENABLE_PROCESSED_INPUT);
  DWORD outputMode = 0;
  outputIsConsole_ = GetConsoleMode(output_, &outputMode) != 0;
  if (outputIsConsole_) {
    outputMode |= ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
    virtualTerminal_ =
        SetConsoleMode(output_, outputMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
    if (!virtualTerminal_) SetConsoleMode(output_, outputMode);
  } else {
    // A file gets the sequences as a terminal would.
    virtualTerminal_ = true;
  }
}

WindowsConsole::~WindowsConsole() { Flush(); }

void WindowsConsole::Write(Cp437View text) {
  for (char c : text.bytes()) {
    if (c == '\n') {
      column_ = 0;
    } else if (c == '\b') {
      column_ = std::max(column_ - 1, 0);
    } else if (c != '\a') {
      column_ = std::min(column_ + 1, kScreenColumns);
    }
  }
  held_ += EncodeForScreen(text, TextEncoding::kUtf8, /*crlf=*/true);
  if (held_.size() >= kFlushThreshold) Flush();
}

void WindowsConsole::SetCursor(int column, int row) {
  column = std::clamp(column, 0, kScreenColumns - 1);
  row = std::clamp(row, 0, kScreenRows - 1);
  column_ = column;
  if (virtualTerminal_) {
    held_.Append("\x1b[" + FormatInt(row + 1) + ";" + FormatInt(column + 1) + "H");
    return;
  }
  Flush();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  SetConsoleCursorPosition(
      output_, COORD{static_cast<SHORT>(column), static_cast<SHORT>(info.srWindow.Top + row)});
}

void WindowsConsole::Clear() {
  column_ = 0;
  if (virtualTerminal_) {
    held_.Append("\x1b[2J\x1b[H");
    return;
  }
  Flush();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  const COORD top{0, info.srWindow.Top};
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) *
                      static_cast<DWORD>(info.srWindow.Bottom - info.srWindow.Top + 1);
  DWORD done = 0;
  FillConsoleOutputCharacterW(output_, L' ', cells, top, &done);
  FillConsoleOutputAttribute(output_, info.wAttributes, cells, top, &done);
  SetConsoleCursorPosition(output_, top);
}

int WindowsConsole::ReadKey() {
  Flush();
  const int key = NextKey();
  return key > kKeySpecial ? kKeySpecial : key;
}

std::string WindowsConsole::ReadLine(std::size_t maxLength) {
  Flush();
  LineEditor editor(column_, maxLength);
  for (;;) {
    const int key = NextKey();
    if (key == kKeyReturn) break;
    // Ctrl-Z on an empty line ends the input, as it does at the command prompt.
    if (key == kKeyEndOfInput && editor.text().empty()) InputEnded();
    Write(editor.Apply(key));
    Flush();
  }
  Write(editor.ToEnd());
  Write("\n");
  Flush();
  return editor.text();
}

void WindowsConsole::ShortPause(std::chrono::milliseconds length) {
  Flush();
  // Nobody watches a screen that goes to a file.
  if (outputIsConsole_ && length.count() > 0) Sleep(static_cast<DWORD>(length.count()));
}

void WindowsConsole::Flush() {
  if (held_.empty()) return;
  if (outputIsConsole_) {
    WriteWide(output_, Utf8ToWide(held_.bytes()));
  } else {
    WriteBytes(output_, held_.bytes());
  }
  held_.clear();
}

int WindowsConsole::NextKey() {
  for (;;) {
    if (!pendingKeys_.empty()) {
      const int key = pendingKeys_.back();
      pendingKeys_.pop_back();
      return key;
    }
    INPUT_RECORD record;
    DWORD count = 0;
    if (!ReadConsoleInputW(input_, &record, 1, &count)) InputEnded();
    if (count == 0) continue;
    const std::optional<int> key = TranslateKeyRecord(record);
    if (!key) continue;
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    const int repeats = event.bKeyDown ? std::max<int>(event.wRepeatCount, 1) : 1;
    pendingKeys_.assign(static_cast<std::size_t>(repeats - 1), *key);
    return *key;
  }
}

void WindowsConsole::InputEnded() { throw InputEndedError(std::string(kInputEndedMessage)); }

std::unique_ptr<Console> MakeWindowsConsole() {
  // Without binary mode the C runtime would turn every LF written into CR LF and end the input
  // at a Control-Z.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (IsConsole(input)) return std::make_unique<WindowsConsole>(input, output);
  return std::make_unique<WindowsStreamConsole>(input, output);
}

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  if (arguments == nullptr) return utf8;
  // The arguments in UTF-8, as main takes the command line's bytes.
  for (int i = 1; i < count; ++i) utf8.push_back(WideToUtf8(arguments[i]).bytes());
  LocalFree(arguments);
  return utf8;
}

void PrintUtf8(std::string_view utf8, bool errors) {
  const HANDLE handle = GetStdHandle(errors ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (IsConsole(handle)) {
    WriteWide(handle, Utf8ToWide(utf8));
  } else {
    WriteBytes(handle, utf8);
  }
}

}  // namespace wibo
