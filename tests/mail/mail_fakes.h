// A clock and a random source of fixed values, for the tests of composed mails.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/random_source.h"

namespace wibo::testing {

/// Always the same moment, given in seconds since 1970.
class FixedClock : public Clock {
 public:
  explicit FixedClock(std::int64_t seconds) : seconds_(seconds) {}
  std::uint64_t Ticks() override {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(seconds_))
            .count());
  }

 private:
  std::int64_t seconds_;
};

/// 1, 2, 3, ...
class CountingRandom : public RandomSource {
 public:
  int Next() override { return ++count_ % 32768; }

 private:
  int count_ = 0;
};

}  // namespace wibo::testing
