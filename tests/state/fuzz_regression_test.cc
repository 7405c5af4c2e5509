// Replays the fuzzing corpora of the two state file readers, of their round trips and of the
// moves file: every file loads into values the program can work with, or ends the run as an
// error or orderly end.

// What loads must load again, with the same values, once written. The moves files of their corpus
// are refused, or run like the dialogue and write files that load again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/loaded_state_checks.h"
#include "support/moves_file_checks.h"
#include "support/round_trip_checks.h"

namespace wibo::testing {
namespace {

namespace fs = std::filesystem;

// WIBO_SOURCE_DIR has to reach the compiler as a string that a path can be built from.
const fs::path kCorpusRoot = fs::path(WIBO_SOURCE_DIR) / "fuzz" / "corpus";

// Binary mode keeps line ends and control bytes as they are stored, which the readers are tested
// on. A path that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes the regular files directly inside the four folders, without going into subfolders. All
// four folders must exist, as directory_iterator throws for a missing one.
std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const char* folder :
       {"tournament_file", "player_file", "tournament_round_trip", "player_round_trip"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kCorpusRoot / folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  // The order of a directory_iterator is unspecified; sorting makes each run go through the files,
  // and report failures, in the same order.
  std::sort(files.begin(), files.end());
  return files;
}

// SeedsEndAsIntended compares outcomes by these texts, so each needs a text of its own. A new
// outcome without a case would come out as "?" and equal any other unnamed one.
const char* Name(ParseOutcome outcome) {
  switch (outcome) {
    case ParseOutcome::kLoaded:
      return "loaded";
    case ParseOutcome::kFatalError:
      return "fatal error";
    case ParseOutcome::kOrderlyEnd:
      return "orderly end";
  }
  return "?";
}

// Each file goes through both readers: a player file is just as hostile a tournament file.
TEST(FuzzRegressionTest, EveryCorpusFileLoadsSoundlyOrEndsTheRun) {
  const std::vector<fs::path> files = CorpusFiles();
  // With no files the loop would check nothing and still pass, so the test stops here instead.
  ASSERT_GE(files.size(), 2u) << "no corpus under " << kCorpusRoot;
  for (const fs::path& path : files) {
    const std::string contents = ReadBytes(path);
    // Declared inside the loop, so that a problem found in one file cannot be reported again for
    // the next.
    std::string problem;
    // The outcome is dropped on purpose: loading and ending the run are both acceptable here, and
    // only a text in problem counts as a failure.
    ParseTournamentForCheck(contents, problem);
    EXPECT_EQ(problem, "") << "as tournament file: " << path.filename();
    ParsePlayersForCheck(contents, problem);
    EXPECT_EQ(problem, "") << "as player file: " << path.filename();
  }
}

// Whatever a run loads it saves again; the next run must load that file with the same values.
TEST(FuzzRegressionTest, EveryCorpusFileThatLoadsLoadsAgainOnceWritten) {
  // Files of all four folders go through both round trips, including those that a reader refuses.
  // The checks must therefore return an empty string for a file that does not load, as well as for
  // one that comes back with the same values.
  for (const fs::path& path : CorpusFiles()) {
    const std::string contents = ReadBytes(path);
    EXPECT_EQ(CheckTournamentRoundTrip(contents), "") << "as tournament file: " << path.filename();
    EXPECT_EQ(CheckPlayerRoundTrip(contents), "") << "as player file: " << path.filename();
  }
}

// The seeds are made to reach given ends; a reader that starts accepting or refusing one of
// them has changed behaviour.
TEST(FuzzRegressionTest, SeedsEndAsIntended) {
  // The key is the file name within tournament_file. A std::map keeps only the first of two equal
  // keys, so a name listed twice would silently lose its second expectation. Note that a bad or
  // blank switch is an orderly end, whereas a malformed number is a fatal error.
  const std::map<std::string, ParseOutcome> tournamentSeeds = {
      {"beispiel.tur", ParseOutcome::kLoaded},
      {"lone_lf.tur", ParseOutcome::kLoaded},
      {"no_labels.tur", ParseOutcome::kLoaded},
      {"no_line_end.tur", ParseOutcome::kLoaded},
      {"bad_switch.tur", ParseOutcome::kOrderlyEnd},
      {"blank_switch.tur", ParseOutcome::kOrderlyEnd},
      {"truncated.tur", ParseOutcome::kFatalError},
      {"base_too_long.tur", ParseOutcome::kFatalError},
      {"base_zero.tur", ParseOutcome::kFatalError},
      {"overflow.tur", ParseOutcome::kFatalError},
      {"not_a_number.tur", ParseOutcome::kFatalError},
      {"empty.tur", ParseOutcome::kFatalError},
      {"tournament_32767.tur", ParseOutcome::kFatalError},
      {"control_in_master.tur", ParseOutcome::kFatalError},
      {"utf8.tur", ParseOutcome::kFatalError},
      {"utf8_bom.tur", ParseOutcome::kFatalError},
  };
  // Kept apart from the table above because these names are looked up in another folder. A seed
  // for a round trip has to load, or there would be nothing to write.
  const std::map<std::string, ParseOutcome> tournamentRoundTripSeeds = {
      {"typed_names.tur", ParseOutcome::kLoaded},
  };
  // A game without players and a file without contents are different things: empty_game.spi loads,
  // empty.spi is a fatal error.
  const std::map<std::string, ParseOutcome> playerSeeds = {
      {"beispiel.spi", ParseOutcome::kLoaded},
      {"empty_game.spi", ParseOutcome::kLoaded},
      {"lone_lf.spi", ParseOutcome::kLoaded},
      {"long_name_place_100.spi", ParseOutcome::kLoaded},
      {"missing_block.spi", ParseOutcome::kFatalError},
      {"truncated_block.spi", ParseOutcome::kFatalError},
      {"club_351.spi", ParseOutcome::kFatalError},
      {"five_clubs.spi", ParseOutcome::kFatalError},
      {"too_many_players.spi", ParseOutcome::kFatalError},
      {"negative_count.spi", ParseOutcome::kFatalError},
      {"places_backwards.spi", ParseOutcome::kFatalError},
      {"ten_nmrs.spi", ParseOutcome::kFatalError},
      {"negative_nmrs.spi", ParseOutcome::kFatalError},
      {"place_101.spi", ParseOutcome::kFatalError},
      {"regression-place_1101.spi", ParseOutcome::kFatalError},
      {"empty.spi", ParseOutcome::kFatalError},
      {"dos_end.spi", ParseOutcome::kLoaded},
      {"count_below_records.spi", ParseOutcome::kFatalError},
      {"count_zero_with_records.spi", ParseOutcome::kFatalError},
      {"control_in_name.spi", ParseOutcome::kFatalError},
      {"utf8.spi", ParseOutcome::kFatalError},
      {"utf8_bom.spi", ParseOutcome::kFatalError},
  };
  const std::map<std::string, ParseOutcome> playerRoundTripSeeds = {
      {"typed_names.spi", ParseOutcome::kLoaded},
  };
  // Only needed for the calls and not looked at here: the first test already checks the problem
  // text for every file in these folders.
  std::string problem;
  for (const auto& [name, expected] : tournamentSeeds) {
    const ParseOutcome outcome =
        ParseTournamentForCheck(ReadBytes(kCorpusRoot / "tournament_file" / name), problem);
    // Comparing the names makes a failure read "loaded" against "fatal error". EXPECT rather than
    // ASSERT lets the remaining seeds run after a mismatch.
    EXPECT_STREQ(Name(outcome), Name(expected)) << name;
  }
  for (const auto& [name, expected] : playerSeeds) {
    const ParseOutcome outcome =
        ParsePlayersForCheck(ReadBytes(kCorpusRoot / "player_file" / name), problem);
    EXPECT_STREQ(Name(outcome), Name(expected)) << name;
  }
  for (const auto& [name, expected] : tournamentRoundTripSeeds) {
    const ParseOutcome outcome =
        ParseTournamentForCheck(ReadBytes(kCorpusRoot / "tournament_round_trip" / name), problem);
    EXPECT_STREQ(Name(outcome), Name(expected)) << name;
  }
  for (const auto& [name, expected] : playerRoundTripSeeds) {
    const ParseOutcome outcome =
        ParsePlayersForCheck(ReadBytes(kCorpusRoot / "player_round_trip" / name), problem);
    EXPECT_STREQ(Name(outcome), Name(expected)) << name;
  }
}

// Every moves file of its corpus passes the checks of the fuzz target; the seeds are taken by
// the games they are made for, or refused.
TEST(FuzzRegressionTest, EveryCorpusMovesFileIsRefusedOrRunsLikeTheDialogue) {
  const std::map<std::string, int> seeds = {
      {"swaps_utf8.txt", 1},      {"sets_cp437.txt", 1},   {"latin1_cr.txt", 1},
      {"decomposed_bom.txt", 1},  {"refused_text.txt", 0}, {"other_tournament.txt", 0},
      {"mixed_encodings.txt", 0},
  };
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kCorpusRoot / "moves_file")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string name = entry.path().filename().string();
    const MovesFileRunCheck check = CheckMovesFileRun(ReadBytes(entry.path()));
    EXPECT_EQ(check.problem, "") << name;
    if (seeds.count(name) != 0) {
      EXPECT_EQ(check.acceptedBy, seeds.at(name)) << name;
    }
  }
  EXPECT_GE(files, static_cast<int>(seeds.size()));
}

}  // namespace
}  // namespace wibo::testing
