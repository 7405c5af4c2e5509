// The season's pages of a full table (100 players) with 30 and 500 tournaments in the archive:
// a whole moves run with its data file and pages, --pages of the whole archive, and the pages'
// and data's own share of a run.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "app/run_sequence.h"
#include "app/season_pages_files.h"
#include "engine/random_source.h"
#include "state/game_folder.h"
#include "state/player_file.h"
#include "state/results_file.h"
#include "state/season_data.h"
#include "state/season_page_names.h"
#include "state/tournament_file.h"
#include "support/full_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo {
namespace {

using Files = std::map<std::string, std::string>;

// The full game after `tournaments` runs: a data file and both reports of each in the archive,
// the tournament file at the next number, and the pages as --pages writes them.
const Files& ArchivedGame(int tournaments) {
  static std::map<int, Files> made;
  if (const auto it = made.find(tournaments); it != made.end()) return it->second;
  Files files = testing::FullGameFiles();
  TournamentValues values = ParseTournamentFile(files.at("Beispiel.TUR"), "Beispiel.TUR");
  values.tournamentNo = static_cast<int16_t>(tournaments + 1);
  files["Beispiel.TUR"] = FormatTournamentFile(values);
  const std::uint64_t generation = GenerationOfPlayerFile(files.at("Beispiel.SPI"));
  for (int no = 1; no <= tournaments; ++no) {
    TournamentResults results{.gameName = "Beispiel",
                              .masterName = values.masterName,
                              .tournamentNo = no,
                              .tournamentName = "Turnier " + std::to_string(no),
                              .rows = {}};
    for (int p = 1; p <= kMaxPlayers; ++p) {
      TournamentResultRow row;
      row.name = "Spieler " + std::to_string((p + no) % kMaxPlayers + 1);
      row.place = p;
      row.holeStrokes.fill(3);
      row.totalStrokes = 30 + p / 3;
      row.expectedValue = row.totalStrokes * 2160;
      row.clubs = {310, 260, 210, 160, 110, 60};
      row.savedSwaps = 1;
      row.rankingPoints = 10000.0L * (kMaxPlayers - p) / kMaxPlayers;
      row.rankingPlace = p;
      results.rows.push_back(row);
    }
    const std::string stem = "Beispiel-Archiv/Beispiel-" + std::to_string(no);
    files[stem + ".csv"] = FormatResultsFile(results, "Beispiel", generation);
    files[stem + ".txt"] = "Bericht\r\n";
    files[stem + ".HTM"] = "<HTML></HTML>\r\n";
  }
  testing::MemoryFileSystem memory;
  memory.files = files;
  memory.MakeFolder("Beispiel-Archiv");
  testing::ScreenConsole console;
  auto random = MakeSeededRandom(42);
  ProgramRequest request;
  request.gameName = "Beispiel";
  request.pages = true;
  GameFolder folder(memory, TextEncoding::kUtf8);
  RunProgram(console, folder, *random, request);
  return made[tournaments] = memory.files;
}

std::unique_ptr<testing::MemoryFileSystem> Loaded(const Files& files) {
  auto memory = std::make_unique<testing::MemoryFileSystem>();
  memory->files = files;
  memory->MakeFolder("Beispiel-Archiv");
  return memory;
}

// The counters: "pages", the pages written per run, and "page_kb", the size of all pages of
// the archive afterwards.
void CountPages(benchmark::State& state, const testing::MemoryFileSystem& memory,
                std::size_t& written) {
  for (const testing::MemoryFileSystem::Operation& operation : memory.operations) {
    if (operation.operation == "close" && operation.name.ends_with(".html.neu")) ++written;
  }
  state.counters["pages"] =
      benchmark::Counter(static_cast<double>(written), benchmark::Counter::kAvgIterations);
  std::size_t bytes = 0;
  for (const auto& [name, contents] : memory.files) {
    if (IsSeasonPagePath(name, "Beispiel")) bytes += contents.size();
  }
  state.counters["page_kb"] = static_cast<double>(bytes) / 1024;
}

// A moves run of the full table, every player moving without a swap.
void BM_RunWithPages(benchmark::State& state) {
  Files files = ArchivedGame(static_cast<int>(state.range(0)));
  {
    auto memory = Loaded(files);
    files["zuege.txt"] = testing::FullGameMoves(*memory);
  }
  std::size_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto memory = Loaded(files);
    testing::ScreenConsole console;
    auto random = MakeSeededRandom(42);
    ProgramRequest request;
    request.gameName = "Beispiel";
    request.movesFile = SystemText("zuege.txt");
    state.ResumeTiming();
    GameFolder folder(*memory, TextEncoding::kUtf8);
    if (RunProgram(console, folder, *random, request) != 0 || !memory->Has("Beispiel.SPI.alt")) {
      state.SkipWithError("the run did not complete");
      break;
    }
    state.PauseTiming();
    CountPages(state, *memory, written);
    memory.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RunWithPages)
    ->ArgName("tournaments")
    ->Arg(0)
    ->Arg(30)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond);

