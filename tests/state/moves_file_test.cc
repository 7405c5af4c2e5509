// The reading of a moves file: encodings, line ends, comments, the forms of a line.
#include "state/moves_file.h"

#include <gtest/gtest.h>

#include "base/cp437.h"

namespace wibo::testing {
namespace {

using namespace std::string_literals;

TEST(MovesFileTest, ReadsUtf8AndCp437WithEitherLineEnd) {
  // The same contents twice: first in UTF-8 with CR LF and no line end after the last line, then
  // in CP437 with bare line feeds. Both must give the same result, so names are compared in CP437
  // either way. The literals are split after the umlaut because a hex escape would take the
  // following "c" as one more digit.
  for (const std::string& bytes :
       {std::string(
            "# Kommentar\r\n\r\nZAT:  15.6.2025 \r\nN\xC3\xA4"
            "chstes Turnier: Sommer\r\n"
            "M\xC3\xBCller: 63>70 150>155\r\n3.: NMR\r\n   \r\nNeu: Eva M\xC3\xA4hr: 6 5 4 3 2 1"),
        std::string("# Kommentar\n\nZAT:  15.6.2025 \nN\x84"
                    "chstes Turnier: Sommer\n"
                    "M\x81ller: 63>70 150>155\n3.: NMR\n   \nNeu: Eva M\x84hr: 6 5 4 3 2 1\n")}) {
    const MovesFile file = ParseMovesFile(bytes);
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(file.errors.empty()) << file.errors.front().message;
    EXPECT_EQ(file.deadline, "15.6.2025");
    EXPECT_EQ(file.nextTournamentName, "Sommer");
    ASSERT_EQ(file.moves.size(), 2u);
    EXPECT_EQ(file.moves[0].name, Cp437("Müller"));
    EXPECT_EQ(file.moves[0].line, 5);
    EXPECT_EQ(file.moves[0].swaps, (std::vector<std::pair<int, int>>{{63, 70}, {150, 155}}));
    // A number with a full stop as the key stands for a position, not for a name.
    EXPECT_EQ(file.moves[1].position, 3);
    EXPECT_EQ(file.moves[1].kind, MoveLine::Kind::kNmr);
    ASSERT_EQ(file.newcomers.size(), 1u);
    EXPECT_EQ(file.newcomers[0].name, Cp437("Eva Mähr"));
    EXPECT_EQ(file.newcomers[0].line, 8);
  }
}

TEST(MovesFileTest, TheFormsOfAMove) {
  struct Case {
    const char* line;
    MoveLine::Kind kind;
    std::vector<int> values;
  };
  // A dash is a move with no swaps, unlike "?", which leaves the move open. Three values are still
  // read as a set, and a number that is too large becomes kValueOutOfReach instead of an
  // unreadable line.
  const Case cases[] = {
      {"A: ?", MoveLine::Kind::kOpen, {}},
      {"A:-", MoveLine::Kind::kSwaps, {}},
      {"A: 300 250 120 80 40 10", MoveLine::Kind::kSet, {300, 250, 120, 80, 40, 10}},
      {"A: 1 2 3", MoveLine::Kind::kSet, {1, 2, 3}},
      {"A: 0 99999999", MoveLine::Kind::kSet, {0, kValueOutOfReach}},
  };
  for (const Case& c : cases) {
    const MovesFile file = ParseMovesFile(c.line);
    // An ASSERT, since the lines below index the first move.
    ASSERT_EQ(file.moves.size(), 1u) << c.line;
    EXPECT_EQ(file.moves[0].kind, c.kind) << c.line;
    EXPECT_EQ(file.moves[0].values, c.values) << c.line;
  }
  // Both keys of the next tournament's name without the umlaut.
  EXPECT_EQ(ParseMovesFile("Naechste Turnier: X").nextTournamentName, "X");
  EXPECT_EQ(ParseMovesFile("Naechstes Turnier: X").nextTournamentName, "X");
}

TEST(MovesFileTest, LinesThatCannotBeReadAreNamed) {
  const MovesFile file =
      ParseMovesFile("A: 63>\nB: 1 2 x\nC:\n: -\nD: -\nZAT: a\nZAT: b\nE: \0 -\n"s);
  // Messages are in CP437, so they are converted before they are compared with the UTF-8 literals
  // here.
  std::vector<std::pair<int, std::string>> errors;
  for (const MovesFileError& error : file.errors) {
    errors.emplace_back(error.line, Cp437ToUtf8(error.message));
  }
  const std::string unreadable =
      "\" ist nicht lesbar (erwartet: ?, NMR, -, Wechsel wie 63>70 oder sechs Werte).";
  EXPECT_EQ(errors, (std::vector<std::pair<int, std::string>>{
                        {1, "Der Zug \"63>" + unreadable},
                        {2, "Der Zug \"1 2 x" + unreadable},
                        {3, "Hinter dem \":\" fehlt der Zug (\"?\" durch den Zug ersetzen)."},
                        {4, "Vor dem \":\" steht kein Spieler."},
                        {7, "Der ZAT steht schon weiter oben."},
                        {8, "Die Zeile enthält ein Nullbyte: das ist keine Textdatei."},
                    }));
  // Only "D: -" gives a move. A faulty line adds an error but no move, and reading goes on with
  // the next line.
  EXPECT_EQ(file.moves.size(), 1u);
}

TEST(MovesFileTest, ATemplateGivesByPositionANameThatWouldNotComeBack) {
  EXPECT_EQ(MoveLineKeyFor("  Anna Falk "), "Anna Falk");
  EXPECT_EQ(MoveLineKeyFor(Cp437("Jörg")), Cp437("Jörg"));
  // None of these would be read back as the name: a colon ends the key early, "#" starts a
  // comment, "3." is a position, ZAT and Neu are keys of their own, and blanks leave nothing.
  for (const char* name : {"Dr: Who", "#eins", "3.", "ZAT: x", "Neu: Karl", "   "}) {
    EXPECT_EQ(MoveLineKeyFor(name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace wibo::testing
