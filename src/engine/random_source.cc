// The seeded random source of the program.
#include "engine/random_source.h"

#include <chrono>
#include <random>

namespace wibo {
namespace {

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  // The top 15 bits of a 64-bit draw: uniform in 0..32767.
  int Next() override { return static_cast<int>(engine_() >> 49); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace

std::uint64_t SystemClock::Ticks() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::unique_ptr<RandomSource> MakeSeededRandom(std::uint64_t seed) {
  return std::make_unique<SeededRandom>(seed);
}

}  // namespace wibo
