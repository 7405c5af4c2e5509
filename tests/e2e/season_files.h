// A model of the state files and of the text report, independent of the program's own parsers,
// for tests of whole seasons.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/stroke_oracle.h"

namespace wibo::testing {

/// The test's picture of the game's two state files and of the text report, read from and
/// written as the bytes the program uses (CP437, CR LF).

/// The lines of a file whose every line ends with CR LF. `error` names the first line that does
/// not (a lone LF, a CR inside a line, a missing final line end) and is empty otherwise.
std::vector<std::string> SplitCrLfLines(const std::string& bytes, std::string& error);

/// The lines joined, each followed by CR LF.
std::string JoinCrLfLines(const std::vector<std::string>& lines);

/// The lasting part of one player, as the player file keeps it.
struct PlayerModel {
  std::string name;  // CP437
  ClubSet clubs{};   // descending
  int savedSwaps = 0;
  int nmrCount = 0;
  HoleValues placeFrom{};  // slots 1..10 at index 0..9
  HoleValues placeTo{};
};

/// The player file as the program writes it for these players, in this order.
std::vector<std::string> PlayerFileLines(const std::vector<PlayerModel>& players);

/// The players of a player file (the labels are not checked here; compare the whole file with
/// PlayerFileLines for that). Empty optional when the structure is broken.
std::optional<std::vector<PlayerModel>> ParsePlayerFile(const std::vector<std::string>& lines);

/// The game's settings, lines 14 to 20 of the tournament file.
struct Settings {
  int nmrSavingMoves = 0;
  int maxSavedSwaps = 4;
  int swapsPerMove = 1;
  bool showExpected = false;
  bool showClubValues = false;
  bool offerSwapSuggestion = false;
  bool autoSingleSwap = false;
};

/// The tournament file's content.
struct TournamentModel {
  std::string masterName;  // CP437
  int tournamentNo = 0;
  std::string tournamentName;  // CP437
  HoleValues bases{};
  Settings settings;
};

/// The tournament file as the program writes it.
std::vector<std::string> TournamentFileLines(const TournamentModel& tournament);

/// The values of a tournament file of 20 lines; empty optional when one cannot be read.
std::optional<TournamentModel> ParseTournamentFile(const std::vector<std::string>& lines);

/// One row of the results table of the text report.
struct ResultRow {
  std::string placeField;  // " 1." or three blanks
  int expectedRank = 0;
  int tournamentPoints = 0;
  std::string name;
  HoleValues strokes{};
  int total = 0;
  std::string expected;  // as written, blanks removed; empty when not shown
  std::optional<ClubSet> clubs;
  std::optional<int> savedSwaps;
  bool nmr = false;
};

/// One row of the ranking table of the text report.
struct RankingRow {
  std::string placeField;
  int previousPlace = 0;
  std::string name;
  HoleValues placeFrom{};
  int points = 0;
  char changeSign = ' ';
  int change = 0;
};

/// Which optional columns the results table has.
struct ResultColumns {
  bool expected = false;
  bool clubs = false;
  bool swaps = false;
};

/// The text report of one evaluation run, taken apart section by section.
struct TextReport {
  std::string headerLine1;
  std::string headerLine2;
  std::vector<std::string> dropouts;  // names
  std::string resultsTitle;           // the evaluated tournament's name
  HoleValues holeLengths{};
  std::string resultsHeader;
  std::vector<ResultRow> results;
  std::vector<RankingRow> ranking;
  std::string announcementTitle;
  std::string announcementDashes;
  std::string announcementHoles;
  HoleValues announcedBases{};
};

/// Reads a text report; `error` says where its layout breaks and is empty on success.
TextReport ParseTextReport(const std::vector<std::string>& lines, const ResultColumns& columns,
                           std::string& error);

/// The announcement's hole line for these bases: "150+1W2, 233+1W3, ... 287+3W3".
std::string AnnouncementHoleLine(const HoleValues& bases);

}  // namespace wibo::testing
