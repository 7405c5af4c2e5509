// A whole season with the real program: a new game is set up, four tournaments are evaluated
// one run each, and after every run the files are checked against what the rules give and
// against what the next run relies on.

// The runs: newcomers; swaps, a rejected try and an NMR saving move; an exclusion; the automatic
// mode.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "e2e/season_files.h"
#include "e2e/stroke_oracle.h"
#include "e2e/wibo_process.h"
#include "state/results_file.h"
#include "state/season_data.h"
#include "support/cp437_of.h"
#include "support/memory_file_system.h"
#include "support/temp_folder.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

/// Ten characters: the files are named after the first eight.
const std::string kGameName = "Saisontest";
// Must stay the first eight characters of kGameName. The state files, the reports and the archive
// folder are all looked up under it.
const std::string kFileBase = "Saisonte";
// Typed as UTF-8 but stored as CP437, so comparisons with file contents go through Cp437().
const std::string kMasterName = "Hans Groß";

/// Club swaps of one move: old distance, new distance.
using Swaps = std::vector<std::pair<int, int>>;

/// A move that arrived: its swaps, and optionally a first try the game master rejects.
struct Move {
  // May be empty: a move without swaps still counts as a move and is something else than an NMR.
  Swaps swaps;
  std::optional<Swaps> rejectedTry;
};

// The clubs may be given in any order. They are typed as they stand here and expected back in
// descending order.
struct Newcomer {
  std::string name;  // UTF-8, as typed
  ClubSet typedClubs;
};

/// What the game master types in one evaluation run.
struct RunPlan {
  std::string deadline;
  /// By the player's name as typed (UTF-8); no value: no move arrived (an NMR).
  std::map<std::string, std::optional<Move>> moves;
  // The order matters, since the screen numbers newcomers in it, following on from the existing
  // players.
  std::vector<Newcomer> newcomers;
  // Not typed in automatic mode, where the next tournament is expected to have an empty name.
  std::string nextName;  // UTF-8
};

/// A player's expected state after the run, and how he took part.
struct Expected {
  // Built before the run with slot 10 of the history at 0. CheckReport fills that slot from the
  // results table, and the player file is compared after that.
  PlayerModel player;
  bool participant = false;
  bool nmrMark = false;
};

/// Ranking points (times 10000) of a place history.
double RankingPoints(const PlayerModel& player) {
  // Slots are numbered from 1 for the weights and from 0 in the arrays. Slot 10 is the latest
  // tournament, as each run shifts the history down by one.
  double total = 0.0;
  for (int slot = 1; slot <= 10; ++slot) {
    total += SlotPoints(player.placeFrom[slot - 1], player.placeTo[slot - 1]) * SlotWeight(slot);
  }
  return total * 10000.0;
}

/// An expected value in units of 1/2160 stroke with 3 decimals, the last rounded half up.
std::string ExpectedText(int32_t units) {
  // Adding half the divisor before the integer division rounds a half up without any floating
  // point. For 27 units the exact value is 0.0125: (54000 + 2160) / 4320 = 13, shown as "0.013".
  // The %03 keeps the leading zero of the decimals.
  const long long thousandths = (2LL * units * 1000 + 2160) / (2 * 2160);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld.%03lld", thousandths / 1000, thousandths % 1000);
  return buffer;
}

// The helper of the same name in season_files.cc is local to that file, so the test has its own.
std::string Right(int value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*d", width, value);
  return buffer;
}

// Turns names from the files back into UTF-8 for messages, for searching the screen output and for
// finding a player in RunPlan::moves.
std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(cp437).bytes(); }

/// Compares two files line by line and names every line that differs (shown as UTF-8).
void ExpectSameLines(const std::vector<std::string>& actual,
                     const std::vector<std::string>& expected, const std::string& what) {
  // A different number of lines is reported without stopping, and the common part is still
  // compared. After five differing lines the listing ends, so one shifted line does not flood the
  // log.
  EXPECT_EQ(actual.size(), expected.size()) << what << ": number of lines";
  int differences = 0;
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()) && differences < 5; ++i) {
    if (actual[i] == expected[i]) continue;
    ++differences;
    ADD_FAILURE() << what << ", line " << i + 1 << ":\n  written:  \"" << Utf8(actual[i])
                  << "\"\n  expected: \"" << Utf8(expected[i]) << "\"";
  }
}

