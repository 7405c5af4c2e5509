// File names spelled in the locale's encoding, and read back from every spelling.
#include "state/file_name_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace wibo::testing {
namespace {

TEST(FileNameEncodingTest, NamesGoToTheSystemInTheLocalesEncoding) {
  static const struct {
    const char* cp437;
    TextEncoding encoding;
    const char* system;
  } kCases[] = {
      {"M\x81ller.SPI", TextEncoding::kUtf8, "M\xC3\xBCller.SPI"},
      {"M\x81ller.SPI", TextEncoding::kLatin1, "M\xFCller.SPI"},
      {"Gro\xE1.SPI", TextEncoding::kLatin9, "Gro\xDF.SPI"},
      {"M\x81ller.SPI", TextEncoding::kAscii, "M\x81ller.SPI"},
      {"M\x81ller.SPI", TextEncoding::kCp437, "M\x81ller.SPI"},
      {"Liga.TUR", TextEncoding::kLatin1, "Liga.TUR"},
      // ½ is Latin-1 but not Latin-9; a name the encoding cannot spell keeps its CP437 bytes.
      {"\xAB\x81.SPI", TextEncoding::kLatin1, "\xBD\xFC.SPI"},
      {"\xAB\x81.SPI", TextEncoding::kLatin9, "\xAB\x81.SPI"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(SystemFileName(c.cp437, c.encoding).bytes(), c.system) << c.system;
  }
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
    EXPECT_EQ(ProgramFileName(SystemText(c.system)), c.program) << c.system;
  }
}

TEST(FileNameEncodingTest, ANameIsReadInUtf8InTheLocalesLatinAndInCp437) {
  using Readings = std::vector<std::pair<std::string, TextEncoding>>;
  static const struct {
    const char* system;
    TextEncoding locale;
    Readings readings;
  } kCases[] = {
      {"Liga.TUR", TextEncoding::kLatin1, {{"Liga.TUR", TextEncoding::kLatin1}}},
      {"M\xC3\xBCller.SPI", TextEncoding::kLatin1, {{"M\x81ller.SPI", TextEncoding::kUtf8}}},
      {"M\xFCller.SPI",
       TextEncoding::kLatin1,
       {{"M\x81ller.SPI", TextEncoding::kLatin1}, {"M\xFCller.SPI", TextEncoding::kCp437}}},
      {"M\xFCller.SPI", TextEncoding::kUtf8, {{"M\xFCller.SPI", TextEncoding::kCp437}}},
      // 81h is a C1 control in Latin-1: only CP437 has a letter there.
      {"M\x81ller.SPI", TextEncoding::kLatin9, {{"M\x81ller.SPI", TextEncoding::kCp437}}},
      // BDh is ½ in Latin-1 but œ in Latin-9, which CP437 lacks.
      {"\xBD.SPI",
       TextEncoding::kLatin1,
       {{"\xAB.SPI", TextEncoding::kLatin1}, {"\xBD.SPI", TextEncoding::kCp437}}},
      {"\xBD.SPI", TextEncoding::kLatin9, {{"\xBD.SPI", TextEncoding::kCp437}}},
  };
  for (const auto& c : kCases) {
    Readings readings;
    for (const FileNameReading& reading : ReadFileName(SystemText(c.system), c.locale)) {
      readings.emplace_back(reading.cp437Name, reading.encoding);
    }
    EXPECT_EQ(readings, c.readings) << c.system;
  }
}

}  // namespace
}  // namespace wibo::testing
