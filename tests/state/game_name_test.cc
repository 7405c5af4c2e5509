// Game names: the refused ones and the file base name.
#include "state/game_name.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

// Device names are refused in any case and with any extension, also with a blank before the dot,
// but only with the digits 1 to 9: COM1 is refused, COM0 and COM10 are allowed.
TEST(GameNameTest, RefusesNamesThatReachOutOfTheFolderOrNameNoFile) {
  static const struct {
    const char* name;
    bool allowed;
  } kCases[] = {
      {"Beispiel", true},   {"Sommerliga 2026", true},
      {"a.b", true},        {"x-", true},
      {"CONSOLE", true},  // a device name only as the whole stem
      {"COM10", true},      {"COM0", true},
      {"LPT", true},        {"NULL", true},
      {"", false},          {".x", false},
      {"..", false},        {"../x", false},
      {"-x", false},        {"/tmp/x", false},
      {"a/b", false},       {"a\\b", false},
      {"C:x", false},       {"a<b", false},
      {"a>b", false},       {"a\"b", false},
      {"a|b", false},       {"a?b", false},
      {"a*b", false},       {"a\tb", false},
      {"a\x1b[2Jb", false}, {"a\x7f", false},
      {"CON", false},       {"con", false},
      {"Prn", false},       {"AUX", false},
      {"nul", false},       {"COM1", false},
      {"com9", false},      {"LPT1", false},
      {"lpt9", false},      {"NUL.txt", false},
      {"con.SPI", false},   {"CON .x", false},
      {"AUX.", false},      {"LPT1.Liga", false},  // the files are named LPT1.Lig.*
      {"NULlinger", true},                         // named NULlinge.*
      {"Liga/2026", false},  // past the eighth character, but still a separator
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(IsAllowedGameName(c.name), c.allowed) << "\"" << c.name << "\"";
  }
  // The length is given because a plain literal would end at the null byte and test the allowed
  // name "a" instead.
  EXPECT_FALSE(IsAllowedGameName(std::string("a\0b", 3)));
  EXPECT_TRUE(IsAllowedGameName(Cp437("Müller")));
}

// Characters are counted in CP437, where each is one byte. "Müllerhausen" therefore keeps eight
// letters, "Müllerha"; in UTF-8 the ü takes two bytes, and a cut after eight bytes would leave
// only "Müllerh".
TEST(GameNameTest, TheFileBaseNameIsTheFirstEightCharacters) {
  EXPECT_EQ(FileBaseName("Sommerliga2026"), "Sommerli");
  EXPECT_EQ(FileBaseName("Liga"), "Liga");
  EXPECT_EQ(FileBaseName(Cp437("Müllerhausen")), Cp437("Müllerha"));
}

}  // namespace
}  // namespace wibo::testing
