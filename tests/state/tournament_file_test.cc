// The tournament file: read and written back byte for byte, hand-edited lines, refusals by line.
#include "state/tournament_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/run_end.h"
#include "state/transaction.h"
#include "support/cp437_of.h"
#include "support/file_text.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

std::vector<std::string> FixtureLines() {
  return {
      "Jürgen Großmann",
      "7 -tes Turnier:",
      "Preis von Überlingen",
      "150 + 1W2 (Bahn Nr. 1)",
      "0 + 1W3 (Bahn Nr. 2)",
      "200 + 1W4 (Bahn Nr. 3)",
      "354 + 1W5 (Bahn Nr. 4)",
      "353 + 1W6 (Bahn Nr. 5)",
      "-1 + 2W2 (Bahn Nr. 6)",
      "175 + 2W3 (Bahn Nr. 7)",
      "351 + 2W4 (Bahn Nr. 8)",
      "160 + 3W2 (Bahn Nr. 9)",
      "350 + 3W3 (Bahn Nr.10)",
      "2 NMRs werden in Sparzüge umgewandelt",
      "0 Wechsel können maximal angespart werden",
      "-1 Wechsel werden jedem Spieler pro Zug automatisch zugeteilt",
      "J (J/N) Sollen Erwartungswerte in der Auswertung angezeigt werden?",
      "N (J/N) Sollen Schlägerwerte   in der Auswertung angezeigt werden?",
      "J (J/N) Soll ein Vorschlag für Einfachwechsel angeboten werden?",
      "N (J/N) Soll das Programm automatisch Einfachwechsel für alle Spieler durchführen?",
  };
}

// The name given here is the one that the error messages and fileName() must repeat.
TournamentValues Parse(const std::string& contents) {
  return ParseTournamentFile(contents, "SPIEL.TUR");
}

TEST(TournamentFileTest, ReadsEveryFieldAndWritesTheFileBackByteForByte) {
  const std::string fixture = FileText(FixtureLines());
  GameState state;
  // The base name decides where the save further down writes: SPIEL becomes "SPIEL.TUR".
  state.fileBaseName = "SPIEL";
  ApplyTournamentValues(Parse(fixture), state);
  EXPECT_EQ(state.masterName, Cp437("Jürgen Großmann"));
  EXPECT_EQ(state.tournamentNo, 7);
  EXPECT_EQ(state.tournamentName, Cp437("Preis von Überlingen"));
  // Holes are numbered from 1 in HoleBases but the array starts at 0, hence hole - 1.
  const HoleBases expectedBases = [] {
    HoleBases bases;
    const int values[] = {150, 0, 200, 354, 353, -1, 175, 351, 160, 350};
    for (int hole = 1; hole <= kHoleCount; ++hole) bases[hole] = values[hole - 1];
    return bases;
  }();
  EXPECT_EQ(state.holeBases, expectedBases);
  EXPECT_EQ(state.holeLengths, expectedBases) << "the lengths start at the bases";
  EXPECT_EQ(state.settings.nmrSavingMoves, 2);
  EXPECT_EQ(state.settings.maxSavedSwaps, 0);
  EXPECT_EQ(state.settings.swapsPerMove, -1);
  EXPECT_TRUE(state.settings.showExpected);
  EXPECT_FALSE(state.settings.showClubValues);
  EXPECT_TRUE(state.settings.offerSwapSuggestion);
  EXPECT_FALSE(state.settings.autoSingleSwap);

  // What was read as this tournament's bases is written as the next one's.
  GameState next = state;
  next.nextHoleBases = state.holeBases;
  // Cleared so that the bases in the written file can come from nextHoleBases alone; if the save
  // took holeBases, the comparison with the fixture would fail.
  next.holeBases = HoleBases{};
  MemoryFileSystem files;
  Transaction transaction(files, "SPIEL");
  SaveTournamentFile(next, transaction);
  transaction.Commit();
  EXPECT_EQ(files.Contents("SPIEL.TUR"), fixture);
}

