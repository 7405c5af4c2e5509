// The seed of a test with random input: fixed, so that every run tries the same cases, unless
// WIBO_TEST_RANDOM_SEED names another; every failure of the test names the seed it ran with.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace wibo::testing {

inline constexpr const char* kRandomSeedVariable = "WIBO_TEST_RANDOM_SEED";

/// `fixed`, or the number in WIBO_TEST_RANDOM_SEED when that is set (a value that is no number
/// of 0..4294967295 fails the test and leaves `fixed`). While it lives, each failure of the test
/// shows the seed and how to run with it again.
class RandomSeed {
 public:
  explicit RandomSeed(std::uint32_t fixed)
      : value_(Choose(fixed)),
        trace_(__FILE__, __LINE__,
               "random seed " + std::to_string(value_) + " (" + kRandomSeedVariable + "=" +
                   std::to_string(value_) + " runs it again)") {}
  RandomSeed(const RandomSeed&) = delete;
  RandomSeed& operator=(const RandomSeed&) = delete;

  std::uint32_t value() const { return value_; }

 private:
  static std::uint32_t Choose(std::uint32_t fixed) {
    const char* given = std::getenv(kRandomSeedVariable);
    if (given == nullptr || *given == '\0') return fixed;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(given, &end, 10);
    if (!std::isdigit(static_cast<unsigned char>(*given)) || *end != '\0' || errno != 0 ||
        value > std::numeric_limits<std::uint32_t>::max()) {
      ADD_FAILURE() << kRandomSeedVariable << "=\"" << given << "\" is no seed of 0..4294967295";
      return fixed;
    }
    return static_cast<std::uint32_t>(value);
  }

  std::uint32_t value_;
  ::testing::ScopedTrace trace_;
};

}  // namespace wibo::testing
