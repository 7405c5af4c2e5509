// The data file of a tournament written and read back, and the season gathered from the
// archive's data files: the one written last of each tournament, files that cannot be used named
// and left out.
#include "state/season_data.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"
#include "state/results_file.h"
#include "support/example_game.h"
#include "support/memory_file_system.h"

namespace wibo::testing {
namespace {

// Two players: one with a name that needs quotes and an umlaut, one without a result; ranking
// points with more digits than any report shows.
TournamentResults SomeResults(int tournamentNo = 3) {
  // Text is held in CP437 and turned into UTF-8 when the file is written. The tournament's name
  // has both a semicolon, which separates the fields, and quotes, which must be doubled.
  TournamentResults results{.gameName = "Beispiel-Liga",
                            .masterName = "J\x94rg Brandt",
                            .tournamentNo = tournamentNo,
                            .tournamentName = "Fr\x81hjahr; \"offen\"",
                            .rows = {}};
  // The strokes of the ten holes add up to the total: 3+4+5 three times makes 36, and the last 6
  // gives 42. Dividing the points by 3 leaves a value with no short decimal form, so a rounded
  // number in the file would not read back equal.
  TournamentResultRow first{.name = "M\x81ller; \"Ede\"",
                            .place = 1,
                            .placeTo = 2,
                            .holeStrokes = {3, 4, 5, 3, 4, 5, 3, 4, 5, 6},
                            .totalStrokes = 42,
                            .expectedValue = 95213,
                            .clubs = {300, 250, 200, 150, 100, 50},
                            .savedSwaps = -1,
                            .nmrCount = 0,
                            .rankingPoints = 12345.678901234567L / 3,
                            .rankingPlace = 1};
  // Leaves out the place, strokes and total, so their defaults have to survive the round trip as
  // well. The name starts with an equals sign, and other tests find this row by searching for it.
  TournamentResultRow second{
      .name = "=Eva", .nmrCount = 2, .rankingPoints = 0.5L, .rankingPlace = 2};
  second.clubs = {1, 1, 1, 1, 1, 1};
  results.rows = {first, second};
  return results;
}

void ExpectSameResults(const TournamentResults& read, const TournamentResults& written) {
  EXPECT_EQ(read.gameName, written.gameName);
  EXPECT_EQ(read.masterName, written.masterName);
  EXPECT_EQ(read.tournamentNo, written.tournamentNo);
  EXPECT_EQ(read.tournamentName, written.tournamentName);
  // ASSERT leaves this function on unequal sizes, so the loop does not index past the end of the
  // shorter list. The caller carries on.
  ASSERT_EQ(read.rows.size(), written.rows.size());
  for (std::size_t i = 0; i < read.rows.size(); ++i) {
    const TournamentResultRow& a = read.rows[i];
    const TournamentResultRow& b = written.rows[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.place, b.place);
    EXPECT_EQ(a.placeTo, b.placeTo);
    EXPECT_EQ(a.holeStrokes, b.holeStrokes);
    EXPECT_EQ(a.totalStrokes, b.totalStrokes);
    EXPECT_EQ(a.expectedValue, b.expectedValue);
    EXPECT_EQ(a.clubs, b.clubs);
    EXPECT_EQ(a.savedSwaps, b.savedSwaps);
    EXPECT_EQ(a.nmrCount, b.nmrCount);
    // An exact comparison instead of one with a tolerance: the text form must carry enough digits
    // to give back the same long double.
    EXPECT_EQ(a.rankingPoints, b.rankingPoints) << "to the last bit";
    EXPECT_EQ(a.rankingPlace, b.rankingPlace);
  }
}

TEST(ResultsFileTest, ReadsBackExactlyWhatWasWrittenInUtf8) {
  const std::string bytes = FormatResultsFile(SomeResults(), "Beispiel", 0xabc);
  EXPECT_NE(bytes.find(Cp437ToUtf8("M\x81ller").bytes()), std::string::npos) << bytes;
  // A field with a semicolon or quotes stands in quotes, and each quote inside is doubled, so the
  // name's closing quote and the field's own make three in a row.
  EXPECT_NE(bytes.find("\"M\xC3\xBCller; \"\"Ede\"\"\""), std::string::npos) << bytes;
  // Written for "Beispiel" and read as "BEISPIEL": the case of the game's name does not make it
  // another game.
  const ParsedResultsFile parsed = ParseResultsFile(bytes, "BEISPIEL");
  ASSERT_EQ(parsed.fit, ResultsFileFit::kThisGame) << bytes;
  EXPECT_EQ(parsed.generation, 0xabcu);
  ExpectSameResults(parsed.results, SomeResults());
}

TEST(ResultsFileTest, AFileChangedTruncatedOrOfAnotherGameIsTold) {
  const std::string bytes = FormatResultsFile(SomeResults(), "Beispiel", 1);
  // Start of the second player's name. The "row taken out" case drops the text from here to the
  // end of that line, its CR LF included.
  const std::size_t secondRow = bytes.find("=Eva");
  // Most cases change a good file in one point and expect kDamaged, even where every value is
  // still readable, as with 42 turned into 41. Another game's file and a later version's are told
  // apart from damage, so the user can be given the right reason.
  const struct {
    const char* name;
    std::string contents;
    ResultsFileFit fit;
  } cases[] = {
      {"truncated inside the end", bytes.substr(0, bytes.size() - 3), ResultsFileFit::kDamaged},
      {"its end gone", bytes.substr(0, bytes.rfind("Ende;")), ResultsFileFit::kDamaged},
      {"a value changed", std::string(bytes).replace(bytes.find(";42;"), 4, ";41;"),
       ResultsFileFit::kDamaged},
      {"a row taken out",
       bytes.substr(0, secondRow) + bytes.substr(bytes.find("\r\n", secondRow) + 2),
       ResultsFileFit::kDamaged},
      {"LF line ends",
       [&] {
         // Drops every CR and leaves all values alone: the line ends count as part of the
         // contents.
         std::string lf;
         for (char c : bytes) {
           if (c != '\r') lf += c;
         }
         return lf;
       }(),
       ResultsFileFit::kDamaged},
      {"no data file", "Name;Platz\r\n", ResultsFileFit::kDamaged},
      {"empty", "", ResultsFileFit::kDamaged},
      {"another game's", FormatResultsFile(SomeResults(), "Andere", 1), ResultsFileFit::kOtherGame},
      {"a later version's", "WIBO-Turnierdaten;2;x\r\nSpalten\r\nEnde;0;0\r\n",
       ResultsFileFit::kOtherVersion},
      {"points beyond any table's, with a checksum made to fit",
       [] {
         // The file is formatted from the changed results, so its checksum is right and the size
         // of the number is the one thing left to refuse it for.
         TournamentResults forged = SomeResults();
         forged.rows[0].rankingPoints = 1e300L;
         return FormatResultsFile(forged, "Beispiel", 1);
       }(),
       ResultsFileFit::kDamaged},
      {"whole points beyond any table's",
       [] {
         // The same for a number without a fraction: eighteen nines, in the other row.
         TournamentResults forged = SomeResults();
         forged.rows[1].rankingPoints = 999999999999999999.0L;
         return FormatResultsFile(forged, "Beispiel", 1);
       }(),
       ResultsFileFit::kDamaged},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseResultsFile(c.contents, "Beispiel").fit, c.fit) << c.name;
  }
}

// The example game's tournament file says tournament 6 is next: the archive counts up to 5.
class LoadSeasonTest : public ::testing::Test {
 protected:
  // Sets up the game's own two files and an empty archive folder; each test then adds the archive
  // files it needs.
  void SetUp() override {
    files.files["Beispiel.TUR"] = ReadExample("Beispiel.TUR");
    files.files["Beispiel.SPI"] = ReadExample("Beispiel.SPI");
    files.folders.insert("Beispiel-Archiv");
  }
  // The file's name and the number inside the results are given separately, so a test can store a
  // tournament under a name that does not fit it.
  void Put(const std::string& name, const TournamentResults& results) {
    files.files["Beispiel-Archiv/" + name] = FormatResultsFile(results, "Beispiel", 7);
  }
  Season Load() { return LoadSeason(files, "Beispiel", "Beispiel.SPI"); }

