// Texts broken into screen lines: never wider than a line (a German letter counted as the two
// letters an ASCII screen spells it with), broken at blanks only, nothing lost or reordered.
#include "base/wrapped_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"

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

}  // namespace
}  // namespace wibo
