// Timings of the scoring engine against the tests' reference queue search, side by side in one
// run on the same sets and bases: EvaluateClubSet, one SuggestSwap search, and the engine's share
// of a 100-player automatic tournament; then the medians' ratios, baseline time / engine time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/club_order.h"
#include "engine/club_set_evaluation.h"
#include "engine/club_set_evaluation_baseline.h"
#include "engine/swap_search.h"

namespace wibo {
namespace {

/// One evaluation's input: the tournament's bases and a club set.
struct Case {
  HoleBases bases;
  Clubs clubs;
};

using Random = std::mt19937;

int16_t Uniform(Random& random, int low, int high) {
  return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random));
}

Clubs MakeClubs(const std::array<int16_t, kClubCount>& values) {
  Clubs clubs;
  for (int k = 1; k <= kClubCount; ++k) clubs[k] = values[k - 1];
  return clubs;
}

HoleBases ExampleBases() {
  HoleBases bases;
  const int16_t values[kHoleCount] = {150, 175, 200, 225, 250, 275, 300, 325, 350, 200};
  for (int h = 1; h <= kHoleCount; ++h) bases[h] = values[h - 1];
  return bases;
}

/// Bases as the next tournament draws them: each in 150..350.
HoleBases DrawnBases(Random& random) {
  HoleBases bases;
  for (int h = 1; h <= kHoleCount; ++h) bases[h] = Uniform(random, 150, 350);
  return bases;
}

/// A set of the kind players write: one long club down to a short one, in descending order.
Clubs WrittenSet(Random& random) {
  return MakeClubs({Uniform(random, 250, 350), Uniform(random, 150, 249), Uniform(random, 90, 170),
                    Uniform(random, 40, 110), Uniform(random, 10, 60), Uniform(random, 1, 5)});
}

Clubs RandomSet(Random& random) {
  Clubs clubs;
  for (int k = 1; k <= kClubCount; ++k) clubs[k] = Uniform(random, kMinClubValue, kMaxClubValue);
  return clubs;
}

/// The sets of the worked examples of the stroke table and the swap suggestion.
std::vector<Clubs> ExampleSets() {
  return {MakeClubs({350, 175, 90, 45, 20, 1}), MakeClubs({300, 120, 80, 40, 20, 1}),
          MakeClubs({175, 152, 103, 76, 20, 1}), MakeClubs({278, 203, 177, 152, 53, 1})};
}

/// `clubs` after `swaps` automatic single swaps on `bases`, each applied as automatic mode does.
Clubs AfterAutomaticSwaps(const HoleBases& bases, Clubs clubs, int swaps) {
  Game game;
  InitGameState(game);
  game.state.holeBases = bases;
  PlayerRecord player;
  player.clubs = clubs;
  for (int swap = 0; swap < swaps; ++swap) {
    player.clubs = SearchBestSwap(game.state, player.clubs).bestSet;
    SortClubs(player);
  }
  return player.clubs;
}

enum class SetKind { kWritten, kSwapped, kRandom, kExamples };
enum class BaseKind { kExample, kDrawn };

constexpr std::pair<SetKind, const char*> kSetKinds[] = {{SetKind::kWritten, "written"},
                                                         {SetKind::kSwapped, "swapped"},
                                                         {SetKind::kRandom, "random"},
                                                         {SetKind::kExamples, "examples"}};
constexpr std::pair<BaseKind, const char*> kBaseKinds[] = {{BaseKind::kExample, "example_bases"},
                                                           {BaseKind::kDrawn, "drawn_bases"}};

/// `count` cases of one kind of set, on the example bases or each on bases of its own
/// ("swapped": written sets after 1, 2 or 3 automatic swaps on their bases; "examples": the four
/// sets of the worked examples, only four cases on the example bases unless `reordered`).
std::vector<Case> MakeCases(SetKind sets, BaseKind bases, int count, bool reordered) {
  Random random(4711 + 10 * static_cast<int>(sets) + static_cast<int>(bases));
  const std::vector<Clubs> examples = ExampleSets();
  std::vector<Case> cases;
  for (int i = 0; i < count; ++i) {
    Case c;
    c.bases = bases == BaseKind::kExample ? ExampleBases() : DrawnBases(random);
    switch (sets) {
      case SetKind::kWritten:
        c.clubs = WrittenSet(random);
        break;
      case SetKind::kSwapped:
        c.clubs = AfterAutomaticSwaps(c.bases, WrittenSet(random), 1 + i % 3);
        break;
      case SetKind::kRandom:
        c.clubs = RandomSet(random);
        break;
      case SetKind::kExamples:
        c.clubs = examples[i % examples.size()];
        if (bases == BaseKind::kExample && !reordered && i == 4) return cases;
        // In its 720 orders: the same value and table, but no branches to learn.
        for (int k = 0; reordered && k < i / 4 % 720; ++k)
          std::next_permutation(c.clubs.begin(), c.clubs.end());
        break;
    }
    cases.push_back(c);
  }
  return cases;
}

/// The player table of one automatic tournament: 40 sets as written, 40 after 1 to 3 automatic
/// swaps, 16 random ones and the four examples.
std::vector<Clubs> HundredPlayers(const HoleBases& bases) {
  Random random(815);
  std::vector<Clubs> players;
  for (int i = 0; i < 40; ++i) players.push_back(WrittenSet(random));
  for (int i = 0; i < 40; ++i)
    players.push_back(AfterAutomaticSwaps(bases, WrittenSet(random), 1 + i % 3));
  for (int i = 0; i < 16; ++i) players.push_back(RandomSet(random));
  for (const Clubs& clubs : ExampleSets()) players.push_back(clubs);
  return players;
}