/// Whether the screen output holds the start of a player's evaluation line: " 3.) [812] Name  (".
bool ShowsPlayerLine(const std::string& output, int playerNo, double points,
                     const std::string& name) {
  // At an exact half either neighbour is a correct rounding.
  for (double rounded : {std::floor(points + 0.5 - 1e-6), std::floor(points + 0.5 + 1e-6)}) {
    // With 812.5 points the two candidates are 812 and 813, and either is accepted. With 812.3
    // both are 812.
    const std::string line = " " + std::to_string(playerNo) + ".) [" +
                             std::to_string(static_cast<long long>(rounded)) + "] " + Utf8(name) +
                             "  (";
    if (output.find(line) != std::string::npos) return true;
  }
  return false;
}

/// The rounded figure `shown` of the exact value (rounding may go either way at a half).
void ExpectRoundedFrom(int shown, double exact, const std::string& what) {
  // A shown 812 or 813 passes for an exact 812.5, but for 812.6 only 813 does.
  EXPECT_LE(std::abs(shown - exact), 0.5 + 1e-6)
      << what << ": shown " << shown << ", exact " << exact;
}

// Swaps are applied one after the other, so a later one may name a distance that an earlier one
// produced. The swaps 45 to 60 and 20 to 25 turn 350, 175, 103, 45, 20, 1 into 350, 175, 103, 60,
// 25, 1. An old distance that the player does not have changes nothing.
ClubSet Swapped(ClubSet clubs, const Swaps& swaps) {
  for (const auto& [oldValue, newValue] : swaps) {
    for (int& club : clubs) {
      if (club == oldValue) {
        club = newValue;
        // One swap replaces one club, even when two have the same distance.
        break;
      }
    }
    clubs = Descending(clubs);
  }
  return clubs;
}

// Carries a model of the game from run to run: players_ and tournament_ hold what the files should
// contain, and each run's expectations are worked out from them. SetUpNewGame must come first, and
// PlayTournament moves the model on once its checks are through. EditTournamentFile changes the
// file alone, so a test must make the same change in tournament_.settings.
class SeasonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    root_ = folder_.path();
    game_ = root_ / "game";
    // Kept beside the game folder, not in it, because the end of the test reads everything below
    // the game folder as the season.
    scratch_ = root_ / "scratch";
    fs::create_directory(game_);
    fs::create_directory(scratch_);
  }

  fs::path File(const std::string& extension) const { return game_ / (kFileBase + extension); }

  // A broken line end is reported but does not stop the test. The lines before it are returned, so
  // the comparison that follows usually fails as well.
  std::vector<std::string> Lines(const std::string& extension) {
    std::string error;
    std::vector<std::string> lines = SplitCrLfLines(ReadBytes(File(extension)), error);
    EXPECT_EQ(error, "") << kFileBase << extension;
    return lines;
  }

  ProcessResult Run(const Keys& keys) {
    ProcessResult result = RunWibo(game_, scratch_, keys);
    // Kept in the fixture because PlayTournament returns nothing, while the test still searches
    // the output afterwards and prints it on failure.
    last_output_ = result.output;
    return result;
  }

  /// Replaces the start `from` of a line of the tournament file by `to`, as the game master
  /// does with an editor between two runs.
  void EditTournamentFile(int lineNo, const std::string& from, const std::string& to) {
    // `lineNo` counts from 1. The line must start with `from`, which guards against editing the
    // wrong line, and the label behind it stays as it is.
    std::vector<std::string> lines = Lines(".TUR");
    ASSERT_EQ(lines.size(), 20u);
    std::string& line = lines[lineNo - 1];
    ASSERT_TRUE(line.starts_with(from)) << "line " << lineNo << ": " << line;
    line = to + line.substr(from.size());
    WriteBytes(File(".TUR"), JoinCrLfLines(lines));
  }

  void SetUpNewGame(const std::string& firstName);
  void PlayTournament(const RunPlan& plan);
  void CheckDataFile(const TextReport& report, const std::vector<PlayerModel>& ranked,
                     const std::map<std::string, Expected>& expected);
  void CheckReport(const TextReport& report, const RunPlan& plan,
                   std::map<std::string, Expected>& expected,
                   const std::map<std::string, int>& previousPlace,
                   const std::map<std::string, double>& previousPoints);

  TempFolder folder_{"wibo_season"};
  fs::path root_;
  fs::path game_;
  fs::path scratch_;
  std::string last_output_;
  /// The players as the player file holds them, in its order.
  std::vector<PlayerModel> players_;
  /// The tournament file: the tournament the next run evaluates.
  TournamentModel tournament_;
};

