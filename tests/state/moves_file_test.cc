// The reading of a moves file: encodings, line ends, comments, the forms of a line.
#include "state/moves_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/cp437.h"
#include "support/cp437_of.h"

namespace wibo::testing {
namespace {

using namespace std::string_literals;

// The same file in every encoding and with every line end a moves file may have.
TEST(MovesFileTest, ReadsEveryEncodingAndLineEndAlike) {
  // "Jürgen Maaß", "Nächstes Turnier", "Eva Mähr", "Çelik" as each encoding spells them.
  struct Spelling {
    const char* encoding;
    std::string u, sz, a, c;
  };
  const Spelling spellings[] = {
      {"UTF-8", "\xC3\xBC", "\xC3\x9F", "\xC3\xA4", "\xC3\x87"},
      {"UTF-8, decomposed", "u\xCC\x88", "\xC3\x9F", "a\xCC\x88", "C\xCC\xA7"},
      {"CP437", "\x81", "\xE1", "\x84", "\x80"},
      {"Windows-1252", "\xFC", "\xDF", "\xE4", "\xC7"},
  };
  for (const Spelling& s : spellings) {
    for (const char* bom : {"", "\xEF\xBB\xBF"}) {
      // A byte-order mark only ever starts UTF-8.
      if (*bom != '\0' && std::string(s.encoding).find("UTF-8") == std::string::npos) continue;
      for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(std::string(s.encoding) + (*bom ? " with BOM" : "") +
                     (end[0] == '\r' ? end[1] ? ", CR LF" : ", CR" : ", LF"));
        const std::string bytes = std::string(bom) + "# Kommentar" + end + end +
                                  "ZAT:  15.6.2025 " + end + "N" + s.a + "chstes Turnier: Sommer" +
                                  end + "J" + s.u + "rgen Maa" + s.sz + ": 63>70 150>155" + end +
                                  "3.: NMR" + end + "   " + end + "Neu: Eva M" + s.a + "hr " + s.c +
                                  "elik: 6 5 4 3 2 1";
        const MovesFile file = ParseMovesFile(bytes);
        ASSERT_TRUE(file.errors.empty()) << Cp437ToUtf8(file.errors.front().message).bytes();
        EXPECT_EQ(file.deadline, "15.6.2025");
        EXPECT_EQ(file.nextTournamentName, "Sommer");
        ASSERT_EQ(file.moves.size(), 2u);
        EXPECT_EQ(file.moves[0].name, Cp437("Jürgen Maaß"));
        EXPECT_EQ(file.moves[0].line, 5);
        EXPECT_EQ(file.moves[0].swaps, (std::vector<std::pair<int, int>>{{63, 70}, {150, 155}}));
        EXPECT_EQ(file.moves[1].position, 3);
        EXPECT_EQ(file.moves[1].kind, MoveLine::Kind::kNmr);
        ASSERT_EQ(file.newcomers.size(), 1u);
        EXPECT_EQ(file.newcomers[0].name, Cp437("Eva Mähr Çelik"));
        EXPECT_EQ(file.newcomers[0].line, 8);
      }
    }
  }
}

// A byte that is a letter in both CP437 and Latin-1 is read as CP437, the files' own encoding;
// a file whose bytes fit neither is refused with the encodings it may have.
TEST(MovesFileTest, AFileOfNoKnownEncodingIsRefused) {
  EXPECT_EQ(ParseMovesFile("Neu: Stra\xE1"
                           "e: 1 2 3 4 5 6")
                .newcomers.at(0)
                .name,
            Cp437("Straße"));
  EXPECT_EQ(ParseMovesFile("Neu: \xE4\xF6\xFC\xDF: 1 2 3 4 5 6").newcomers.at(0).name,
            Cp437("äöüß"));
  const std::string encodings =
      " passt zu keiner Kodierung einer Zugdatei (UTF-8, CP437, "
      "Windows-1252/ISO-8859-1): die Datei als UTF-8 speichern und "
      "Sonderzeichen prüfen.";
  struct Case {
    std::string bytes;
    int line;
    std::string byte;
  };
  const Case cases[] = {
      {"A: -\r\nB\x84: -\nC\xF6: -\n", 3, "F6h"},     // CP437 ä beside Latin-1 ö
      {"A: -\rB\xF6: -\rC\x84: -\r", 3, "84h"},       // and the other way round
      {"A: -\nZAT: 1. Mai \xB0 12 Uhr\n", 2, "B0h"},  // a sign, no letter, in either
      {"\xEF\xBB\xBF"
       "A: \xFC\n",
       1, "BBh"},  // a byte-order mark before Latin-1
  };
  for (const Case& c : cases) {
    const MovesFile file = ParseMovesFile(c.bytes);
    ASSERT_EQ(file.errors.size(), 1u) << c.bytes;
    EXPECT_EQ(file.errors[0].line, c.line) << c.bytes;
    EXPECT_EQ(Cp437ToUtf8(file.errors[0].message).bytes(), "Das Byte " + c.byte + encodings)
        << c.bytes;
    EXPECT_TRUE(file.moves.empty());
  }
}

// Text from the file is held to what the dialogue takes when it is typed: a control character,
// a character that CP437 lacks or a text longer than its field refuses the line; a tab only
// separates the words of a move.
TEST(MovesFileTest, TextTheDialogueWouldNotTakeRefusesItsLine) {
  const std::string lacking =
      ", das es in CP437 nicht gibt (dafür etwa einen Buchstaben ohne Akzent schreiben).";
  struct Case {
    std::string line;
    std::string error;  // empty: the line is read
  };
  const Case cases[] = {
      {"Neu: Ida\tNeumann: 1 2 3 4 5 6",
       "Der Name des neuen Spielers enthält ein Steuerzeichen (Code 9, ein Tabulator) an "
       "Stelle 9 der Zeile."},
      {"Neu: Ida\x1bNeumann: 1 2 3 4 5 6",
       "Der Name des neuen Spielers enthält ein Steuerzeichen (Code 27) an Stelle 9 der Zeile."},
      {"Neu: \xC5\x81ukasz: 1 2 3 4 5 6",
       "Der Name des neuen Spielers enthält das Zeichen U+0141 an Stelle 6 der Zeile" + lacking},
      {"Neu: Ida: 1 2\x7f 3 4 5 6",
       "Die Schlägerwerte enthalten ein Steuerzeichen (Code 127) an Stelle 14 der Zeile."},
      {"Anna\tFalk: -",
       "Der Name vor dem \":\" enthält ein Steuerzeichen (Code 9, ein "
       "Tabulator) an Stelle 5 der Zeile."},
      {"ZAT: Freitag\x1b[2J",
       "Der ZAT enthält ein Steuerzeichen (Code 27) an Stelle 13 der Zeile."},
      {"ZAT: \xC2\x85", "Der ZAT enthält ein Steuerzeichen (Code 133) an Stelle 6 der Zeile."},
      {"N\xC3\xA4"
       "chstes Turnier: Herbst\x01",
       "Der Name des nächsten Turniers enthält ein Steuerzeichen (Code 1) an Stelle 25 der Zeile."},
      {"N\xC3\xA4"
       "chstes Turnier: \xE2\x82\xAC-Cup",
       "Der Name des nächsten Turniers enthält das Zeichen U+20AC an Stelle 19 der Zeile" +
           lacking},
      {"ZAT: " + std::string(250, 'x'), ""},
      {"ZAT: " + std::string(251, 'x'), "Der ZAT ist länger als 250 Zeichen (hier 251)."},
      {"Nächstes Turnier: " + std::string(255, 'x'), ""},
      {"Nächstes Turnier: " + std::string(300, 'x'),
       "Der Name des nächsten Turniers ist länger als 255 Zeichen (hier 300)."},
      {"# Kommentar mit \x1b und \xC5\x81", ""},
      {"\tAnna Falk:\t63>70\t150>155 ", ""},
  };
  for (const Case& c : cases) {
    const MovesFile file = ParseMovesFile(c.line);
    std::vector<std::string> errors;
    for (const MovesFileError& error : file.errors)
      errors.push_back(Cp437ToUtf8(error.message).bytes());
    for (const MoveLine& move : file.moves) {
      if (move.error) errors.push_back(Cp437ToUtf8(*move.error).bytes());
    }
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << c.line << ": " << errors.front();
    } else {
      EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.line;
      EXPECT_TRUE(file.newcomers.empty() && !file.deadline && !file.nextTournamentName) << c.line;
    }
  }
  // A control character in a move refuses the move, and the line still names its player.
  const MovesFile file = ParseMovesFile("Anna Falk: 63>70\x1b[0m");
  ASSERT_EQ(file.moves.size(), 1u);
  EXPECT_EQ(file.moves[0].name, "Anna Falk");
  EXPECT_EQ(file.moves[0].error,
            Cp437("Der Zug enthält ein Steuerzeichen (Code 27) an Stelle 17 der Zeile."));
}