/// The engine under test, or the queue search in its place.
enum class Engine { kFast, kBaseline };
constexpr std::pair<Engine, const char*> kEngines[] = {{Engine::kFast, "fast"},
                                                       {Engine::kBaseline, "baseline"}};

int32_t Evaluate(Engine engine, GameState& state, const Clubs& clubs, int32_t limit) {
  return engine == Engine::kFast ? EvaluateClubSet(state, clubs, limit)
                                 : EvaluateClubSetBaseline(state, clubs, limit);
}

SwapSearchResult Search(Engine engine, GameState& state, const Clubs& clubs) {
  return engine == Engine::kFast ? SearchBestSwap(state, clubs)
                                 : SearchBestSwap(state, clubs, nullptr, &EvaluateClubSetBaseline);
}

/// Reports the time per case besides the time per pass over all cases.
void CountCases(benchmark::State& run, std::size_t cases) {
  run.counters["per_case"] =
      benchmark::Counter(static_cast<double>(cases), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_EvaluateClubSet(benchmark::State& run, Engine engine, std::vector<Case> cases) {
  Game game;
  InitGameState(game);
  for (auto _ : run) {
    for (const Case& c : cases) {
      game.state.holeBases = c.bases;
      benchmark::DoNotOptimize(Evaluate(engine, game.state, c.clubs, kEvaluationCeiling));
    }
  }
  CountCases(run, cases.size());
}

/// The search of one SuggestSwap, without its progress display.
void BM_SuggestSwap(benchmark::State& run, Engine engine, std::vector<Case> cases) {
  Game game;
  InitGameState(game);
  for (auto _ : run) {
    for (const Case& c : cases) {
      game.state.holeBases = c.bases;
      benchmark::DoNotOptimize(Search(engine, game.state, c.clubs));
    }
  }
  CountCases(run, cases.size());
}

/// What the engine does for each player of an automatic tournament: the best single swap,
/// applied and sorted, then the evaluation of the player's result.
void BM_AutomaticRun(benchmark::State& run, Engine engine, HoleBases bases) {
  Game game;
  InitGameState(game);
  game.state.holeBases = bases;
  const std::vector<Clubs> players = HundredPlayers(bases);
  for (auto _ : run) {
    for (const Clubs& clubs : players) {
      PlayerRecord player;
      player.clubs = Search(engine, game.state, clubs).bestSet;
      SortClubs(player);
      benchmark::DoNotOptimize(Evaluate(engine, game.state, player.clubs, kEvaluationCeiling));
    }
  }
}

/// The console table, then for every benchmark run with both engines the ratio of the medians.
class SpeedupReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // The median of the repetitions, or the one run when there are none.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!median && !(run.run_type == Run::RT_Iteration && run.repetitions == 1)) continue;
      const std::string& name = run.run_name.function_name;
      const std::size_t slash = name.rfind('/');
      medians_[name.substr(0, slash)][name.substr(slash + 1)] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nbaseline / fast, medians of the repetitions:\n");
    for (const auto& [name, times] : medians_) {
      const auto fast = times.find("fast");
      const auto baseline = times.find("baseline");
      if (fast == times.end() || baseline == times.end()) continue;
      std::printf("  %-40s %7.1f\n", name.c_str(), baseline->second / fast->second);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> medians_;
};

// Every case is a different evaluation, as in a run: with a few cases repeated over and over
// the processor learns the queue search's branches, which no run lets it do. A search is 2101
// different evaluations by itself.
constexpr int kEvaluationCases = 1024;
constexpr int kSearchCases = 16;

void RegisterAll() {
  // The two engines one after the other on the same cases, so that both meet the same load.
  for (const auto& [bases, basesName] : kBaseKinds) {
    for (const auto& [sets, setsName] : kSetKinds) {
      const std::vector<Case> cases = MakeCases(sets, bases, kEvaluationCases, true);
      const std::vector<Case> searches = MakeCases(sets, bases, kSearchCases, false);
      for (const auto& [engine, engineName] : kEngines) {
        const std::string kind = std::string(setsName) + "/" + basesName + "/" + engineName;
        benchmark::RegisterBenchmark(("EvaluateClubSet/" + kind).c_str(), BM_EvaluateClubSet,
                                     engine, cases)
            ->Unit(benchmark::kMicrosecond);
      }
      for (const auto& [engine, engineName] : kEngines) {
        const std::string kind = std::string(setsName) + "/" + basesName + "/" + engineName;
        benchmark::RegisterBenchmark(("SuggestSwap/" + kind).c_str(), BM_SuggestSwap, engine,
                                     searches)
            ->Unit(benchmark::kMillisecond);
      }
    }
    Random random(2024);
    const HoleBases tournament = bases == BaseKind::kExample ? ExampleBases() : DrawnBases(random);
    for (const auto& [engine, engineName] : kEngines) {
      benchmark::RegisterBenchmark(
          ("AutomaticRun/100_players/" + std::string(basesName) + "/" + engineName).c_str(),
          BM_AutomaticRun, engine, tournament)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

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
  wibo::RegisterAll();
  wibo::SpeedupReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