// Creates the game with the real program and takes over the tournament it wrote as the starting
// model.
void SeasonTest::SetUpNewGame(const std::string& firstName) {
  Keys keys;
  keys.Line(kGameName).Yes().Line(kMasterName).Line(firstName).Return();
  const ProcessResult result = Run(keys);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Die Partie-Dateien wurden angelegt"), std::string::npos);

  ExpectSameLines(Lines(".SPI"), PlayerFileLines({}), "the player file of a new game");
  const auto tournament = ParseTournamentFile(Lines(".TUR"));
  ASSERT_TRUE(tournament) << "the tournament file of a new game";
  EXPECT_EQ(tournament->tournamentNo, 1);
  EXPECT_EQ(tournament->masterName, Cp437(kMasterName));
  EXPECT_EQ(tournament->tournamentName, Cp437(firstName));
  // The bases are chosen by the program and cannot be predicted, so only their range is checked.
  // The values read from the file then serve as the expected ones.
  for (int base : tournament->bases) {
    EXPECT_TRUE(base >= 150 && base <= 350) << "base " << base;
  }
  // Takes the values read from the file but puts the default settings in their place. The
  // comparison below therefore fails if the program's defaults differ from those of the Settings
  // struct, or if any label differs.
  TournamentModel defaults = *tournament;
  defaults.settings = Settings{};
  ExpectSameLines(Lines(".TUR"), TournamentFileLines(defaults), "a new game's tournament file");

  // Converted as a whole, so that title.size() counts one byte per character and the row of dashes
  // gets the right length even with an umlaut in the name.
  const std::string title = Cp437("Anmeldung zum 1. Turnier (\"" + firstName + "\"):");
  const std::vector<std::string> announcement = {"", "", title, std::string(title.size(), '-'),
                                                 AnnouncementHoleLine(tournament->bases)};
  ExpectSameLines(Lines(".AUS"), announcement, "a new game's text report, the announcement only");
  EXPECT_FALSE(fs::exists(File(".HTM"))) << "a new game has no HTML report";

  players_.clear();
  tournament_ = *tournament;
}

