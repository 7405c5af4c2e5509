// UTF-8 decoded strictly and encoded, and UTF-8 text turned into CP437.
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"

namespace wibo {
namespace {

// Each case: the text and what DecodeUtf8 gives from its start, with the bytes it advances.
TEST(Utf8Test, DecodesStrictly) {
  static const struct {
    const char* name;
    std::string text;
    // E2 82 AC carries the bits 2h, 02h and 2Ch, which join to 20ACh, the euro sign. C0 9B would
    // join to 1Bh in the same way, giving ESC a second spelling, so overlong forms count as
    // invalid.
    char32_t codePoint;
    // An invalid sequence advances by one byte only, so the A after E2 82 is not swallowed. An
    // incomplete one leaves the position at its lead byte.
    std::size_t advance;
  } kCases[] = {
      {"ASCII", "A", U'A', 1},
      {"two bytes", "\xc3\xbc", U'ü', 2},
      {"three bytes", "\xe2\x82\xac", U'€', 3},
      {"four bytes", "\xf0\x9f\x98\x80", 0x1F600, 4},
      {"highest code point", "\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
      {"overlong ESC from C0", "\xc0\x9b", kInvalidUtf8, 1},
      {"overlong C1 lead", "\xc1\xbf", kInvalidUtf8, 1},
      {"overlong three bytes", "\xe0\x80\x9b", kInvalidUtf8, 1},
      {"overlong four bytes", "\xf0\x80\x80\x9b", kInvalidUtf8, 1},
      {"surrogate", "\xed\xa0\x80", kInvalidUtf8, 1},
      {"above U+10FFFF", "\xf4\x90\x80\x80", kInvalidUtf8, 1},
      {"lead F5", "\xf5\x80\x80\x80", kInvalidUtf8, 1},
      {"stray continuation", "\x80", kInvalidUtf8, 1},
      {"broken off by ASCII",
       "\xe2\x82"
       "A",
       kInvalidUtf8, 1},
      {"ends inside a character", "\xe2\x82", kIncompleteUtf8, 0},
  };
  for (const auto& c : kCases) {
    std::size_t position = 0;
    EXPECT_EQ(DecodeUtf8(c.text, position), c.codePoint) << c.name;
    EXPECT_EQ(position, c.advance) << c.name;
  }
}

TEST(Utf8Test, EncodesEveryLength) {
  for (char32_t cp : {U'A', U'ü', U'€', char32_t{0x1F600}}) {
    std::string text;
    AppendUtf8(text, cp);
    std::size_t position = 0;
    EXPECT_EQ(DecodeUtf8(text, position), cp);
    // Nothing may be left over: the decoder must take exactly the bytes AppendUtf8 wrote.
    EXPECT_EQ(position, text.size());
  }
}

TEST(Utf8ToCp437Test, InvalidBytesAndMissingCharactersBecomeQuestionMarks) {
  static const struct {
    const char* name;
    std::string utf8;
    // C0 and 9B are refused one by one, hence two question marks; the cut-off C3 gives one. The ß
    // literal is split because the hex escape would otherwise take in the e.
    std::string cp437;
  } kCases[] = {
      {"German letters", "Müller Straße",
       "M\x81ller Stra\xe1"
       "e"},
      {"character CP437 lacks", "\xe2\x82\xac", "?"},
      {"overlong ESC", "a\xc0\x9b", "a??"},
      {"cut at the end", "a\xc3", "a?"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.name;
}

}  // namespace
}  // namespace wibo