TEST(TournamentFileTest, ReadsHandEditedLines) {
  struct Case {
    const char* what;
    int line;  // 1-based
    std::string text;
  };
  // Each case keeps the meaning of its line, so the number must come out as 7 and the switch as
  // true whichever line was changed. What follows the number or the letter is free text.
  const Case cases[] = {
      {"number without its label", 2, "7"},        {"number, blank, any text", 2, "7 irgendwas"},
      {"leading blanks", 2, "   7 -tes Turnier:"}, {"explicit plus sign", 2, "+7"},
      {"lower-case switch letter", 17, "j"},       {"empty tournament name", 3, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = FixtureLines();
    lines[c.line - 1] = c.text;
    const TournamentValues values = Parse(FileText(lines));
    EXPECT_EQ(values.tournamentNo, 7) << c.what;
    EXPECT_TRUE(values.settings.showExpected) << c.what;
  }
  std::vector<std::string> lines = FixtureLines();
  lines[2] = "";
  // Both edits are now in one file: an empty name, which must not shift the lines after it, and a
  // small letter with a label of its own.
  lines[16] = "j (J/N) egal";
  const TournamentValues values = Parse(FileText(lines));
  EXPECT_EQ(values.tournamentName, "");
  lines[16] = FixtureLines()[16];
  EXPECT_EQ(FormatTournamentFile(values), FileText(lines)) << "written back with J";
}

TEST(TournamentFileTest, ReadsLoneLineFeedsAndCutsLongNames) {
  std::vector<std::string> lines = FixtureLines();
  // 300 letters are cut to 255. The other 45 must be skipped up to the line end, or the next read
  // would find them in place of the tournament number 7.
  lines[0] = std::string(300, 'M');
  const TournamentValues values = Parse(FileText(lines, "\n"));
  EXPECT_EQ(values.masterName, std::string(255, 'M'));
  EXPECT_EQ(values.tournamentNo, 7);
  EXPECT_EQ(values.tournamentName, Cp437("Preis von Überlingen"));
  EXPECT_FALSE(values.settings.autoSingleSwap);
}

TEST(TournamentFileTest, SwitchLetters) {
  struct Case {
    std::string line;
    bool valid;
    bool value;
  };
  // The first character decides, in either case. Unlike a number line, a switch line may not begin
  // with a blank, so " J (J/N)" is refused.
  const Case cases[] = {{"J (J/N) x", true, true},  {"j", true, true},
                        {"N (J/N) x", true, false}, {"n", true, false},
                        {" J (J/N)", false, false}, {"Y (J/N)", false, false},
                        {"", false, false},         {"1", false, false}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = FixtureLines();
    lines[19] = c.line;  // autoSingleSwap
    if (c.valid) {
      EXPECT_EQ(Parse(FileText(lines)).settings.autoSingleSwap, c.value) << '"' << c.line << '"';
      continue;
    }
    try {
      Parse(FileText(lines));
      ADD_FAILURE() << '"' << c.line << "\" was accepted";
    } catch (const SwitchLineError& error) {
      EXPECT_EQ(error.exitCode(), 0) << c.line;
      EXPECT_EQ(error.fileName(), "SPIEL.TUR") << c.line;
      EXPECT_EQ(error.line(), 20) << c.line;
    }
  }
}

TEST(TournamentFileTest, RefusesBrokenFilesNamingTheLine) {
  struct Case {
    const char* what;
    int line;          // the line changed (1-based); 0: the file is cut after `keep` lines
    std::string text;  // new contents of the line
    int keep;
    int errorLine;
    std::string found;
  };
  // The numbers lie one step outside what is allowed: 32768 and -32769 just miss 16 bits. For the
  // holes the lowest and highest throw count: -1 + 1W2 can give 0, 358 + 1W2 can give 360, 351 +
  // 3W3 reaches 360 and -3 + 3W3 reaches 0.
  const Case cases[] = {
      {"word instead of number", 2, "abc -tes Turnier:", 0, 2, "keine Zahl: \"abc\""},
      {"number glued to text", 14, "2x NMRs", 0, 14, "keine Zahl: \"2x\""},
      {"above 16 bits", 2, "32768 -tes Turnier:", 0, 2, "32767: \"32768\""},
      {"below 16 bits", 16, "-32769 Wechsel", 0, 16, "32767: \"-32769\""},
      {"number missing", 4, "   ", 0, 4, "Zahl fehlt"},
      {"file ends early", 0, "", 10, 11, "Zeile fehlt"},
      {"empty file", 0, "", 0, 1, "Zeile fehlt"},
      {"switch line missing", 0, "", 19, 20, "Zeile fehlt"},
      {"hole 1 could be 0", 4, "-1 + 1W2 (Bahn Nr. 1)", 0, 4, "Bahn 1"},
      {"hole 1 could be 360", 4, "358 + 1W2 (Bahn Nr. 1)", 0, 4, "Bahn 1"},
      {"hole 10 could be 360", 13, "351 + 3W3 (Bahn Nr.10)", 0, 13, "Bahn 10"},
      {"hole 10 could be 0", 13, "-3 + 3W3 (Bahn Nr.10)", 0, 13, "Bahn 10"},
      {"hole 5 could be 360", 8, "354 + 1W6 (Bahn Nr. 5)", 0, 8, "Bahn 5"},
      {"negative swap limit", 15, "-1 Wechsel", 0, 15, "-1"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = FixtureLines();
    if (c.line > 0) {
      lines[c.line - 1] = c.text;
    } else {
      // Cuts the file after whole lines, so a line is missing altogether, which is reported
      // differently from a line that is there but blank.
      lines.resize(c.keep);
    }
    try {
      Parse(FileText(lines));
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const StateFileError& error) {
      const std::string message = error.what();
      const std::string where =
          "Fataler Fehler in Datei \"SPIEL.TUR\", Zeile " + std::to_string(c.errorLine) + ": ";
      // The message must begin with the file and line, and the detail in `found` may stand
      // anywhere after that. File name and line are checked once more through the error's own
      // accessors.
      EXPECT_EQ(message.rfind(where, 0), 0u) << c.what << ": " << message;
      EXPECT_NE(message.find(c.found), std::string::npos) << c.what << ": " << message;
      EXPECT_EQ(error.fileName(), "SPIEL.TUR") << c.what;
      EXPECT_EQ(error.line(), c.errorLine) << c.what;
    }
  }
}

}  // namespace
}  // namespace wibo::testing
