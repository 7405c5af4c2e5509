// The console on a pseudo-terminal: keys without echo, edited lines, output held until a read,
// pauses, and the terminal's settings put back.
#include "console/terminal_console.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "base/cp437.h"
#include "base/run_end.h"
#include "console/key_decoding.h"
#include "support/cp437_of.h"
#include "support/pty_process.h"
#include "support/terminal_screen.h"

namespace wibo::testing {
namespace {

// A pseudo-terminal: the program's side is `slave`, the test types and reads the screen at
// `master`.
class Pty {
 public:
  Pty() { EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0); }
  ~Pty() {
    CloseMaster();
    close(slave_);
  }
  int slave() const { return slave_; }
  void Type(const std::string& bytes) {
    EXPECT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  /// What the terminal shows, waiting up to `timeoutMs` for the first and 50 ms for further bytes.
  std::string Screen(int timeoutMs = 1000) {
    std::string text;
    // Output can arrive in several parts, so a short silence after the first bytes counts as its
    // end. A caller expecting no output passes a small timeout, since it waits that time in full.
    pollfd wanted{master_, POLLIN, 0};
    while (poll(&wanted, 1, text.empty() ? timeoutMs : 50) > 0) {
      char buffer[4096];
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) break;
      text.append(buffer, count);
    }
    return text;
  }
  // The settings belong to the terminal, not to a descriptor, so this sees what a console using
  // the slave side has set.
  termios Settings() const {
    termios settings{};
    tcgetattr(slave_, &settings);
    return settings;
  }
  // The -1 keeps the destructor from closing the descriptor again after a test has hung up early.
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

// ISIG is part of the test because cfmakeraw clears it along with ICANON and ECHO. A terminal left
// raw by MakeRaw therefore doesn't count as ready until the console has set its own mode.
bool InKeyMode(const termios& settings) {
  return (settings.c_lflag & (ICANON | ECHO)) == 0 && (settings.c_lflag & ISIG) != 0;
}

// Compares the local, input and output flags and the two values that govern when a read returns;
// the remaining fields are not compared.
void ExpectSameMode(const termios& actual, const termios& expected, const char* name) {
  EXPECT_EQ(actual.c_lflag, expected.c_lflag) << name;
  EXPECT_EQ(actual.c_iflag, expected.c_iflag) << name;
  EXPECT_EQ(actual.c_oflag, expected.c_oflag) << name;
  EXPECT_EQ(actual.c_cc[VMIN], expected.c_cc[VMIN]) << name;
  EXPECT_EQ(actual.c_cc[VTIME], expected.c_cc[VTIME]) << name;
}

// Reads one key while the test types `bytes`, once the terminal is in key mode.
int KeyTyped(TerminalConsole& console, Pty& pty, const std::string& bytes) {
  int key = -1;
  std::thread reader([&] { key = console.ReadKey(); });
  // Waits at most 200 times 10 ms, about two seconds. Bytes typed too early would meet the old
  // settings, where the terminal may echo them or hold them back until a line end. After the first
  // read the console stays in key mode, so later calls pass at once.
  for (int i = 0; i < 200 && !InKeyMode(pty.Settings()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pty.Type(bytes);
  // The join comes before key is used, so the two threads don't touch it at the same time.
  reader.join();
  return key;
}

// Reads one line of at most `length` characters while the test types `pieces`, once the
// terminal is in key mode, with a pause after each piece (so that an Escape at the end of one is
// a key of its own).
std::string LineTyped(TerminalConsole& console, Pty& pty, const std::vector<std::string>& pieces,
                      std::size_t length = kLongestLine) {
  std::string line;
  std::thread reader([&] { line = console.ReadLine(length); });
  for (int i = 0; i < 200 && !InKeyMode(pty.Settings()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (const std::string& piece : pieces) {
    pty.Type(piece);
    // The pause is three times the gap that separates a lone Escape from the start of a key
    // sequence, which leaves room for a slow machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * kKeySequenceGapMs));
  }
  reader.join();
  return line;
}

// Every test needs a pseudo-terminal; only a machine that has none skips them.
class TerminalConsoleTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the tests need no check of their own.
  void SetUp() override {
    if (!PseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminal on this machine";
  }
};

using TerminalModeGuardTest = TerminalConsoleTest;

void MakeRaw(Pty& pty) {
  termios raw = pty.Settings();
  cfmakeraw(&raw);
  tcsetattr(pty.slave(), TCSANOW, &raw);
}

// All cases share one console, so bytes left over from a sequence would turn up as the key of the
// next case. The digit at the end checks this for the sequences before it. The euro sign is not in
// CP437 and has to come back as one special key, not as three bytes.
TEST_F(TerminalConsoleTest, ReadsKeysWholeAndWithoutEcho) {
  struct Case {
    const char* name;
    std::string typed;
    int key;
  };
  const std::vector<Case> cases = {
      {"letter", "j", 'j'},
      {"Return", "\r", kKeyReturn},
      {"Backspace as DEL", "\x7f", kKeyBackspace},
      {"cursor up", "\x1b[A", kKeySpecial},
      {"cursor up, application mode", "\x1bOA", kKeySpecial},
      {"F5", "\x1b[15~", kKeySpecial},
      {"lone Escape", "\x1b", kKeyEscape},
      {"UTF-8 umlaut", "\xc3\xa4", static_cast<unsigned char>(Cp437("ä")[0])},
      {"character CP437 lacks", "\xe2\x82\xac", kKeySpecial},
      {"digit after the sequences", "7", '7'},
  };
  Pty pty;
  TerminalConsole console(pty.slave(), pty.slave(), TextEncoding::kUtf8);
  for (const Case& c : cases) {
    EXPECT_EQ(KeyTyped(console, pty, c.typed), c.key) << c.name;
  }
  EXPECT_EQ(pty.Screen(100), "") << "keys are not echoed";
}

// The terminal starts raw, so echo, erasing and line ends can't come from settings the
// pseudo-terminal happened to have. DEL has to remove a whole character: ü is two bytes when
// typed, but "Mü", DEL and u give "Mu".
TEST_F(TerminalConsoleTest, ReadsLinesWithEchoAsCp437) {
  struct Case {
    const char* name;
    bool utf8;
    std::string typed;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"UTF-8 name", true, "M\xc3\xbcller\n", Cp437("Müller")},
      {"Return as CR", true, "Partie\r", "Partie"},
      {"terminal's erase", true, "Maier\x7f\x7fy\n", "Maiy"},
      {"terminal's erase of an umlaut", true, "M\xc3\xbc\x7fu\n", "Mu"},
      {"no conversion", false, "M\x81ller\n", "M\x81ller"},
      // Converted first, filtered after: no encoding gets a control character into a line.
      {"overlong ESC", true,
       "A\xc0\x9b"
       "B\r",
       "AB"},
      {"C1 control", true,
       "A\xc2\x9b"
       "B\r",
       "AB"},
  };
  for (const Case& c : cases) {
    Pty pty;
    MakeRaw(pty);
    TerminalConsole console(pty.slave(), pty.slave(),
                            c.utf8 ? TextEncoding::kUtf8 : TextEncoding::kCp437);
    EXPECT_EQ(LineTyped(console, pty, {c.typed}), c.line) << c.name;
  }
}

TEST_F(TerminalConsoleTest, LineInputEchoesEvenWhenTheTerminalWasLeftRaw) {
  Pty pty;
  MakeRaw(pty);
  // Taken after MakeRaw: the console must put back what it found, even if that was raw, and not
  // some usual default.
  const termios before = pty.Settings();
  {
    TerminalConsole console(pty.slave(), pty.slave(), TextEncoding::kUtf8);
    EXPECT_EQ(LineTyped(console, pty, {"abc\r"}), "abc");
    EXPECT_NE(pty.Screen().find("abc"), std::string::npos);
  }
  ExpectSameMode(pty.Settings(), before, "raw settings put back");
}

// The console edits a line itself: what the terminal shows behind the prompt is what is kept.
TEST_F(TerminalConsoleTest, EditsALineWithTheTerminalsKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::size_t length;
    std::string line;
    int beeps;
  };
  // Traced for two cases: Left after "ab" puts the cursor on the b, so c goes in before it. The
  // long name has 35 characters for a field of 25, and the 10 refused ones beep once each.
  const std::vector<Case> cases = {
      {"Escape erases the text typed so far", {"Otto\x1b", " Ohne\r"}, 25, " Ohne", 0},
      {"Left, then insert", {"ab\x1b[Dc\r"}, 25, "acb", 0},
      {"Home and Delete", {"abc\x1b[H\x1b[3~\r"}, 25, "bc", 0},
      {"Home and End as the Linux console sends them", {"bc\x1b[1~a\x1b[4~d\r"}, 25, "abcd", 0},
      {"cursor up only beeps", {"x\x1b[A\x1bOAy\r"}, 25, "xy", 2},
      {"Ctrl-U erases the line",
       {"abc\x15"
        "d\r"},
       25,
       "d",
       0},
      {"a name longer than its field",
       {"Mueller-Luedenscheidt, Hans-Juergen\r"},
       25,
       "Mueller-Luedenscheidt, Ha",
       10},
  };
  for (const Case& c : cases) {
    Pty pty;
    TerminalConsole console(pty.slave(), pty.slave(), TextEncoding::kUtf8);
    console.Write(" Name: ");
    EXPECT_EQ(LineTyped(console, pty, c.pieces, c.length), c.line) << c.name;
    console.Flush();
    TerminalScreen screen;
    // The screen replays the bytes, cursor moves and erasures included, so the row holds what a
    // user would see in the end. Return has to leave the cursor on the next row.
    screen.Feed(pty.Screen());
    EXPECT_EQ(screen.Row(0), " Name: " + c.line) << c.name;
    EXPECT_EQ(screen.CursorRow(), 1) << c.name;
    EXPECT_EQ(screen.beeps(), c.beeps) << c.name;
  }
}

// In ASCII the prompt's German letter takes two columns; the line typed behind it is still shown
// exactly as kept, its blanks included.
TEST_F(TerminalConsoleTest, AnAsciiPromptKeepsTheEchoExact) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::string line;
  };
  // Blanks in output may be narrowed to make up for "ae" in place of ä, which must not happen to
  // typed ones. "Mo  12." would lose a blank, and a leading blank would form such a run with the
  // one that ends the prompt.
  const std::vector<Case> cases = {
      {"two blanks", {"Mo  12.\r"}, "Mo  12."},
      {"a leading blank, then Home and insert", {" Mo\x1b[Hx\r"}, "x Mo"},
  };
  for (const Case& c : cases) {
    Pty pty;
    TerminalConsole console(pty.slave(), pty.slave(), TextEncoding::kAscii);
    console.Write(Cp437(" Wann soll der nächste ZAT sein ? "));
    EXPECT_EQ(LineTyped(console, pty, c.pieces), c.line) << c.name;
    console.Flush();
    TerminalScreen screen(TerminalScreen::Bytes::kSingleByte);
    screen.Feed(pty.Screen());
    EXPECT_EQ(screen.Row(0), " Wann soll der naechste ZAT sein ? " + c.line) << c.name;
  }
}

TEST_F(TerminalConsoleTest, ShowsCp437AsUtf8WithCursorSequences) {
  Pty pty;
  TerminalConsole console(pty.slave(), pty.slave(), TextEncoding::kUtf8);
  console.Clear();
  console.SetCursor(4, kPromptRow);
  console.Write(Cp437("Bahnlänge\n\a\b"));
  console.Flush();
  const std::string screen = pty.Screen();
  // The three sequences have 4, 3 and 7 bytes, hence 14.
  EXPECT_EQ(screen.substr(0, 14), "\x1b[2J\x1b[H\x1b[24;5H");
  EXPECT_NE(screen.find("Bahnl\xc3\xa4nge\r"), std::string::npos) << screen;
  // CR and LF are checked apart, so another CR put in by the terminal's own output processing
  // makes no difference.
  EXPECT_EQ(screen.substr(screen.size() - 3), "\n\a\b") << screen;
}

TEST_F(TerminalConsoleTest, HoldsOutputUntilTheNextRead) {
  Pty pty;
  TerminalConsole console(pty.slave(), pty.slave(), TextEncoding::kUtf8);
  console.Write(" Frage");
  // Nothing may arrive yet. The ReadKey that follows has to send the question, or a user would be
  // asked for a key without seeing why.
  EXPECT_EQ(pty.Screen(100), "");
  EXPECT_EQ(KeyTyped(console, pty, "n"), 'n');
  EXPECT_EQ(pty.Screen(), " Frage");
}

TEST_F(TerminalConsoleTest, APauseShowsTheScreenForItsLength) {
  Pty pty;
  TerminalConsole console(pty.slave(), pty.slave(), TextEncoding::kUtf8);
  for (const std::chrono::milliseconds length : {std::chrono::milliseconds(20), kShortPause}) {
    console.Write(" Bild");
    const auto start = std::chrono::steady_clock::now();
    console.ShortPause(length);
    const auto paused = std::chrono::steady_clock::now() - start;
    EXPECT_NE(pty.Screen(100).find(" Bild"), std::string::npos) << "shown before the pause";
    EXPECT_GE(paused, length);
    // Far less than the usual pause: the length given is kept, not the usual one.
    if (length < kShortPause) {
      EXPECT_LT(paused, kShortPause);
    }
  }
}

TEST_F(TerminalConsoleTest, PutsTheSettingsBackAtTheEnd) {
  Pty pty;
  const termios before = pty.Settings();
  {
    TerminalConsole console(pty.slave(), pty.slave(), TextEncoding::kUtf8);
    EXPECT_EQ(KeyTyped(console, pty, "x"), 'x');
    // The mode stays on between reads, so keys typed ahead are not echoed.
    EXPECT_TRUE(InKeyMode(pty.Settings()));
  }
  ExpectSameMode(pty.Settings(), before, "after the console");
  {
    // Ctrl-D on an empty line ends the input: a fatal error thrown from inside a read, after
    // which the console puts the settings back all the same.
    TerminalConsole console(pty.slave(), pty.slave(), TextEncoding::kUtf8);
    // This read puts the terminal into key mode, so the 04h typed below reaches the console as a
    // byte without another wait for the mode.
    EXPECT_EQ(KeyTyped(console, pty, "x"), 'x');
    std::string message;
    std::thread reader([&] {
      // An exception that leaves a thread's function ends the whole program, so it is caught here
      // and its text handed over.
      try {
        console.ReadLine();
      } catch (const FatalError& error) {
        message = error.what();
      }
    });
    pty.Type("\x04");
    reader.join();
    EXPECT_EQ(message, kInputEndedMessage);
  }
  ExpectSameMode(pty.Settings(), before, "after the end of the input");
}

TEST_F(TerminalConsoleTest, AHungUpTerminalEndsTheInput) {
  Pty pty;
  TerminalConsole console(pty.slave(), pty.slave(), TextEncoding::kUtf8);
  // With the master gone no key can come any more, so ReadKey has to fail and not wait.
  pty.CloseMaster();
  EXPECT_THROW(console.ReadKey(), FatalError);
}

TEST_F(TerminalModeGuardTest, ASignalPutsTheSettingsBackAndStillEndsTheProcess) {
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    Pty pty;
    const termios before = pty.Settings();
    // The signal has to end a real process, so a child takes it. The terminal is shared across the
    // fork, which lets the parent check the settings afterwards.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The guard is made before the terminal goes raw, since the settings it finds are those to
      // be put back.
      TerminalModeGuard guard(pty.slave());
      termios raw = before;
      cfmakeraw(&raw);
      tcsetattr(pty.slave(), TCSANOW, &raw);
      raise(signalNumber);
      _exit(3);  // not reached: the signal ends the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit code 3 from the child would fail here: putting the settings back must not swallow the
    // signal.
    ASSERT_TRUE(WIFSIGNALED(status)) << signalNumber;
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    ExpectSameMode(pty.Settings(), before, strsignal(signalNumber));
  }
}

}  // namespace
}  // namespace wibo::testing