// --pages of the whole archive: with its pages gone (all written) and as it stands (none).
void BM_PagesCommand(benchmark::State& state) {
  Files files = ArchivedGame(static_cast<int>(state.range(0)));
  if (state.range(1) == 0) {
    std::erase_if(files, [](const auto& file) { return IsSeasonPagePath(file.first, "Beispiel"); });
  }
  std::size_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto memory = Loaded(files);
    testing::ScreenConsole console;
    auto random = MakeSeededRandom(42);
    ProgramRequest request;
    request.gameName = "Beispiel";
    request.pages = true;
    state.ResumeTiming();
    GameFolder folder(*memory, TextEncoding::kUtf8);
    if (RunProgram(console, folder, *random, request) != 0) {
      state.SkipWithError("--pages did not complete");
      break;
    }
    state.PauseTiming();
    CountPages(state, *memory, written);
    memory.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PagesCommand)
    ->ArgNames({"tournaments", "pages_there"})
    ->ArgsProduct({{30, 500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// What a run adds for its pages and data: the season read back, the run's data file made, and
// the index and the players' pages made and compared with those in the archive.
void BM_PagesAndDataOfARun(benchmark::State& state) {
  const Files& files = ArchivedGame(static_cast<int>(state.range(0)));
  auto memory = Loaded(files);
  GameFolder folder(*memory, TextEncoding::kUtf8);
  Game game;
  InitGameState(game);
  game.state.gameName = game.state.fileBaseName = "Beispiel";
  game.table = ParsePlayerFile(files.at("Beispiel.SPI"), "Beispiel.SPI");
  game.state.tournamentNo = static_cast<int16_t>(state.range(0) + 1);
  for (auto _ : state) {
    Season season = LoadSeason(folder, "Beispiel", "Beispiel.SPI");
    const TournamentResults run = ResultsOfTournament(game);
    benchmark::DoNotOptimize(FormatResultsFile(run, "Beispiel", 1));
    season.tournaments.push_back(run);
    const TournamentReportLinks links{"Beispiel-0.txt", "Beispiel-0.HTM"};
    benchmark::DoNotOptimize(ChangedPages(
        folder, game.state,
        PagesOfSeason(folder, game.state, season, RankingForPages(game.table, true), &links)));
  }
}
BENCHMARK(BM_PagesAndDataOfARun)
    ->ArgName("tournaments")
    ->Arg(30)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond);

// Of that, the season read back from the archive's data files alone.
void BM_LoadSeason(benchmark::State& state) {
  const Files& files = ArchivedGame(static_cast<int>(state.range(0)));
  auto memory = Loaded(files);
  GameFolder folder(*memory, TextEncoding::kUtf8);
  for (auto _ : state) benchmark::DoNotOptimize(LoadSeason(folder, "Beispiel", "Beispiel.SPI"));
}
BENCHMARK(BM_LoadSeason)->ArgName("tournaments")->Arg(30)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wibo

int main(int argc, char** argv) {
  // Five repetitions and their statistics unless the command line says otherwise.
  std::vector<char*> args = {argv[0]};
  char repetitions[] = "--benchmark_repetitions=5";
  char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  args.push_back(repetitions);
  args.push_back(aggregatesOnly);
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
