// The random source and the clock that a run is given.
#pragma once

#include <cstdint>
#include <memory>

namespace wibo {

/// Uniform integers 0..32767.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int Next() = 0;
};

/// The clock the random source is seeded from at program start.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t Ticks() = 0;
};

/// The system clock.
class SystemClock : public Clock {
 public:
  std::uint64_t Ticks() override;
};

/// The program's own random source: a good generator seeded once.
std::unique_ptr<RandomSource> MakeSeededRandom(std::uint64_t seed);

}  // namespace wibo
