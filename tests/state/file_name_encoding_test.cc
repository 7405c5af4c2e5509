#include "state/file_name_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace wibo::testing {
namespace {

TEST(FileNameEncodingTest, NamesGoToTheSystemInTheLocalesEncoding) {
  EXPECT_EQ(SystemFileName("M\x81ller.SPI", /*localeIsUtf8=*/true), "M\xC3\xBCller.SPI");
  EXPECT_EQ(SystemFileName("M\x81ller.SPI", /*localeIsUtf8=*/false), "M\x81ller.SPI");
  EXPECT_EQ(SystemFileName("Liga.TUR", true), "Liga.TUR");
}

TEST(FileNameEncodingTest, BothSpellingsOfANameComeBackAsOne) {
  static const struct {
    const char* system;
    const char* program;
  } kCases[] = {
      {"Liga.TUR", "Liga.TUR"},
      {"M\xC3\xBCller.SPI", "M\x81ller.SPI"},    // UTF-8
      {"M\x81ller.SPI", "M\x81ller.SPI"},        // CP437 of an older copy
      {"Gro\xC3\x9F.SPI", "Gro\xE1.SPI"},        // ß
      {"\xC3\xA4\x81.SPI", "\xC3\xA4\x81.SPI"},  // broken UTF-8: every byte as it stands
      {"\xC1\xBC.SPI", "\xC1\xBC.SPI"},          // overlong form of "<"
      {"\xC5\x81odz.SPI", "\xC5\x81odz.SPI"},    // a letter that CP437 lacks
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ProgramFileName(c.system), c.program) << c.system;
  }
}

}  // namespace
}  // namespace wibo::testing