// Plays one run in four steps: collect the keys, work out every player's state from the model, run
// the program, and compare its files with that state. The expectations are formed before the run,
// so they do not depend on what the program writes.
void SeasonTest::PlayTournament(const RunPlan& plan) {
  const Settings settings = tournament_.settings;
  const bool automatic = settings.autoSingleSwap;

  // The keys, player by player in the order of the player file.
  Keys keys;
  keys.Line(kGameName).Line(plan.deadline);
  // Types the number of swaps first and then old and new distance for each. Zero swaps are a
  // single 0.
  auto typeSwaps = [&keys](const Swaps& swaps) {
    keys.Number(static_cast<int>(swaps.size()));
    for (const auto& [oldValue, newValue] : swaps) keys.Number(oldValue).Number(newValue);
  };
  if (automatic) {
    keys.Return();  // after the results screen, the only pause that remains
  } else {
    for (const PlayerModel& player : players_) {
      const auto planned = plan.moves.find(Utf8(player.name));
      // Every player in the file needs an entry in the plan, even for an NMR. A missing one would
      // shift all later keys to the wrong questions, so the test stops here.
      ASSERT_NE(planned, plan.moves.end()) << "no plan for " << Utf8(player.name);
      if (!planned->second) {
        // An NMR takes these two answers and no swaps. The keys after them belong to the next
        // player.
        keys.No().Yes();
        continue;
      }
      const Move& move = *planned->second;
      // The rejected swaps are typed like real ones but answered with No, and then the entry
      // starts again. The expected state is built from `swaps` alone, so a program that kept
      // something of the first try would fail the comparison.
      if (move.rejectedTry) {
        keys.Yes();
        typeSwaps(*move.rejectedTry);
        keys.No();
      }
      keys.Yes();
      typeSwaps(move.swaps);
      keys.Yes();
    }
    if (plan.newcomers.empty()) {
      keys.No();
    } else {
      keys.Yes();
      for (std::size_t i = 0; i < plan.newcomers.size(); ++i) {
        keys.Line(plan.newcomers[i].name);
        for (int club : plan.newcomers[i].typedClubs) keys.Number(club);
        keys.Yes().Return();
        // The answer after each newcomer says whether another one follows, so it is Yes for all
        // but the last.
        if (i + 1 < plan.newcomers.size()) {
          keys.Yes();
        } else {
          keys.No();
        }
      }
    }
    keys.Return().Return().Line(plan.nextName).Return();
  }

  // What the rules give for every player, from the state before the run.
  std::map<std::string, int> previousPlace;
  std::map<std::string, double> previousPoints;
  std::map<std::string, Expected> expected;
  for (std::size_t i = 0; i < players_.size(); ++i) {
    const PlayerModel& before = players_[i];
    // The player file is in ranking order, so the position in it is the place after the previous
    // run.
    previousPlace[before.name] = static_cast<int>(i + 1);
    previousPoints[before.name] = RankingPoints(before);
    Expected next;
    next.player = before;
    PlayerModel& player = next.player;
    // The history moves down by one slot: slot 2 becomes slot 1 and the oldest result drops out.
    // Going upwards reads each slot before it is overwritten.
    for (int slot = 0; slot < 9; ++slot) {
      player.placeFrom[slot] = player.placeFrom[slot + 1];
      player.placeTo[slot] = player.placeTo[slot + 1];
    }
    // The new slot starts empty. CheckReport sets it for those who appear in the results, and for
    // an excluded player it stays 0.
    player.placeFrom[9] = player.placeTo[9] = 0;
    // In automatic mode every player takes part with the best single swap for the current bases.
    // His saved swaps are left alone and his NMR count starts again at 0.
    if (automatic) {
      player.clubs = BestSingleSwap(player.clubs, tournament_.bases);
      player.nmrCount = 0;
      next.participant = true;
    } else {
      const std::optional<Move>& move = plan.moves.at(Utf8(player.name));
      if (move) {
        player.clubs = Swapped(player.clubs, move->swaps);
        // A move earns the allotment, pays for its swaps and is capped at the maximum. Anna Falk
        // starts with 0, has 0 + 1 - 0 = 1 after tournament 2 and 1 + 1 - 2 = 0 after tournament
        // 3.
        player.savedSwaps = std::min(
            player.savedSwaps + settings.swapsPerMove - static_cast<int>(move->swaps.size()),
            settings.maxSavedSwaps);
        player.nmrCount = 0;
        // With one saving move allowed, Carla Stern's first NMR finds a count of 0 and is saved:
        // she takes part, gains a swap and is marked. Her second finds 1, which is no longer below
        // the limit.
        next.participant = true;
      } else if (player.nmrCount < settings.nmrSavingMoves) {
        player.savedSwaps =
            std::min(player.savedSwaps + settings.swapsPerMove, settings.maxSavedSwaps);
        ++player.nmrCount;
        next.participant = true;
        next.nmrMark = true;
      } else {
        // The excluded player keeps his clubs and saved swaps and stays in the ranking, but must
        // not appear in the results table.
        ++player.nmrCount;
      }
    }
    expected[player.name] = next;
  }
  for (const Newcomer& newcomer : plan.newcomers) {
    Expected next;
    next.player.name = Cp437(newcomer.name);
    next.player.clubs = Descending(newcomer.typedClubs);
    // A newcomer starts one swap below a regular allotment, so with one swap per move he has 0.
    next.player.savedSwaps = std::min(-1 + settings.swapsPerMove, settings.maxSavedSwaps);
    next.participant = true;
    // Place 0 and 0 points stand for a player without a previous ranking. CheckReport looks up
    // every player in both maps, so newcomers need entries too.
    previousPlace[next.player.name] = 0;
    previousPoints[next.player.name] = 0.0;
    expected[next.player.name] = next;
  }

  const ProcessResult result = Run(keys);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find(" Programm beendet."), std::string::npos);
  // Each evaluation screen numbers the player by his previous ranking place and shows his
  // points before the tournament.
  for (std::size_t i = 0; i < players_.size(); ++i) {
    const PlayerModel& player = players_[i];
    EXPECT_TRUE(ShowsPlayerLine(result.output, static_cast<int>(i + 1),
                                previousPoints.at(player.name), player.name))
        << "player line of " << Utf8(player.name);
  }
  for (std::size_t i = 0; i < plan.newcomers.size(); ++i) {
    // Newcomers are numbered after the existing players: with four players in the file the first
    // newcomer would be number 5.
    EXPECT_TRUE(ShowsPlayerLine(result.output, static_cast<int>(players_.size() + i + 1), 0.0,
                                Cp437(plan.newcomers[i].name)))
        << "player line of the newcomer " << plan.newcomers[i].name;
  }

  std::string error;
  // The column of saved swaps depends on two settings: club values must be shown and the allotment
  // must be above 0. CheckReport uses the same condition.
  const ResultColumns columns = {settings.showExpected, settings.showClubValues,
                                 settings.showClubValues && settings.swapsPerMove > 0};
  const TextReport report = ParseTextReport(Lines(".AUS"), columns, error);
  ASSERT_EQ(error, "") << ReadBytes(File(".AUS"));
  // Has to run before the player file is compared, because it enters the places of this tournament
  // into `expected`. The macro is needed because a failed ASSERT in a called method leaves only
  // that method.
  ASSERT_NO_FATAL_FAILURE(CheckReport(report, plan, expected, previousPlace, previousPoints));

  // The player file: every player in the ranking order of the report, as the rules give.
  std::vector<PlayerModel> ranked;
  // Takes the order from the report, which CheckReport has already held against the points. The
  // file must therefore agree with the report in order and with the rules in content.
  for (const RankingRow& row : report.ranking) {
    ASSERT_TRUE(expected.count(row.name)) << "unknown player in the ranking: " << row.name;
    ranked.push_back(expected.at(row.name).player);
  }
  ExpectSameLines(Lines(".SPI"), PlayerFileLines(ranked),
                  "player file after tournament " + std::to_string(tournament_.tournamentNo));

  // The tournament file describes the next tournament with the announced bases.
  TournamentModel next = tournament_;
  // The report supplies the new bases, as they cannot be predicted. Comparing the tournament file
  // with them shows that players are told the same bases the next run will use.
  next.tournamentNo = tournament_.tournamentNo + 1;
  next.tournamentName = automatic ? "" : Cp437(plan.nextName);
  next.bases = report.announcedBases;
  for (int base : next.bases) EXPECT_TRUE(base >= 150 && base <= 350) << "next base " << base;
  ExpectSameLines(Lines(".TUR"), TournamentFileLines(next),
                  "tournament file for tournament " + std::to_string(next.tournamentNo));
  const std::string title = "Anmeldung zum " + std::to_string(next.tournamentNo) + ". Turnier (\"" +
                            next.tournamentName + "\"):";
  EXPECT_EQ(report.announcementTitle, title);
  EXPECT_EQ(report.announcementDashes, std::string(title.size(), '-'));
  EXPECT_EQ(report.announcementHoles, AnnouncementHoleLine(next.bases));

  const std::vector<std::string> html = Lines(".HTM");
  ASSERT_FALSE(html.empty());
  EXPECT_EQ(html.back(), "</HTML>");

  // Still needs tournament_ to be the tournament just evaluated, so the model is moved on after
  // it.
  ASSERT_NO_FATAL_FAILURE(CheckDataFile(report, ranked, expected));
  players_ = ranked;
  tournament_ = next;
}

