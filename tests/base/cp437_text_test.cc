// UTF-8 literals turned into CP437 when compiling, against the run-time conversion.
#include "base/cp437_text.h"

#include <gtest/gtest.h>

#include <string>

namespace wibo {
namespace {

// Every character of CP437's upper half, in the order of its bytes 80h..FFh.
#define WIBO_CP437_HIGH_HALF                                                                         \
  "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"                                \
  "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"                \
  "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" \
  "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"

TEST(Cp437TextTest, ALiteralGivesTheBytesOfTheRunTimeConversion) {
  constexpr Cp437Literal kHigh = WIBO_CP437_HIGH_HALF ""_cp437;
  std::string expected;
  for (int byte = 0x80; byte <= 0xFF; ++byte) expected += static_cast<char>(byte);
  EXPECT_EQ(kHigh.bytes(), expected);
  EXPECT_EQ(kHigh.bytes(), Utf8ToCp437(WIBO_CP437_HIGH_HALF));

  constexpr Cp437Literal kText = " Einstellungen: \"Return\" behält den Wert"_cp437;
  EXPECT_EQ(kText.bytes(), Utf8ToCp437(" Einstellungen: \"Return\" behält den Wert"));
  static_assert(kText.bytes().size() == 40);
  EXPECT_EQ(std::string(kText.c_str()), std::string(kText.bytes()));  // ended by a NUL
  static_assert(""_cp437.bytes().empty());
}

TEST(Cp437TextTest, ALiteralJoinsTheBytesItIsAddedTo) {
  const std::string name = "M\x81ller";  // CP437 bytes, as read from a file
  EXPECT_EQ("Spieler "_cp437 + name, "Spieler M\x81ller");
  EXPECT_EQ(name + " gelöscht"_cp437, "M\x81ller gel\x94scht");
  EXPECT_EQ("Schläger"_cp437 + ':', "Schl\x84ger:");
  EXPECT_EQ('"' + "Bahn"_cp437, "\"Bahn");
  EXPECT_EQ("Ä"_cp437 + "ß"_cp437, "\x8E\xE1");
  std::string line = " ";
  line += "Würfel"_cp437;
  EXPECT_EQ(line, " W\x81rfel");
}

}  // namespace
}  // namespace wibo
