// The console on a script or a pipe: line ends, encodings, keys from bytes, line editing and the
// log without escape sequences.
#include "console/stream_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/console_dialogs.h"
#include "base/cp437.h"
#include "base/run_end.h"
#include "console/key_decoding.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

// A StreamConsole reading `input` from a file (its end, the end of the input) and writing into a
// pipe whose contents Output() returns.
class StreamFixture {
 public:
  // The input is written and read through the same descriptor and thus shares one file offset,
  // which is why it goes back to 0 before the console gets it.
  StreamFixture(const std::string& input, bool utf8, bool outputIsTerminal = false) {
    inFile_ = std::tmpfile();
    EXPECT_NE(inFile_, nullptr);
    const int in = fileno(inFile_);
    EXPECT_EQ(write(in, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    lseek(in, 0, SEEK_SET);
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    outRead_ = out[0];
    outWrite_ = out[1];
    // The write end stays open while a test runs, so a blocking read of the empty pipe would wait
    // forever. Without blocking it fails, and the loop in Output() ends.
    fcntl(outRead_, F_SETFL, O_NONBLOCK);
    console_ = std::make_unique<StreamConsole>(in, outWrite_, utf8, outputIsTerminal);
  }
  ~StreamFixture() {
    // The console goes first, while the descriptors it was given are still open.
    console_.reset();
    std::fclose(inFile_);
    close(outRead_);
    close(outWrite_);
  }
  StreamConsole& console() { return *console_; }
  // Reading takes the bytes out of the pipe, so a second call returns just what was written since
  // the first.
  std::string Output() {
    console_->Flush();
    std::string text;
    char buffer[4096];
    ssize_t count;
    while ((count = read(outRead_, buffer, sizeof buffer)) > 0) text.append(buffer, count);
    return text;
  }

 private:
  std::FILE* inFile_;
  int outRead_;
  int outWrite_;
  std::unique_ptr<StreamConsole> console_;
};

TEST(StreamConsoleTest, ReturnIsCrLfOrCrLfOnceForKeysAndLines) {
  struct Case {
    const char* name;
    std::string input;
  };
  const std::vector<Case> cases = {
      {"LF", "ab\nx\nc"},
      {"CR", "ab\rx\rc"},
      {"CR LF", "ab\r\nx\r\nc"},
  };
  for (const Case& c : cases) {
    StreamFixture fixture(c.input, false);
    StreamConsole& console = fixture.console();
    // ReadLine must also use up the LF of a CR LF, or the next ReadKey would return kKeyReturn in
    // place of x.
    EXPECT_EQ(console.ReadLine(), "ab") << c.name;
    EXPECT_EQ(console.ReadKey(), 'x') << c.name;
    EXPECT_EQ(console.ReadKey(), kKeyReturn) << c.name;
    // The LF of a CR LF read as a key is no second Return.
    EXPECT_EQ(console.ReadKey(), 'c') << c.name;
    EXPECT_THROW(console.ReadKey(), FatalError) << c.name;
  }
}

TEST(StreamConsoleTest, EmptyLinesAndALastLineWithoutLineEnd) {
  // CR LF, LF and CR end three empty lines. The LF and CR in the middle are in the wrong order for
  // a pair and count separately.
  StreamFixture fixture("\r\n\n\rletzte", false);
  StreamConsole& console = fixture.console();
  EXPECT_EQ(console.ReadLine(), "");
  EXPECT_EQ(console.ReadLine(), "");
  EXPECT_EQ(console.ReadLine(), "");
  EXPECT_EQ(console.ReadLine(), "letzte");
  try {
    console.ReadLine();
    FAIL() << "no fatal error at the end of the input";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()), kInputEndedMessage);
  }
}

TEST(StreamConsoleTest, ConvertsUtf8InputAndOutputOnlyWhenAsked) {
  const std::string typed = "M\xc3\xbcller\n\xc3\xa4";
  {
    StreamFixture fixture(typed, true);
    EXPECT_EQ(fixture.console().ReadLine(), Cp437("Müller"));
    EXPECT_EQ(fixture.console().ReadKey(), 0x84);
    // Discards the echo of the line read above, so that the comparison below sees just the text of
    // Write.
    fixture.Output();
    fixture.console().Write(Cp437("Schläger\n"));
    EXPECT_EQ(fixture.Output(), "Schl\xc3\xa4ger\n");
  }
  {
    StreamFixture fixture(typed, false);
    EXPECT_EQ(fixture.console().ReadLine(), "M\xc3\xbcller");
    // Without conversion the two UTF-8 bytes of ä are two keys; above they were the single key
    // 84h.
    EXPECT_EQ(fixture.console().ReadKey(), 0xc3);
    EXPECT_EQ(fixture.console().ReadKey(), 0xa4);
    fixture.Output();
    fixture.console().Write(Cp437("Schläger\n"));
    EXPECT_EQ(fixture.Output(), Cp437("Schläger\n"));
  }
}