  MemoryFileSystem files;
};

TEST_F(LoadSeasonTest, TakesEachTournamentsFileWrittenLastOldestFirst) {
  // Stored with 4 before 2, while the season is expected in the order of the tournament numbers.
  Put("Beispiel-4.csv", SomeResults(4));
  Put("Beispiel-2.csv", SomeResults(2));
  // Tournament 2 again after a game set up anew: its report took the second name, the data file
  // the third.
  TournamentResults again = SomeResults(2);
  again.tournamentName = "neu";
  // The second name is taken by a report and has no data file, so the search must go on past it to
  // find "Beispiel-2-3.csv", which then wins over "Beispiel-2.csv".
  files.files["Beispiel-Archiv/Beispiel-2-2.txt"] = "alter Bericht";
  Put("Beispiel-2-3.csv", again);
  // An older game's tournament beyond the last one evaluated is not this game's.
  Put("Beispiel-6.csv", SomeResults(6));
  // A report without a data file is no error: tournament 5 is missing from the season and no
  // notice is given.
  files.files["Beispiel-Archiv/Beispiel-5.txt"] = "ein Bericht ohne Daten";

  const Season season = Load();
  // The text after << is evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(season.notices.empty()) << season.notices.front();
  ASSERT_EQ(season.tournaments.size(), 2u);
  EXPECT_EQ(season.tournaments[0].tournamentNo, 2);
  EXPECT_EQ(season.tournaments[0].tournamentName, "neu");
  ExpectSameResults(season.tournaments[1], SomeResults(4));
}

TEST_F(LoadSeasonTest, NamesEveryFileItCannotUseAndLeavesItOut) {
  Put("Beispiel-1.csv", SomeResults(1));
  // Cut after 300 bytes, the file has lost its closing line and counts as incomplete.
  files.files["Beispiel-Archiv/Beispiel-2.csv"] =
      FormatResultsFile(SomeResults(2), "Beispiel", 7).substr(0, 300);
  files.files["Beispiel-Archiv/Beispiel-3.csv"] = FormatResultsFile(SomeResults(3), "Andere", 7);
  // A sound file of this game, but it holds tournament 3 under the name of tournament 4. The
  // notice names the number found inside.
  Put("Beispiel-4.csv", SomeResults(3));
  // The link's target is a valid data file for tournament 5, so the link itself is the sole reason
  // not to use it.
  files.files["privat.csv"] = FormatResultsFile(SomeResults(5), "Beispiel", 7);
  files.links["Beispiel-Archiv/Beispiel-5.csv"] = "privat.csv";
  files.stickyFolder = true;
  // Being the later name of tournament 5, this file is the one judged. It is refused for its
  // owner, and the search does not fall back to the earlier "Beispiel-5.csv", which is why no
  // notice mentions the link yet.
  Put("Beispiel-5-2.csv", SomeResults(5));
  files.owners["Beispiel-Archiv/Beispiel-5-2.csv"] = "mallory";

  const Season season = Load();
  ASSERT_EQ(season.tournaments.size(), 1u);
  EXPECT_EQ(season.tournaments[0].tournamentNo, 1);
  const std::vector<std::string> expected = {
      "\"Beispiel-Archiv/Beispiel-2.csv\": ist unvollst\x84ndig oder wurde von Hand ge\x84ndert",
      "\"Beispiel-Archiv/Beispiel-3.csv\": geh\x94rt zu einer anderen Partie",
      "\"Beispiel-Archiv/Beispiel-4.csv\": geh\x94rt zu Turnier 3",
      "\"Beispiel-Archiv/Beispiel-5-2.csv\": geh\x94rt dem Benutzer \"mallory\"",
  };
  // Compares the whole list, so the notices must also come in the order of the tournament numbers.
  EXPECT_EQ(season.notices, expected);

  // The link counts as the file written first; left alone as the newer is another user's.
  files.files.erase("Beispiel-Archiv/Beispiel-5-2.csv");
  const Season withLink = Load();
  EXPECT_EQ(withLink.notices.back(),
            "\"Beispiel-Archiv/Beispiel-5.csv\": eine Verkn\x81pfung, der nicht gefolgt wird");
}

// The season is read from one listing of the archive; where the archive cannot be listed, by a
// look for each name. Both find the same files, also beside names in other letters (which this
// file system takes as other names).
TEST_F(LoadSeasonTest, AnArchiveIsReadAlikeWithAndWithoutItsListing) {
  Put("Beispiel-1.csv", SomeResults(1));
  // To this file system the name in other letters is a different one, so tournament 2 has no file
  // and gives neither a result nor a notice.
  Put("beispiel-2.CSV", SomeResults(2));
  Put("Beispiel-3.csv", SomeResults(3));
  // Not taken as the second file of tournament 3 for the same reason; "Beispiel-3.csv" stays the
  // one in use.
  Put("Beispiel-3-2.CSV", SomeResults(3));
  // A staged report takes the first name of tournament 4: its data file has the second.
  files.files["Beispiel-Archiv/Beispiel-4.HTM.neu"] = "";
  Put("Beispiel-4-2.csv", SomeResults(4));
  Put("Beispiel-5.csv", SomeResults(4));

  const Season listed = Load();
  // Makes each "list" operation fail, whatever the path, while other operations still work. The
  // second Load must then reach the same files by trying names.
  files.failWhen = [](const std::string& operation, const std::string&) {
    return operation == "list";
  };
  const Season looked = Load();
  // One set of expectations for both ways of reading: tournaments 1, 3 and 4, and one notice for
  // the file named 5 that holds tournament 4.
  for (const Season* season : {&listed, &looked}) {
    ASSERT_EQ(season->tournaments.size(), 3u);
    EXPECT_EQ(season->tournaments[0].tournamentNo, 1);
    EXPECT_EQ(season->tournaments[1].tournamentNo, 3);
    EXPECT_EQ(season->tournaments[2].tournamentNo, 4);
    EXPECT_EQ(season->notices, std::vector<std::string>{
                                   "\"Beispiel-Archiv/Beispiel-5.csv\": geh\x94rt zu Turnier 4"});
  }
}

TEST_F(LoadSeasonTest, AnArchiveThatIsALinkOrMissingGivesNoTournament) {
  // Three states in turn: the archive there but empty, then missing, then a link. A missing
  // archive is normal and gives no notice, while a link does.
  EXPECT_TRUE(Load().tournaments.empty());
  files.folders.erase("Beispiel-Archiv");
  EXPECT_TRUE(Load().tournaments.empty());
  EXPECT_TRUE(Load().notices.empty());
  files.folders.insert("anderswo");
  // The folder behind the link holds a usable tournament 1, so an empty season shows that the link
  // was not followed.
  files.files["anderswo/Beispiel-1.csv"] = FormatResultsFile(SomeResults(1), "Beispiel", 7);
  files.links["Beispiel-Archiv"] = "anderswo";
  const Season season = Load();
  EXPECT_TRUE(season.tournaments.empty());
  EXPECT_EQ(season.notices, std::vector<std::string>{"\"Beispiel-Archiv\": eine Verkn\x81pfung, "
                                                     "der nicht gefolgt wird"});
}

}  // namespace
}  // namespace wibo::testing
