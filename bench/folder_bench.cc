// Whole runs in memory through RunProgram: the README's scripted run of the example game, alone
// and beside 10,000 other files, and the moves run of a full table of 100 players.

// The counter "listings" is how often the folder was read per run; after the table come the ratios
// of the medians, crowded folder / the game's files alone. The moves run's counters are the syncs
// of one run: "file_syncs" (a file written and synced), "folder_syncs" (a folder's entries made
// durable).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/run_sequence.h"
#include "engine/random_source.h"
#include "state/game_folder.h"
#include "support/example_run.h"
#include "support/full_game.h"
#include "support/memory_file_system.h"
#include "support/screen_console.h"

namespace wibo {
namespace {

// Arguments: the number of other files; 1 when the lock file of the run before is there (a game
// in use), 0 when not (the example game as copied).
void BM_ExampleRun(benchmark::State& state) {
  std::map<std::string, std::string> files = testing::OtherFiles(static_cast<int>(state.range(0)));
  files.merge(testing::ExampleGameFiles());
  if (state.range(1) != 0) files["Beispiel.LCK"] = "";
  std::size_t listings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto memory = std::make_unique<testing::MemoryFileSystem>();
    memory->files = files;
    testing::ScreenConsole console;
    console.Type(testing::kExampleRunKeys);
    auto random = MakeSeededRandom(42);
    state.ResumeTiming();
    GameFolder folder(*memory, TextEncoding::kUtf8);
    if (RunProgram(console, folder, *random) != 0 || !memory->Has("Beispiel.SPI.alt")) {
      state.SkipWithError("the run did not complete");
      break;
    }
    state.PauseTiming();
    listings += memory->listings;
    memory.reset();
    state.ResumeTiming();
  }
  state.counters["listings"] =
      benchmark::Counter(static_cast<double>(listings), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExampleRun)
    ->ArgNames({"other_files", "lock_file"})
    ->ArgsProduct({{0, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The moves run of a full table, every player making `move`.
void FullMovesRun(benchmark::State& state, const std::string& move) {
  testing::MemoryFileSystem game;
  game.files = testing::FullGameFiles();
  game.files["zuege.txt"] = testing::FullGameMoves(game, move);
  std::size_t fileSyncs = 0;
  std::size_t folderSyncs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto memory = std::make_unique<testing::MemoryFileSystem>();
    memory->files = game.files;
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
    for (const testing::MemoryFileSystem::Operation& operation : memory->operations) {
      if (operation.operation == "close") ++fileSyncs;
      if (operation.operation == "syncdir") ++folderSyncs;
    }
    memory.reset();
    state.ResumeTiming();
  }
  state.counters["file_syncs"] =
      benchmark::Counter(static_cast<double>(fileSyncs), benchmark::Counter::kAvgIterations);
  state.counters["folder_syncs"] =
      benchmark::Counter(static_cast<double>(folderSyncs), benchmark::Counter::kAvgIterations);
}
// Every player moving without a swap.
void BM_FullMovesRun(benchmark::State& state) { FullMovesRun(state, "-"); }
BENCHMARK(BM_FullMovesRun)->Unit(benchmark::kMillisecond);

// Every player swapping his shortest club, 60, for 65 (the one swap of his move).
void BM_FullMovesRunWithSwaps(benchmark::State& state) { FullMovesRun(state, "60>65"); }
BENCHMARK(BM_FullMovesRunWithSwaps)->Unit(benchmark::kMillisecond);

// Prints the ratio of each run's median to the median among the game's files alone.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      medians_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* lock : {"lock_file:0", "lock_file:1"}) {
      const auto alone =
          medians_.find(std::string("BM_ExampleRun/other_files:0/") + lock + "_median");
      const auto crowded =
          medians_.find(std::string("BM_ExampleRun/other_files:10000/") + lock + "_median");
      if (alone == medians_.end() || crowded == medians_.end()) continue;
      std::printf("%s: 10000 other files / the game's files alone: %.2f\n", lock,
                  crowded->second / alone->second);
    }
  }

 private:
  std::map<std::string, double> medians_;
};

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
  wibo::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
