// The screen's output: no control sequences from text, each locale's characters, the columns.
#include "console/screen_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "base/cp437.h"
#include "console/text_encoding.h"
#include "support/cp437_of.h"
#include "support/terminal_screen.h"

namespace wibo {
namespace {

using testing::TerminalScreen;

TEST(ScreenEncodingTest, TextCannotSendControlSequencesToTheTerminal) {
  static const struct {
    const char* name;
    std::string text;
    TextEncoding encoding;
    std::string shown;
  } kCases[] = {
      {"umlaut in UTF-8", "M\x81ller", TextEncoding::kUtf8, "M\xc3\xbcller"},
      {"umlaut as byte", "M\x81ller", TextEncoding::kCp437, "M\x81ller"},
      {"bell and backspace stay", "a\a\b", TextEncoding::kUtf8, "a\a\b"},
      {"line end as CR LF", "a\nb", TextEncoding::kUtf8, "a\r\nb"},
      {"escape from a name", "X\x1b[2J", TextEncoding::kUtf8, "X\xe2\x86\x90[2J"},
      {"escape without UTF-8", "X\x1b[2J", TextEncoding::kCp437, "X?[2J"},
      {"escape in ASCII", "X\x1b[2J", TextEncoding::kAscii, "X?[2J"},
      {"carriage return", "a\rb", TextEncoding::kUtf8,
       "a\xe2\x99\xaa"
       "b"},
      {"delete", "a\x7f", TextEncoding::kUtf8, "a\xe2\x8c\x82"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(EncodeForScreen(c.text, c.encoding, /*crlf=*/true).bytes(), c.shown) << c.name;
  }
}

TEST(ScreenEncodingTest, EachLocaleGetsCharactersItCanShow) {
  static const struct {
    const char* name;
    std::string utf8;
    TextEncoding encoding;
    std::string shown;
  } kCases[] = {
      {"German letters in Latin-1", "Jörg Müller, Straße, ÄÖÜ", TextEncoding::kLatin1,
       "J\xf6rg M\xfcller, Stra\xdf"
       "e, \xc4\xd6\xdc"},
      {"German letters in Latin-9", "äß", TextEncoding::kLatin9, "\xe4\xdf"},
      {"one half in Latin-1", "½", TextEncoding::kLatin1, "\xbd"},
      {"one half is no Latin-9 character", "½", TextEncoding::kLatin9, "?"},
      {"a box line in Latin-1", "─", TextEncoding::kLatin1, "-"},
      {"German letters in ASCII", "Jörg Müller, Straße, ÄÖÜ", TextEncoding::kAscii,
       "Joerg Mueller, Strasse, AeOeUe"},
      {"other letters in ASCII", "Café Ñandú", TextEncoding::kAscii, "Cafe Nandu"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(EncodeForScreen(Cp437(c.utf8), c.encoding, false).bytes(), c.shown) << c.name;
  }
  // Never a byte the encoding cannot show: no C1 control in Latin-1 or -9, nothing above 7Fh in
  // ASCII, for any byte of text.
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    for (TextEncoding encoding : {TextEncoding::kLatin1, TextEncoding::kLatin9}) {
      const std::string shownBytes = EncodeForScreen(text, encoding, false).bytes();
      for (char c : shownBytes) {
        const auto shown = static_cast<unsigned char>(c);
        EXPECT_FALSE(shown >= 0x7F && shown < 0xA0) << byte;
      }
    }
    const std::string ascii = EncodeForScreen(text, TextEncoding::kAscii, false).bytes();
    EXPECT_FALSE(ascii.empty()) << byte;
    for (char c : ascii) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << byte;
  }
}

// Both spellings of UTF-8 must be recognized, and a codeset without an encoding of its own, such
// as KOI8-R, falls back to ASCII.
TEST(ScreenEncodingTest, CodesetsOfTheLocales) {
  static const struct {
    const char* codeset;
    TextEncoding encoding;
  } kCases[] = {
      {"UTF-8", TextEncoding::kUtf8},
      {"utf8", TextEncoding::kUtf8},
      {"ISO-8859-1", TextEncoding::kLatin1},
      {"ISO-8859-15", TextEncoding::kLatin9},
      {"ANSI_X3.4-1968", TextEncoding::kAscii},
      {"KOI8-R", TextEncoding::kAscii},
      {"", TextEncoding::kAscii},
  };
  for (const auto& c : kCases) EXPECT_EQ(EncodingOfCodeset(c.codeset), c.encoding) << c.codeset;
}

// What a terminal shows of the rows that a ScreenOutput in ASCII writes.
TerminalScreen ShownInAscii(const std::string& rows) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  {
    ScreenOutput output(fds[1], ScreenSettings{TextEncoding::kAscii});
    output.Clear();
    output.Write(Cp437(rows));
    output.Flush();
  }
  // read() reports the end of a pipe only when no write end is open, so this close has to come
  // before the loop.
  close(fds[1]);
  std::string bytes;
  char buffer[4096];
  ssize_t count;
  while ((count = read(fds[0], buffer, sizeof buffer)) > 0) bytes.append(buffer, count);
  close(fds[0]);
  TerminalScreen screen(TerminalScreen::Bytes::kSingleByte);
  screen.Feed(bytes);
  return screen;
}

// In ASCII a German letter takes two columns; a run of blanks after it gives one back, so the
// columns that follow keep their places and a full row does not wrap.
TEST(ScreenOutputTest, AsciiKeepsTheColumnsOfARow) {
  // The banner has 56 columns of text, 21 blanks and 2 columns for " #", 79 in all. "Schlaeger"
  // makes the text 57 wide, so 20 blanks keep the total at 79.
  const std::string banner =
      " # WIBO/PC  (WIBO bzw. Open WIBO, 6 Schläger, 10 Bahnen)" + std::string(21, ' ') + " #\n";
  const TerminalScreen screen =
      ShownInAscii(banner + "  3  Gabi Strauß       25\n  4  Müller, Jürgen    24\n");
  EXPECT_EQ(screen.Row(0), " # WIBO/PC  (WIBO bzw. Open WIBO, 6 Schlaeger, 10 Bahnen)" +
                               std::string(20, ' ') + " #");
  EXPECT_EQ(screen.Row(1), "  3  Gabi Strauss      25");
  // Two letters grow here. The single blank after the comma stays, and the run of four before the
  // number gives back both columns.
  EXPECT_EQ(screen.Row(2), "  4  Mueller, Juergen  24");
  EXPECT_EQ(screen.scrolls(), 0);
  EXPECT_EQ(screen.Row(3), "");
}

// The bytes a ScreenOutput writes for `text`.
std::string Written(const std::string& text, const ScreenSettings& settings) {
  // Same steps as in ShownInAscii, but without Clear, so that the result holds nothing besides
  // what the text itself causes.
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  {
    ScreenOutput output(fds[1], settings);
    output.Write(text);
    output.Flush();
  }
  close(fds[1]);
  std::string bytes;
  char buffer[4096];
  ssize_t count;
  while ((count = read(fds[0], buffer, sizeof buffer)) > 0) bytes.append(buffer, count);
  close(fds[0]);
  return bytes;
}

// A message longer than a row (a fatal error naming a file and a line) loses no character at
// the wrap.
TEST(ScreenOutputTest, ALineLongerThanARowKeepsEveryCharacter) {
  std::string line;
  // The running alphabet makes a lost or doubled letter at a wrap visible, because the letters
  // after it no longer match.
  for (int i = 0; i < 170; ++i) line += static_cast<char>('a' + i % 26);
  EXPECT_EQ(Written(line + "\n", {TextEncoding::kUtf8, ScreenStyle::kLog, false}), line + "\n");
  TerminalScreen screen(TerminalScreen::Bytes::kUtf8);
  screen.Feed(Written(line, {TextEncoding::kUtf8, ScreenStyle::kTerminal, true}));
  EXPECT_EQ(screen.Row(0) + screen.Row(1) + screen.Row(2), line);
}

}  // namespace
}  // namespace wibo
