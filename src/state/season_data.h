// One tournament's results as the archive keeps them as data, and the season read back from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// One player's line of a tournament, with the values of the run that evaluated it.
struct TournamentResultRow {
  std::string name;  ///< CP437, as PlayerRecord::name.
  int place = 0;     ///< 0: no result in this tournament (NMR).
  std::array<int, kHoleCount> holeStrokes{};
  int totalStrokes = 0;
  std::int32_t expectedValue = 0;       ///< As PlayerRecord::expectedValue; 0 when not computed.
  std::array<int, kClubCount> clubs{};  ///< After the run.
  int savedSwaps = 0;                   ///< After the run.
  int nmrCount = 0;                     ///< NMRs in a row after the run.
  Real rankingPoints = 0;               ///< After the run, x 10000, as PlayerRecord.
  int rankingPlace = 0;                 ///< After the run.
};

/// The data file of one tournament.
struct TournamentResults {
  std::string gameName;    ///< CP437.
  std::string masterName;  ///< CP437.
  int tournamentNo = 0;
  std::string tournamentName;             ///< CP437.
  std::vector<TournamentResultRow> rows;  ///< In the order of the ranking after the run.
};

/// Every tournament of the archive whose data file could be read.
struct Season {
  std::vector<TournamentResults> tournaments;  ///< Oldest first.
  /// Files of the archive that were left out, each as its quoted name, ": " and why (CP437,
  /// German): edited or truncated, of another game, a link or another user's file.
  std::vector<std::string> notices;
};

/// The season of the game `fileBaseName` from the data files of its archive; `playerFile` is the
/// game's player file, whose owner's entries are the game's.
Season LoadSeason(FileSystem& files, const std::string& fileBaseName,
                  const std::string& playerFile);

}  // namespace wibo
