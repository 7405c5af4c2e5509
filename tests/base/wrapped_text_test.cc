// Texts broken into screen lines: never wider than a line (a German letter counted as the two
// letters an ASCII screen spells it with), broken at blanks only, nothing lost or reordered.
#include "base/wrapped_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "support/cp437_of.h"

namespace wibo {
namespace {

// The lines joined again, each without its leading blank.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line.substr(1);
  return text;
}

TEST(WrappedTextTest, LinesFitTheScreenAndBreakAtBlanksOnly) {
  const std::string words = Cp437(
      "Der vorige Stand ist der vor der Auswertung von Turnier 6 \"Frühjahrspokal der "
      "Gemeinschaft der Spielleiter\" mit größeren Schlägen äußerst übermäßig");
  const std::vector<std::string> lines = WrapText(" " + words);
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line[0], ' ');
    EXPECT_NE(line[1], ' ');
    EXPECT_LE(ShownWidth(line), kTextColumns) << line;
  }
  EXPECT_EQ(Joined(lines), words);
  // The first line is as full as whole words allow.
  const std::string nextWord = lines[1].substr(1, lines[1].find(' ', 1) - 1);
  EXPECT_GT(ShownWidth(lines[0]) + 1 + ShownWidth(nextWord), kTextColumns);

  EXPECT_EQ(WrapText(" Die Partie \"Liga  2024\" gibt es hier nicht."),
            std::vector<std::string>{" Die Partie \"Liga  2024\" gibt es hier nicht."});
  // 78 columns as typed, but 79 on an ASCII screen: the letter ü goes on.
  const std::string almost(76, 'x');
  EXPECT_EQ(WrapText(" " + almost + " a").size(), 1u);
  EXPECT_EQ(WrapText(" " + almost + Cp437(" ü")).size(), 2u);
}

TEST(WrappedTextTest, WordsWithBlanksStayWholeAndAnOverlongWordIsCut) {
  std::vector<std::string> names = {"werden:"};
  for (int i = 0; i < 8; ++i) names.push_back("Liga 2024.SPI,");
  const std::vector<std::string> lines = WrapWords(names);
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), kTextColumns);
    EXPECT_EQ(line.back(), ',') << "a name broken: " << line;
  }
  EXPECT_EQ(Joined(lines),
            "werden: Liga 2024.SPI, Liga 2024.SPI, Liga 2024.SPI, Liga 2024.SPI, "
            "Liga 2024.SPI, Liga 2024.SPI, Liga 2024.SPI, Liga 2024.SPI,");
  const std::vector<std::string> cut = WrapWords({std::string(200, 'y')});
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[0], " " + std::string(kTextColumns - 1, 'y'));
  EXPECT_EQ(Joined(cut).size(), 200u + 2);  // the joins add a blank between the pieces
}

TEST(WrappedTextTest, AMessageKeepsHowEachOfItsLinesStartsAndIndentsWhereItGoesOn) {
  const std::string fatal =
      "Fataler Fehler: Die Datei \"Beispiel.SPI\" kann nicht gelesen werden: Too many levels "
      "of symbolic links";
  const std::string error = Cp437(
      " Zeile 3 (Anna Falk): Einen Spieler \"Anna Fal\" gibt es in dieser Partie nicht. Am "
      "ähnlichsten: \"Anna Falk\", \"Bernd Kühn\", \"Carla  Ott\".");
  const std::vector<std::string> lines = WrapMessage(fatal + "\n\n" + error, "   ");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(lines[0].starts_with("Fataler Fehler: ")) << "no blank put before it";
  EXPECT_TRUE(lines[1].starts_with("   ") && lines[1][3] != ' ') << lines[1];
  EXPECT_EQ(lines[2], "") << "an empty line stays";
  EXPECT_TRUE(lines[3].starts_with(" Zeile 3 ")) << lines[3];
  EXPECT_TRUE(lines[4].starts_with("   ") && lines[4][3] != ' ') << lines[4];
  for (const std::string& line : lines) EXPECT_LE(ShownWidth(line), kTextColumns) << line;
  const auto joined = [&](std::size_t first, std::size_t last) {
    std::string text = lines[first];
    for (std::size_t i = first + 1; i <= last; ++i) text += " " + lines[i].substr(3);
    return text;
  };
  EXPECT_EQ(joined(0, 1), fatal);
  EXPECT_EQ(joined(3, 4), error) << "two blanks in a row kept where the line does not break";

  // A line that fits stays as it is, and an overlong word is cut to fit after the indent.
  EXPECT_EQ(WrapMessage("  Kurz  und gut."), std::vector<std::string>{"  Kurz  und gut."});
  const std::vector<std::string> cut = WrapMessage(" " + std::string(100, 'z'), "    ");
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0], " " + std::string(kTextColumns - 1, 'z'));
  EXPECT_EQ(cut[1], "    " + std::string(100 - (kTextColumns - 1), 'z'));
}

}  // namespace
}  // namespace wibo
