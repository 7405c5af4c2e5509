// The checks that every moves file the program accepts must pass, for the fuzz target, its
// replay and the property tests.
#pragma once

#include <string>
#include <string_view>

namespace wibo::testing {

struct MovesFileRunCheck {
  /// How many of the two small games (one in swap mode, one in set mode) took the file.
  int acceptedBy = 0;
  /// Empty, or what went wrong with an accepted file, in a few words.
  std::string problem;
};

/// Checks `bytes` as the moves file of two small games of three players, for tournament 3: one
/// with one swap per move, one with whole sets. For each game that takes the file, the run from
/// it must end with exit code 0, the player and tournament files it writes must load again, and
/// the dialogue typed with the checked moves (every text keyed as the file gives it) must write
/// the same files, so that the file holds nothing the dialogue would not take as typed.
MovesFileRunCheck CheckMovesFileRun(std::string_view bytes);

}  // namespace wibo::testing