TEST(StreamConsoleTest, BytesFromAScriptAreKeys) {
  // No escape sequences: ESC is Escape and the bytes after it keys of their own; DEL and BS are
  // Backspace.
  StreamFixture fixture(std::string("4\x1b\r") + "\x1b[A" + "\x7f" + "\x08", false);
  StreamConsole& console = fixture.console();
  const std::vector<int> expected = {'4', kKeyEscape, kKeyReturn,    kKeyEscape,
                                     '[', 'A',        kKeyBackspace, kKeyBackspace};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(console.ReadKey(), expected[i]) << "key " << i;
  }
}

// Both 35 and 5 lie within 1 to 350, so the value shows whether Escape really dropped the 3.
TEST(StreamConsoleTest, EscapeInANumberErasesTheDigitsTypedSoFar) {
  StreamFixture fixture(
      "3\x1b"
      "5\r",
      false);
  int16_t value = 0;
  ReadNumber(fixture.console(), value, 1, 350);
  EXPECT_EQ(value, 5);
}

TEST(StreamConsoleTest, EditingAndControlBytesInAScriptedLine) {
  static const struct {
    const char* name;
    bool utf8;
    std::string typed;
    std::string line;
    bool refused;  // a key refused, as the terminal's field refuses it: the echo beeps
  } kCases[] = {
      {"Backspace, DEL and tab", false, "Maier\b\by\ter\x7f!\n", "Maiy e!", false},
      {"Escape erases the line so far", false, "Otto\x1b Ohne\n", " Ohne", false},
      {"other control bytes are refused", false,
       "a\x01\x07"
       "b\n",
       "ab", true},
      {"a cursor key's bytes", false, "ab\x1b[Dc\n", "[Dc", false},
      {"overlong ESC is no ESC", true,
       "A\xc0\x9b"
       "B\n",
       "AB", true},
      {"C1 control from UTF-8", true,
       "A\xc2\x9b"
       "B\n",
       "AB", true},
      {"a letter CP437 lacks", true, "\xc5\x81ukasz\n", "ukasz", true},
      {"Backspace on an empty line", false, "\x7f\bOtto\n", "Otto", true},
  };
  for (const auto& c : kCases) {
    StreamFixture fixture(c.typed, c.utf8);
    EXPECT_EQ(fixture.console().ReadLine(), c.line) << c.name;
    EXPECT_EQ(fixture.Output(), c.line + (c.refused ? "\a\n" : "\n")) << c.name;
  }
}

TEST(StreamConsoleTest, ALineLongerThanItsFieldKeepsWhatFits) {
  // A line of several megabytes is read in blocks and kept only as far as the field goes; the
  // echo shows what is kept, and beeps once for all that was refused.
  const std::string longLine(8 << 20, 'x');
  StreamFixture fixture(longLine + "\x7fy\nnext\n", false);
  StreamConsole& console = fixture.console();
  EXPECT_EQ(console.ReadLine(25), std::string(24, 'x') + "y");
  EXPECT_EQ(console.ReadLine(25), "next");
  EXPECT_EQ(fixture.Output(), std::string(24, 'x') + "y\a\nnext\n");
}

// Cursor moves and Clear turn into at most one line end, and into none where the output is already
// at the start of a line. That is why neither the first Clear nor the SetCursor after the echoed
// "Partie1" leaves a trace, while the SetCursor after " Frage" does.
TEST(StreamConsoleTest, LogOutputHasNoEscapeSequencesAndEchoesLines) {
  StreamFixture fixture("Partie1\n", false);
  StreamConsole& console = fixture.console();
  console.Clear();
  console.Write(" Partiename: ");
  EXPECT_EQ(console.ReadLine(), "Partie1");
  console.SetCursor(0, kPromptRow);
  console.Write(" Frage");
  console.SetCursor(0, kPromptRow);
  console.Write("     \a");
  console.Clear();
  console.SetCursor(0, kPromptRow);  // one line end for both
  console.Write(" Neu");
  EXPECT_EQ(fixture.Output(), " Partiename: Partie1\n Frage\n     \a\n Neu");
}

TEST(StreamConsoleTest, TerminalOutputGetsCursorSequencesAndCrLf) {
  StreamFixture fixture("", false, /*outputIsTerminal=*/true);
  StreamConsole& console = fixture.console();
  console.Clear();
  console.SetCursor(4, kPromptRow);
  console.Write("a\nb");
  // The sequence names the row first and counts from 1, so column 4 becomes 5.
  EXPECT_EQ(fixture.Output(), "\x1b[2J\x1b[H\x1b[24;5Ha\r\nb");
}

}  // namespace
}  // namespace wibo::testing