// The run's data file in the archive: one row per player in the order of the ranking, with the
// values the rules give for the tournament just evaluated.
void SeasonTest::CheckDataFile(const TextReport& report, const std::vector<PlayerModel>& ranked,
                               const std::map<std::string, Expected>& expected) {
  const std::string number = std::to_string(tournament_.tournamentNo);
  // For tournament 1 this is "Saisonte-1.csv" in the folder "Saisonte-Archiv".
  const ParsedResultsFile parsed = ParseResultsFile(
      ReadBytes(game_ / (kFileBase + "-Archiv") / (kFileBase + "-" + number + ".csv")), kFileBase);
  ASSERT_EQ(parsed.fit, ResultsFileFit::kThisGame) << "data file of tournament " << number;
  const TournamentResults& results = parsed.results;
  EXPECT_EQ(results.gameName, kGameName);
  EXPECT_EQ(results.masterName, Cp437(kMasterName));
  EXPECT_EQ(results.tournamentNo, tournament_.tournamentNo);
  EXPECT_EQ(results.tournamentName, tournament_.tournamentName);
  // The pointers refer to rows inside `report`, which outlives this map and is not changed here.
  std::map<std::string, const ResultRow*> resultRows;
  for (const ResultRow& row : report.results) resultRows[row.name] = &row;
  ASSERT_EQ(results.rows.size(), ranked.size());
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const PlayerModel& player = ranked[i];
    const TournamentResultRow& row = results.rows[i];
    SCOPED_TRACE("data row of " + Utf8(player.name));
    EXPECT_EQ(row.name, player.name);
    EXPECT_EQ(row.rankingPlace, static_cast<int>(i + 1));
    // Both sides come from floating-point sums, so a small difference is allowed.
    EXPECT_NEAR(static_cast<double>(row.rankingPoints), RankingPoints(player), 1e-6);
    EXPECT_EQ(row.place, player.placeFrom[9]);
    EXPECT_EQ(row.placeTo, player.placeTo[9]);
    EXPECT_TRUE(std::equal(row.clubs.begin(), row.clubs.end(), player.clubs.begin()));
    EXPECT_EQ(row.savedSwaps, player.savedSwaps);
    EXPECT_EQ(row.nmrCount, player.nmrCount);
    const auto result = resultRows.find(player.name);
    // A player who did not take part still has a row with his ranking data, but with 0 strokes.
    // His hole values are not compared.
    if (result == resultRows.end() || !expected.at(player.name).participant) {
      EXPECT_EQ(row.totalStrokes, 0) << "no result";
      continue;
    }
    EXPECT_TRUE(std::equal(row.holeStrokes.begin(), row.holeStrokes.end(),
                           result->second->strokes.begin()));
    EXPECT_EQ(row.totalStrokes, result->second->total);
    EXPECT_EQ(row.expectedValue, ExpectedUnits(player.clubs, tournament_.bases));
  }
}