TEST(MovesFileTest, ANewcomerMayBringAnAddressAtTheEndOfHisName) {
  static const struct {
    const char* line;
    const char* name;
    const char* address;
  } kCases[] = {
      {"Neu: Anna Falk <anna@example.org>: 1 2 3 4 5 6", "Anna Falk", "anna@example.org"},
      {"Neu:   Anna Falk   <anna@example.org>  : 1 2 3 4 5 6", "Anna Falk", "anna@example.org"},
      {"Neu: Jürgen <jürgen@müller.example>: 1 2 3 4 5 6", "Jürgen", "jürgen@müller.example"},
      // Without an "@" the "<...>" is part of the name, as it always was.
      {"Neu: Anna <Gast>: 1 2 3 4 5 6", "Anna <Gast>", ""},
      {"Neu: Anna <a@b> Falk: 1 2 3 4 5 6", "Anna <a@b> Falk", ""},
      {"Neu: Anna <a@b>>: 1 2 3 4 5 6", "Anna <a@b>>", ""},
      // Not counted toward the 25 characters of the name.
      {"Neu: Abcdefghijklmnopqrstuvwxy <abcdefghij@example.org>: 1 2 3 4 5 6",
       "Abcdefghijklmnopqrstuvwxy", "abcdefghij@example.org"},
      {"Neu: <anna@example.org>: 1 2 3 4 5 6", "", "anna@example.org"},
  };
  for (const auto& c : kCases) {
    const MovesFile file = ParseMovesFile(c.line);
    ASSERT_EQ(file.newcomers.size(), 1u) << c.line;
    EXPECT_EQ(file.newcomers[0].name, Cp437(c.name)) << c.line;
    EXPECT_EQ(file.newcomers[0].address, c.address) << c.line;
    EXPECT_EQ(file.newcomers[0].values.size(), 6u) << c.line;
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
  std::vector<std::pair<int, std::string>> errors;
  for (const MovesFileError& error : file.errors) {
    errors.emplace_back(error.line, Cp437ToUtf8(error.message).bytes());
  }
  for (const MoveLine& move : file.moves) {
    if (move.error) errors.emplace_back(move.line, Cp437ToUtf8(*move.error).bytes());
  }
  std::sort(errors.begin(), errors.end());
  const std::string forms =
      " nicht lesbar (erwartet: ?, NMR, -, Wechsel wie 63>70 oder sechs Werte).";
  EXPECT_EQ(errors, (std::vector<std::pair<int, std::string>>{
                        {1, "Der Zug \"63>\" ist" + forms},
                        {2, "Im Zug \"1 2 x\" ist \"x\"" + forms},
                        {3, "Hinter dem \":\" fehlt der Zug (\"?\" durch den Zug ersetzen)."},
                        {4, "Vor dem \":\" steht kein Spieler."},
                        {7, "Der ZAT steht schon weiter oben."},
                        {8, "Die Zeile enthält ein Nullbyte: das ist keine Textdatei."},
                    }));
  // The lines whose key names a player are kept, with the fault of their move.
  EXPECT_EQ(file.moves.size(), 4u);
}

TEST(MovesFileTest, ATemplateGivesByPositionANameThatWouldNotComeBack) {
  EXPECT_EQ(MoveLineKeyFor("  Anna Falk "), "Anna Falk");
  EXPECT_EQ(MoveLineKeyFor(Cp437("Jörg")), Cp437("Jörg"));
  for (const char* name : {"Dr: Who", "#eins", "3.", "ZAT: x", "Neu: Karl", "Turnier", "   "}) {
    EXPECT_EQ(MoveLineKeyFor(name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace wibo::testing
