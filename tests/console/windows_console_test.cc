// The Windows console under wine: keys, edited lines, Ctrl-Z, the modes put back, and the exit
// code of an interrupted run.
#include "console/windows_console.h"

#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "console/windows_key_translation.h"

namespace wibo::testing {
namespace {

// What an interrupt would have ended the process with; -1 while none came.
std::atomic<long long> endedWith{-1};
// The event resets itself when a wait succeeds, so each wait needs an interrupt of its own.
HANDLE ended = CreateEventW(nullptr, FALSE, FALSE, nullptr);

// The code is stored before the event is set, so a test woken by the event finds it. Unlike a real
// end this returns, and the test goes on.
void RecordEnd(UINT exitCode) {
  endedWith = exitCode;
  SetEvent(ended);
}

// The interrupt ends the process only in the test's own recorder while a test runs.
class RecordedEnd {
 public:
  RecordedEnd() {
    endedWith = -1;
    // A test that calls the handler directly sets the event without waiting for it; left set, it
    // would satisfy the first wait of a later test at once.
    ResetEvent(ended);
    WindowsConsoleGuard::SetInterruptEnd(RecordEnd);
  }
  ~RecordedEnd() { WindowsConsoleGuard::SetInterruptEnd(nullptr); }
};

TEST(WindowsInterruptTest, EndsTheRunUnsavedUntilTheFilesAreSavedThenAsASuccess) {
  RecordedEnd recorded;
  for (bool saved : {false, true}) {
    // A new guard for each turn starts as not saved, and RunSaved changes the exit code from
    // kInterruptExitCode to 0.
    WindowsConsoleGuard guard(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE));
    if (saved) guard.RunSaved();
    const long long expected = saved ? 0 : kInterruptExitCode;
    for (DWORD event : {CTRL_C_EVENT, CTRL_BREAK_EVENT, CTRL_CLOSE_EVENT}) {
      // Without this reset the code of the previous event would pass for that of the current one.
      endedWith = -1;
      EXPECT_TRUE(WindowsConsoleGuard::OnConsoleControl(event)) << event;
      EXPECT_EQ(endedWith, expected) << "event " << event << (saved ? ", saved" : "");
    }
  }
  // An event the program has no business with goes to the next handler.
  endedWith = -1;
  EXPECT_FALSE(WindowsConsoleGuard::OnConsoleControl(0x7F));
  EXPECT_EQ(endedWith, -1);
}

INPUT_RECORD Key(WORD virtualKey, wchar_t character, bool down = true, WORD repeats = 1,
                 DWORD controlKeys = 0) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = repeats;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = controlKeys;
  return record;
}

// Press and release of a key that types `character`.
std::vector<INPUT_RECORD> Press(wchar_t character, WORD virtualKey = 0) {
  // The release carries the character too, as from a real keyboard, so a console that took
  // releases for keys would return it twice.
  return {Key(virtualKey, character), Key(virtualKey, character, false)};
}

// The console window of the process. The tests of this fixture need one; under wine the
// program has it when started on a terminal (the windows_console_test of CTest does that).
class WindowsConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // CONIN$ and CONOUT$ name the console itself, even when the standard handles are redirected.
    input_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    output_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (!GetConsoleMode(input_, &inputMode_) || !GetConsoleMode(output_, &outputMode_)) {
      GTEST_SKIP() << "no console window";
    }
    // Keys that an earlier test left unread would otherwise be the first ones read here.
    FlushConsoleInputBuffer(input_);
  }
  // Runs after a skip in SetUp as well, when the handles may not have been opened.
  void TearDown() override {
    if (input_ != INVALID_HANDLE_VALUE) CloseHandle(input_);
    if (output_ != INVALID_HANDLE_VALUE) CloseHandle(output_);
  }

  void Type(const std::vector<INPUT_RECORD>& records) {
    DWORD written = 0;
    ASSERT_TRUE(
        WriteConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &written));
    ASSERT_EQ(written, records.size());
  }
  DWORD InputMode() const {
    DWORD mode = 0;
    GetConsoleMode(input_, &mode);
    return mode;
  }
  DWORD OutputMode() const {
    DWORD mode = 0;
    GetConsoleMode(output_, &mode);
    return mode;
  }

  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
  DWORD inputMode_ = 0;
  DWORD outputMode_ = 0;
};