// Checks the report section by section against the model. `expected` is not const because the
// places found in the results table are written into slot 10 of each participant, and the ranking
// checks further down already need them.
void SeasonTest::CheckReport(const TextReport& report, const RunPlan& plan,
                             std::map<std::string, Expected>& expected,
                             const std::map<std::string, int>& previousPlace,
                             const std::map<std::string, double>& previousPoints) {
  const Settings& settings = tournament_.settings;
  const std::string deadline = "ZAT: " + plan.deadline;

  // The game name is padded so that the program's title starts at column 51, counted from 0.
  EXPECT_EQ(report.headerLine1,
            kGameName + std::string(51 - kGameName.size(), ' ') + "WIBO (6/10) 4.04");
  EXPECT_TRUE(report.headerLine2.starts_with("Turnier Nr." + Right(tournament_.tournamentNo, 4)))
      << report.headerLine2;
  EXPECT_NE(report.headerLine2.find(Cp437(kMasterName)), std::string::npos);
  EXPECT_TRUE(report.headerLine2.ends_with(deadline)) << report.headerLine2;
  EXPECT_TRUE(report.dropouts.empty());

  // The tournament evaluated is the one the previous run announced, with its bases.
  EXPECT_EQ(report.resultsTitle, tournament_.tournamentName);
  for (int hole = 1; hole <= 10; ++hole) {
    const int base = tournament_.bases[hole - 1];
    const int length = report.holeLengths[hole - 1];
    // The length is the announced base plus a dice roll. The roll itself is unknown to the test,
    // so the length must lie between the smallest and the largest roll for that hole.
    EXPECT_TRUE(length >= base + SmallestRoll(hole) && length <= base + LargestRoll(hole))
        << "hole " << hole << ": base " << base << ", length " << length;
  }

  // Every participant's strokes, as the oracle finds them for his final clubs.
  std::set<std::string> participants;
  for (const auto& [name, next] : expected) {
    if (next.participant) participants.insert(name);
  }
  std::set<std::string> listed;
  std::map<std::string, int32_t> units;
  for (const ResultRow& row : report.results) {
    SCOPED_TRACE("results row of " + Utf8(row.name));
    ASSERT_TRUE(participants.count(row.name)) << "not a participant";
    // Inserting a name a second time reports false, which reveals a doubled row.
    EXPECT_TRUE(listed.insert(row.name).second) << "listed twice";
    const Expected& next = expected.at(row.name);
    const int32_t value = ExpectedUnits(next.player.clubs, tournament_.bases);
    // A failure here points to the clubs chosen in the test and not to the program.
    ASSERT_LT(value, kOracleCeiling) << "the test's club set is too weak for its oracle";
    units[row.name] = value;
    // The result is indexed by hole length, so one call per player serves all ten holes.
    const auto strokes = FewestStrokes(next.player.clubs);
    int total = 0;
    for (int hole = 0; hole < 10; ++hole) {
      EXPECT_EQ(row.strokes[hole], strokes[report.holeLengths[hole]]) << "hole " << hole + 1;
      total += strokes[report.holeLengths[hole]];
    }
    EXPECT_EQ(row.total, total);
    if (settings.showExpected) {
      EXPECT_EQ(row.expected, ExpectedText(value));
    }
    if (settings.showClubValues) {
      ASSERT_TRUE(row.clubs);
      EXPECT_EQ(*row.clubs, next.player.clubs) << "clubs after the move";
    }
    if (settings.showClubValues && settings.swapsPerMove > 0) {
      ASSERT_TRUE(row.savedSwaps);
      EXPECT_EQ(*row.savedSwaps, next.player.savedSwaps);
    }
    EXPECT_EQ(row.nmr, next.nmrMark);
  }
  // The loop has refused strangers already; this comparison finds participants who are missing
  // from the table.
  EXPECT_EQ(listed, participants) << "the participants of the results table";

  // Order by strokes, shared places, expected ranks, tournament points and slot 10.
  const int count = static_cast<int>(report.results.size());
  std::set<int> ranks;
  for (int i = 0; i < count; ++i) {
    const ResultRow& row = report.results[i];
    SCOPED_TRACE("results row " + std::to_string(i + 1));
    // A row with the same total as the one above shares its place and shows three blanks instead
    // of a number. The number after a tie continues with the row count, so it skips.
    const bool shared = i > 0 && report.results[i - 1].total == row.total;
    if (i > 0) {
      EXPECT_LE(report.results[i - 1].total, row.total);
    }
    EXPECT_EQ(row.placeField, shared ? "   " : Right(i + 1, 2) + ".");
    ranks.insert(row.expectedRank);
    // `from` is one more than the number of better totals, and `to` counts all totals that are
    // equal or better, the row itself included. With totals 30, 31, 31 and 33, both rows with 31
    // get places 2 to 3.
    int from = 1;
    int to = 0;
    for (const ResultRow& other : report.results) {
      if (other.total < row.total) ++from;
      if (other.total <= row.total) ++to;
    }
    PlayerModel& player = expected.at(row.name).player;
    // From here on RankingPoints includes this tournament, for the ranking below as well as for
    // the player and data files.
    player.placeFrom[9] = from;
    player.placeTo[9] = to;
    ExpectRoundedFrom(row.tournamentPoints, SlotPoints(from, to) * 10000.0, "tournament points");
    for (const ResultRow& other : report.results) {
      // A lower expected value must have a smaller rank. Between equal values no order is
      // demanded, since the rules checked here do not settle it.
      if (units.at(other.name) < units.at(row.name)) {
        EXPECT_LT(other.expectedRank, row.expectedRank) << "ranked behind " << Utf8(other.name);
      }
    }
  }
  // A set keeps equal ranks once, so this size shows that no two rows have the same rank.
  EXPECT_EQ(static_cast<int>(ranks.size()), count);
  // An empty set has no last element to look at.
  if (count > 0) {
    EXPECT_EQ(*ranks.rbegin(), count) << "expected ranks run from 1 to " << count;
  }

  // The ranking: every player, by points, with the previous run's place and the change.
  ASSERT_EQ(report.ranking.size(), expected.size());
  double previousRowPoints = 0.0;
  for (std::size_t i = 0; i < report.ranking.size(); ++i) {
    const RankingRow& row = report.ranking[i];
    SCOPED_TRACE("ranking row of " + Utf8(row.name));
    ASSERT_TRUE(expected.count(row.name));
    const PlayerModel& player = expected.at(row.name).player;
    const double points = RankingPoints(player);
    const double before = previousPoints.at(row.name);
    // This includes the slot filled above, so the ranking's history must agree with the results
    // table of the same report.
    EXPECT_EQ(row.placeFrom, player.placeFrom) << "place history";
    EXPECT_EQ(row.previousPlace, previousPlace.at(row.name)) << "previous ranking place";
    ExpectRoundedFrom(row.points, points, "ranking points");
    ExpectRoundedFrom(row.change, std::abs(points - before), "change");
    // Unchanged points are shown with "-". The small margin keeps a rounding error in the sums
    // from counting as a rise.
    EXPECT_EQ(row.changeSign, points > before + 1e-9 ? '+' : '-');
    // Points are sums of doubles, so equality is tested with a margin. Players with equal points
    // share a place, shown as three blanks like in the results table.
    const bool shared = i > 0 && std::abs(points - previousRowPoints) < 1e-9;
    if (i > 0) {
      EXPECT_LE(points, previousRowPoints + 1e-9) << "ranking order";
    }
    EXPECT_EQ(row.placeField, shared ? "   " : Right(static_cast<int>(i + 1), 2) + ".");
    previousRowPoints = points;
  }
}

