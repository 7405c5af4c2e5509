#include "console/screen_output.h"

#include <gtest/gtest.h>

namespace wibo {
namespace {

TEST(ScreenEncodingTest, TextCannotSendControlSequencesToTheTerminal) {
  static const struct {
    const char* name;
    std::string text;
    bool utf8;
    std::string shown;
  } kCases[] = {
      {"umlaut in UTF-8", "M\x81ller", true, "M\xc3\xbcller"},
      {"umlaut as byte", "M\x81ller", false, "M\x81ller"},
      {"bell and backspace stay", "a\a\b", true, "a\a\b"},
      {"line end as CR LF", "a\nb", true, "a\r\nb"},
      {"escape from a name", "X\x1b[2J", true, "X\xe2\x86\x90[2J"},
      {"escape without UTF-8", "X\x1b[2J", false, "X?[2J"},
      {"carriage return", "a\rb", true,
       "a\xe2\x99\xaa"
       "b"},
      {"delete", "a\x7f", true, "a\xe2\x8c\x82"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(EncodeForScreen(c.text, c.utf8 ? ScreenEncoding::kUtf8 : ScreenEncoding::kCp437,
                              /*crlf=*/true),
              c.shown)
        << c.name;
  }
}

}  // namespace
}  // namespace wibo