TEST_F(WindowsConsoleTest, KeysOneAtATimeWithoutLineInputOrEcho) {
  WindowsConsole console(input_, output_);
  EXPECT_EQ(InputMode() & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0u);
  EXPECT_NE(InputMode() & ENABLE_PROCESSED_INPUT, 0u) << "Ctrl-C stays an interrupt";
  // One record with a repeat count of 3 stands for three j. The releases and the Shift key alone
  // give no key, F1 gives kKeySpecial, and Ä gives its CP437 code 8Eh.
  std::vector<INPUT_RECORD> keys = {Key('J', L'j', true, 3), Key('J', L'j', false),
                                    Key(VK_SHIFT, 0), Key(VK_F1, 0), Key(VK_F1, 0, false)};
  for (const INPUT_RECORD& record : Press(L'\u00c4')) keys.push_back(record);
  for (const INPUT_RECORD& record : Press(L'\r', VK_RETURN)) keys.push_back(record);
  Type(keys);
  for (int expected : {int{'j'}, int{'j'}, int{'j'}, kKeySpecial, 0x8E, kKeyReturn}) {
    EXPECT_EQ(console.ReadKey(), expected);
  }
}

// Typed text; L'<' and L'>' stand for the cursor keys Left and Right, L'^' for Home, L'$' for
// End, L'#' for Delete.
std::vector<INPUT_RECORD> Keys(const std::wstring& text) {
  std::vector<INPUT_RECORD> records;
  for (wchar_t c : text) {
    const WORD virtualKey = c == L'<'   ? VK_LEFT
                            : c == L'>' ? VK_RIGHT
                            : c == L'^' ? VK_HOME
                            : c == L'$' ? VK_END
                            : c == L'#' ? VK_DELETE
                                        : 0;
    // Cursor and editing keys type no character, so the console has to know them by their virtual
    // key code.
    const wchar_t character = virtualKey != 0 ? 0 : c;
    for (const INPUT_RECORD& record : Press(character, virtualKey)) records.push_back(record);
  }
  return records;
}

// Each line ends with Return.
TEST_F(WindowsConsoleTest, LinesAreEditedInTheirField) {
  WindowsConsole console(input_, output_);
  static const struct {
    const char* name;
    std::wstring keys;
    std::size_t maxLength;
    std::string line;
  } kCases[] = {
      {"Backspace, umlaut and tab", L"Ab\bc\u00e4\tx\b\b", 25, "Ac\x84"},
      {"Escape", L"Nordcup\x1bS\u00fcd", 25,
       "S\x81"
       "d"},
      {"Backspace on an empty line", L"\b", 25, ""},
      {"insert, Home, End and Delete", L"Nrd<<o>^#S$cup", 25, "Sordcup"},
      {"Ctrl-Z and other controls inside a line are refused",
       L"A\x1a\x01"
       L"B",
       25, "AB"},
      {"a character beyond the field", L"Eva Brandtx", 10, "Eva Brandt"},
  };
  // In the fourth case two Lefts and an o turn "Nrd" into "Nord", Home and Delete leave "ord", S
  // makes "Sord", and End puts "cup" behind it. In the first the tab takes one place, so two
  // backspaces remove the x and the tab.
  for (const auto& c : kCases) {
    std::vector<INPUT_RECORD> keys = Keys(c.keys);
    for (const INPUT_RECORD& record : Press(L'\r', VK_RETURN)) keys.push_back(record);
    Type(keys);
    EXPECT_EQ(console.ReadLine(c.maxLength), c.line) << c.name;
  }
}

TEST_F(WindowsConsoleTest, ControlZOnAnEmptyLineEndsTheInput) {
  WindowsConsole console(input_, output_);
  // No Return follows: Ctrl-Z alone has to end the input, or ReadLine would go on waiting.
  Type(Keys(L"\x1a"));
  EXPECT_THROW(console.ReadLine(), InputEndedError);
}

TEST_F(WindowsConsoleTest, ModesArePutBackAtTheEndAndByAnInterrupt) {
  {
    WindowsConsole console(input_, output_);
    EXPECT_NE(InputMode(), inputMode_);
  }
  EXPECT_EQ(InputMode(), inputMode_);
  EXPECT_EQ(OutputMode(), outputMode_);

  // Declared before the console and so destroyed after it, which keeps the recorder in place as
  // long as the console can receive an interrupt.
  RecordedEnd recorded;
  WindowsConsole console(input_, output_);
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  ASSERT_EQ(WaitForSingleObject(ended, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(endedWith, kInterruptExitCode);
  // The modes are read after the event, so they must have been put back by the time the process
  // would have ended, with the console object still alive.
  EXPECT_EQ(InputMode(), inputMode_);
  EXPECT_EQ(OutputMode(), outputMode_);

  console.RunSaved();
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  ASSERT_EQ(WaitForSingleObject(ended, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(endedWith, 0);
}

}  // namespace
}  // namespace wibo::testing
