// The season read back from the data files of the archive, and the results of a run's
// tournament as its data file keeps them.
#include "state/season_data.h"

#include <optional>

#include "base/cp437_text.h"
#include "base/number_format.h"
#include "base/run_end.h"
#include "state/game_files.h"
#include "state/report_archive.h"
#include "state/results_file.h"
#include "state/tournament_file.h"

namespace wibo {
namespace {

// Without a tournament file to say how far the game has come, the archive is searched until this
// many numbers in a row have no data file.
constexpr int kNumbersWithoutDataFile = 100;

// The number of the last tournament evaluated: the tournament file holds the next one's.
std::optional<int> LastEvaluatedTournament(FileSystem& files, const std::string& fileBaseName) {
  const std::string name = GameFileName(fileBaseName, kTournamentFileExtension);
  try {
    if (const std::optional<std::string> contents = files.ReadAll(name)) {
      return ParseTournamentFile(*contents, name).tournamentNo - 1;
    }
  } catch (const FatalError&) {
  } catch (const SwitchLineError&) {
  }
  return std::nullopt;
}

// False, with the notice why, when the archive folder is a link or may be another user's:
// nothing in it is read then.
bool ArchiveIsTheGames(FileSystem& files, const std::string& fileBaseName,
                       const std::string& playerFile, std::vector<std::string>& notices) {
  const std::string folder = ArchiveFolderName(fileBaseName);
  if (files.LinkTarget(folder)) {
    notices.push_back("\"" + folder + "\": eine Verknüpfung, der nicht gefolgt wird"_cp437);
    return false;
  }
  try {
    RefuseForeignArchive(files, fileBaseName, playerFile);
  } catch (const FatalError&) {
    notices.push_back("\"" + folder +
                      "\": gehört einem anderen Benutzer oder darf von anderen geändert "
                      "werden"_cp437);
    return false;
  }
  return true;
}

// The tournament of the data file `name`, meant to hold tournament `tournamentNo`; nothing, with
// the notice why, when it cannot be used.
std::optional<TournamentResults> ReadDataFile(FileSystem& files, const std::string& name,
                                              const std::string& fileBaseName,
                                              const std::string& playerFile, int tournamentNo,
                                              std::vector<std::string>& notices) {
  const std::optional<std::string> contents = ReadArchivedEntry(files, name, playerFile, notices);
  if (!contents) return std::nullopt;
  ParsedResultsFile parsed = ParseResultsFile(*contents, fileBaseName);
  const auto notice = [&](const std::string& why) {
    notices.push_back("\"" + name + "\": " + why);
    return std::nullopt;
  };
  switch (parsed.fit) {
    case ResultsFileFit::kDamaged:
      return notice("ist unvollständig oder wurde von Hand geändert"_cp437);
    case ResultsFileFit::kOtherGame:
      return notice("gehört zu einer anderen Partie"_cp437);
    case ResultsFileFit::kOtherVersion:
      return notice("stammt von einer anderen Version des Programms"_cp437);
    case ResultsFileFit::kThisGame:
      break;
  }
  if (parsed.results.tournamentNo != tournamentNo) {
    return notice("gehört zu Turnier "_cp437 + FormatInt(parsed.results.tournamentNo));
  }
  return std::move(parsed.results);
}

}  // namespace

TournamentResults ResultsOfTournament(const Game& game) {
  const GameState& state = game.state;
  TournamentResults results{.gameName = state.gameName,
                            .masterName = state.masterName,
                            .tournamentNo = state.tournamentNo,
                            .tournamentName = state.tournamentName,
                            .rows = {}};
  for (int i = 1; i <= game.table.playerCount; ++i) {
    const PlayerRecord& player = game.table.players[i];
    TournamentResultRow row;
    row.name = player.name;
    row.place = player.placeFrom[kHistorySlots];
    row.placeTo = player.placeTo[kHistorySlots];
    for (int hole = 1; hole <= kHoleCount; ++hole) {
      row.holeStrokes[hole - 1] = player.holeStrokes[hole];
    }
    row.totalStrokes = player.totalStrokes == kNoResultStrokes ? 0 : player.totalStrokes;
    row.expectedValue = player.expectedValue;
    for (int club = 1; club <= kClubCount; ++club) row.clubs[club - 1] = player.clubs[club];
    row.savedSwaps = player.savedSwaps;
    row.nmrCount = player.nmrCount;
    row.rankingPoints = player.rankingPoints;
    row.rankingPlace = player.rankingPlace;
    results.rows.push_back(std::move(row));
  }
  return results;
}

std::optional<std::string> DataFileOfRun(FileSystem& files, const std::string& fileBaseName,
                                         const std::string& playerFile, int tournamentNo,
                                         std::string_view savedPlayerFile,
                                         std::vector<std::string>& leftAlone) {
  const std::uint64_t generation = GenerationOfPlayerFile(savedPlayerFile);
  const std::vector<std::string> names =
      ArchivedDataNames(ArchiveListing(files, fileBaseName), fileBaseName, tournamentNo);
  // The newest first: a run taken back and made again alike names the same generation.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const std::optional<std::string> contents =
        ReadArchivedEntry(files, *name, playerFile, leftAlone);
    if (!contents) continue;
    const ParsedResultsFile parsed = ParseResultsFile(*contents, fileBaseName);
    if (parsed.fit == ResultsFileFit::kThisGame && parsed.generation == generation &&
        parsed.results.tournamentNo == tournamentNo) {
      return *name;
    }
  }
  return std::nullopt;
}

Season LoadSeason(FileSystem& files, const std::string& fileBaseName,
                  const std::string& playerFile) {
  Season season;
  if (!files.HasEntry(ArchiveFolderName(fileBaseName)) ||
      !ArchiveIsTheGames(files, fileBaseName, playerFile, season.notices)) {
    return season;
  }
  const std::optional<int> last = LastEvaluatedTournament(files, fileBaseName);
  const ArchiveListing archive(files, fileBaseName);
  int withoutFile = 0;
  for (int number = 1; last ? number <= *last : withoutFile < kNumbersWithoutDataFile; ++number) {
    const std::vector<std::string> names = ArchivedDataNames(archive, fileBaseName, number);
    if (names.empty()) {
      ++withoutFile;
      continue;
    }
    withoutFile = 0;
    // The one written last counts; those before it are of generations gone.
    if (std::optional<TournamentResults> results =
            ReadDataFile(files, names.back(), fileBaseName, playerFile, number, season.notices)) {
      season.tournaments.push_back(std::move(*results));
    }
  }
  return season;
}

}  // namespace wibo