// The four runs build on each other through the files on disk and the model in the fixture, so
// their order cannot be changed. Each step is wrapped so that a fatal failure stops the season and
// prints the program's last output.
TEST_F(SeasonTest, FourTournamentsFromSetUpToAutomaticMode) {
  ASSERT_NO_FATAL_FAILURE(SetUpNewGame("Frühjahrspokal")) << last_output_;

  {
    SCOPED_TRACE("tournament 1: four newcomers");
    RunPlan plan;
    plan.deadline = "01.03.2025";
    // Müller's clubs are typed out of order and must come back as 250, 190, 140, 97, 33, 7.
    plan.newcomers = {{"Müller", {33, 250, 7, 190, 97, 140}},
                      {"Anna Falk", {350, 175, 103, 45, 20, 1}},
                      {"Carla Stern", {300, 220, 160, 110, 37, 3}},
                      {"Dieter Wolf", {340, 260, 185, 115, 41, 4}}};
    plan.nextName = "Sommerpokal";
    ASSERT_NO_FATAL_FAILURE(PlayTournament(plan)) << last_output_;
    EXPECT_NE(ReadBytes(File(".SPI")).find("M\x81ller\r\n"), std::string::npos)
        << "the typed ü is stored as the CP437 byte 81h";
  }

  // The game master lets one NMR be saved, and shows expected values and clubs in the reports
  // (the second switch typed in lower case).
  ASSERT_NO_FATAL_FAILURE(EditTournamentFile(14, "0 ", "1 "));
  ASSERT_NO_FATAL_FAILURE(EditTournamentFile(17, "N ", "J "));
  // The run that follows is expected to write this switch back as a capital J, because
  // TournamentFileLines knows no other form.
  ASSERT_NO_FATAL_FAILURE(EditTournamentFile(18, "N ", "j "));
  // Repeats the three edits in the model. Without this the next run would be checked against the
  // old settings and the wrong report columns.
  tournament_.settings.nmrSavingMoves = 1;
  tournament_.settings.showExpected = true;
  tournament_.settings.showClubValues = true;

  {
    SCOPED_TRACE("tournament 2: swaps, a rejected try, an NMR saving move");
    RunPlan plan;
    plan.deadline = "29.03.2025";
    // The first try, 33 to 40, is rejected, so the club of 33 must stay and only 7 become 9.
    plan.moves["Müller"] = Move{{{7, 9}}, Swaps{{33, 40}}};
    // An empty Move means that a move arrived without swaps; the std::nullopt on the next line
    // means that none arrived.
    plan.moves["Anna Falk"] = Move{};
    plan.moves["Carla Stern"] = std::nullopt;
    plan.moves["Dieter Wolf"] = Move{{{260, 250}}, std::nullopt};
    plan.nextName = "Herbstcup";
    ASSERT_NO_FATAL_FAILURE(PlayTournament(plan)) << last_output_;
    EXPECT_NE(last_output_.find("Automatischer NMR-Sparzug!"), std::string::npos);
  }

  {
    SCOPED_TRACE("tournament 3: the second NMR in a row excludes");
    RunPlan plan;
    plan.deadline = "26.04.2025";
    plan.moves["Müller"] = Move{};
    // Two swaps are possible because the move without swaps in tournament 2 left one saved, which
    // adds to the one allotted now.
    plan.moves["Anna Falk"] = Move{{{45, 60}, {20, 25}}, std::nullopt};
    // The count is already 1 from tournament 2, which uses up the single saving move, so this NMR
    // excludes her from the results.
    plan.moves["Carla Stern"] = std::nullopt;
    plan.moves["Dieter Wolf"] = Move{};
    plan.nextName = "Winterpreis";
    ASSERT_NO_FATAL_FAILURE(PlayTournament(plan)) << last_output_;
    EXPECT_NE(last_output_.find(" 1 NMRs in Folge"), std::string::npos);
    EXPECT_NE(last_output_.find(" 2. NMR in Folge!"), std::string::npos);
  }

  ASSERT_NO_FATAL_FAILURE(EditTournamentFile(20, "N ", "J "));
  tournament_.settings.autoSingleSwap = true;

  {
    SCOPED_TRACE("tournament 4: automatic mode");
    // Moves, newcomers and a next name are left out because PlayTournament types none of them in
    // automatic mode.
    RunPlan plan;
    plan.deadline = "24.05.2025";
    ASSERT_NO_FATAL_FAILURE(PlayTournament(plan)) << last_output_;
  }
  // The model now describes the tournament after the four that were evaluated.
  EXPECT_EQ(tournament_.tournamentNo, 5);

  // The season read back from the archive: every tournament, oldest first.
  MemoryFileSystem files;
  // Copies the whole game folder into memory under paths relative to it, with "/" between the
  // parts on every platform, so that LoadSeason sees the files the program really wrote.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game_)) {
    const std::string name = fs::relative(entry.path(), game_).generic_string();
    if (entry.is_directory()) {
      files.folders.insert(name);
    } else {
      files.files[name] = ReadBytes(entry.path());
    }
  }
  const Season season = LoadSeason(files, kFileBase, kFileBase + ".SPI");
  // The first notice is read for the message only when the check fails, and then there is at least
  // one.
  EXPECT_TRUE(season.notices.empty()) << season.notices.front();
  ASSERT_EQ(season.tournaments.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(season.tournaments[i].tournamentNo, i + 1);
  // The second tournament has the name that was typed as the next one during the first run.
  EXPECT_EQ(season.tournaments[1].tournamentName, Cp437("Sommerpokal"));
}

}  // namespace
}  // namespace wibo::testing
