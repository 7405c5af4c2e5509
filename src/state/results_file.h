// The data file of one tournament in the archive (NAME-Archiv/NAME-6.csv): its bytes written
// from a tournament's results and read back, with its checksum and its game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/season_data.h"

namespace wibo {

/// The file's bytes: UTF-8, CR LF, fields separated by semicolons (CsvRecord). A header record
/// (the format and its version, the game's name and file base name, the master, the tournament's
/// number and name, and the generation of the game that the run saved), a record of the column
/// names, one record per row, and an end record with the number of rows and a checksum of every
/// byte before it, so that a file truncated or changed by hand is noticed.
std::string FormatResultsFile(const TournamentResults& results, const std::string& fileBaseName,
                              std::uint64_t generation);

/// The generation that a run's data file names: the checksum of the player file it saved. An
/// undo finds the data file of the run it takes back by it.
std::uint64_t GenerationOfPlayerFile(std::string_view playerFile);

/// What a data file is to the game `fileBaseName`.
enum class ResultsFileFit {
  kThisGame,
  /// Whole, but of another game.
  kOtherGame,
  /// Written by another version of the program, whose layout this one does not know.
  kOtherVersion,
  /// Truncated, changed by hand, or no data file at all.
  kDamaged,
};

struct ParsedResultsFile {
  ResultsFileFit fit = ResultsFileFit::kDamaged;
  /// Only with kThisGame.
  TournamentResults results;
  std::uint64_t generation = 0;
};

ParsedResultsFile ParseResultsFile(std::string_view contents, const std::string& fileBaseName);

}  // namespace wibo
