// LoadSeason over an archive of 30 and of 500 tournaments of 100 players each, on the disk
// through the program's own file system, as a run and --export read it; and the reading of one
// data file alone.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "state/game_folder.h"
#include "state/real_file_system.h"
#include "state/results_file.h"
#include "state/season_data.h"
#include "support/example_game.h"

namespace wibo {
namespace {

constexpr int kPlayers = 100;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Tournament `number` of a full table: every player with a result and ranking points.
TournamentResults FullTournament(int number) {
  TournamentResults results{.gameName = "Beispiel",
                            .masterName = "J\x94rg Brandt",
                            .tournamentNo = number,
                            .tournamentName = "Turnier " + std::to_string(number),
                            .rows = {}};
  for (int i = 1; i <= kPlayers; ++i) {
    TournamentResultRow row;
    row.name = "Spieler " + std::to_string(i);
    row.place = row.placeTo = i;
    row.holeStrokes = {3, 4, 5, 3, 4, 5, 3, 4, 5, 6};
    row.totalStrokes = 42;
    row.expectedValue = 90000 + i;
    row.clubs = {300, 250, 200, 150, 100, 50};
    row.rankingPoints = 20000.0L / (i + number);
    row.rankingPlace = i;
    results.rows.push_back(row);
  }
  return results;
}

// A game folder of the example game after `tournaments` runs, each with its data file.
class ArchiveOnDisk {
 public:
  explicit ArchiveOnDisk(int tournaments) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wibo_season_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    std::string tournament = testing::ReadExample("Beispiel.TUR");
    tournament.replace(tournament.find("6 -tes"), 1, std::to_string(tournaments + 1));
    WriteFile(folder_ / "Beispiel.TUR", tournament);
    WriteFile(folder_ / "Beispiel.SPI", testing::ReadExample("Beispiel.SPI"));
    std::filesystem::create_directory(folder_ / "Beispiel-Archiv");
    for (int number = 1; number <= tournaments; ++number) {
      const std::string stem = "Beispiel-Archiv/Beispiel-" + std::to_string(number);
      WriteFile(folder_ / (stem + ".csv"),
                FormatResultsFile(FullTournament(number), "Beispiel", 1));
      WriteFile(folder_ / (stem + ".txt"), "Bericht");
      WriteFile(folder_ / (stem + ".HTM"), "Seite");
    }
  }
  ~ArchiveOnDisk() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// Argument: the number of tournaments in the archive.
void BM_LoadSeason(benchmark::State& state) {
  const int tournaments = static_cast<int>(state.range(0));
  ArchiveOnDisk archive(tournaments);
  const std::filesystem::path before = std::filesystem::current_path();
  // The program works in the game's folder.
  std::filesystem::current_path(archive.folder());
  for (auto _ : state) {
    RealFileSystem system(TextEncoding::kUtf8);
    GameFolder files(system, TextEncoding::kUtf8);
    const Season season = LoadSeason(files, "Beispiel", "Beispiel.SPI");
    if (static_cast<int>(season.tournaments.size()) != tournaments || !season.notices.empty()) {
      state.SkipWithError("the season is not read whole");
      break;
    }
    benchmark::DoNotOptimize(season);
  }
  std::filesystem::current_path(before);
}
BENCHMARK(BM_LoadSeason)->ArgName("tournaments")->Arg(30)->Arg(500)->Unit(benchmark::kMillisecond);

// The reading of one data file of 100 players alone, without the file system.
void BM_ParseResultsFile(benchmark::State& state) {
  const std::string bytes = FormatResultsFile(FullTournament(3), "Beispiel", 1);
  for (auto _ : state) benchmark::DoNotOptimize(ParseResultsFile(bytes, "Beispiel"));
}
BENCHMARK(BM_ParseResultsFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wibo

BENCHMARK_MAIN();
