// Timings of the scoring engine: the fast search against the plain queue search.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "engine/club_set_evaluation.h"
#include "engine/club_set_evaluation_baseline.h"
#include "engine/swap_search.h"

namespace wibo {
namespace {

constexpr std::array<int16_t, 10> kBases = {150, 175, 200, 225, 250, 275, 300, 325, 350, 200};

Game MakeGame() {
  Game game;
  InitGameState(game);
  for (int h = 1; h <= 10; ++h) game.state.holeBases[h] = kBases[h - 1];
  return game;
}

/// 100 fixed club sets of the kind players hold: one long club down to a short one, in
/// descending order.
std::vector<Clubs> RealisticSets() {
  std::mt19937 random(4711);
  auto uniform = [&random](int low, int high) {
    return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  std::vector<Clubs> sets(100);
  for (Clubs& clubs : sets) {
    clubs[1] = uniform(250, 350);
    clubs[2] = uniform(150, 249);
    clubs[3] = uniform(90, 170);
    clubs[4] = uniform(40, 110);
    clubs[5] = uniform(10, 60);
    clubs[6] = uniform(1, 5);
  }
  return sets;
}

int32_t Fast(GameState& state, const Clubs& clubs, int32_t limit) {
  return EvaluateClubSet(state, clubs, limit);
}

/// The search's own rating (nullptr) for the fast runs, the queue search for the baseline.
template <ClubSetEvaluator evaluate>
constexpr ClubSetEvaluator SearchEvaluator() {
  return evaluate == &Fast ? nullptr : evaluate;
}

int32_t Baseline(GameState& state, const Clubs& clubs, int32_t limit) {
  return EvaluateClubSetBaseline(state, clubs, limit);
}

template <ClubSetEvaluator evaluate>
void BM_EvaluateClubSet(benchmark::State& run) {
  Game game = MakeGame();
  const std::vector<Clubs> sets = RealisticSets();
  std::size_t next = 0;
  for (auto _ : run) {
    benchmark::DoNotOptimize(evaluate(game.state, sets[next], EvaluationCeiling));
    next = next + 1 == sets.size() ? 0 : next + 1;
  }
}

template <ClubSetEvaluator evaluate>
void BM_SuggestSwapSearch(benchmark::State& run) {
  Game game = MakeGame();
  Clubs clubs;
  const int16_t values[] = {350, 175, 90, 45, 20, 1};
  for (int i = 1; i <= 6; ++i) clubs[i] = values[i - 1];
  for (auto _ : run) {
    benchmark::DoNotOptimize(
        SearchBestSwap(game.state, clubs, nullptr, SearchEvaluator<evaluate>()));
  }
}

template <ClubSetEvaluator evaluate>
void BM_HundredPlayers(benchmark::State& run) {
  Game game = MakeGame();
  const std::vector<Clubs> sets = RealisticSets();
  for (auto _ : run) {
    for (const Clubs& clubs : sets) {
      benchmark::DoNotOptimize(
          SearchBestSwap(game.state, clubs, nullptr, SearchEvaluator<evaluate>()));
    }
  }
}

BENCHMARK(BM_EvaluateClubSet<Fast>)->Name("EvaluateClubSet/fast");
BENCHMARK(BM_EvaluateClubSet<Baseline>)->Name("EvaluateClubSet/baseline");
BENCHMARK(BM_SuggestSwapSearch<Fast>)
    ->Name("SuggestSwapSearch/fast")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SuggestSwapSearch<Baseline>)
    ->Name("SuggestSwapSearch/baseline")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredPlayers<Fast>)->Name("HundredPlayers/fast")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredPlayers<Baseline>)
    ->Name("HundredPlayers/baseline")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wibo

BENCHMARK_MAIN();
