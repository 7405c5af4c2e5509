// One tournament's results as the archive keeps them as data, and the season read back from them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/file_system.h"
#include "state/game.h"

namespace wibo {

/// One player's line of a tournament, with the values of the run that evaluated it.
struct TournamentResultRow {
  std::string name;  ///< CP437, as PlayerRecord::name.
  int place = 0;     ///< 0: no result in this tournament (NMR).
  int placeTo = 0;   ///< The last of the places shared with `place`; `place` when none is shared.
  std::array<int, kHoleCount> holeStrokes{};
  int totalStrokes = 0;                 ///< 0 without a result.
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

/// The results of the tournament the game's run has just evaluated, taken from the game once its
/// table is in the order of the ranking after the run (and before the next tournament's number
/// and name replace the evaluated one's).
TournamentResults ResultsOfTournament(const Game& game);

/// The data file of tournament `tournamentNo` that the run which saved the player file
/// `savedPlayerFile` wrote (its generation is that file's); nothing when none is. Entries not
/// read (links, another user's, unreadable) are named in `leftAlone` as ReadArchivedEntry does.
std::optional<std::string> DataFileOfRun(FileSystem& files, const std::string& fileBaseName,
                                         const std::string& playerFile, int tournamentNo,
                                         std::string_view savedPlayerFile,
                                         std::vector<std::string>& leftAlone);

/// The season of the game `fileBaseName` from the data files of its archive; `playerFile` is the
/// game's player file, whose owner's entries are the game's. Only the tournaments up to the last
/// one evaluated (the tournament file's number less one) count, so that the files of an older
/// game of the same name with higher numbers are not taken for this one's. Where a tournament has
/// more than one data file (a game set up again, a run taken back whose file stayed), the one
/// written last counts: the one with the highest suffix, as every run takes the next free name.
/// A file that cannot be used is named in `notices` and left out.
Season LoadSeason(FileSystem& files, const std::string& fileBaseName,
                  const std::string& playerFile);

}  // namespace wibo
