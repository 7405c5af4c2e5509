// ScriptedRandom: a random source that gives the draws a test names.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/random_source.h"

namespace wibo::testing {

/// A random source that delivers the given draws in order, then repeats `fill` forever.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> draws, int fill = 0)
      : draws_(std::move(draws)), fill_(fill) {}
  int Next() override {
    ++calls_;
    return next_ < draws_.size() ? draws_[next_++] : fill_;
  }
  std::size_t calls() const { return calls_; }

 private:
  std::vector<int> draws_;
  std::size_t next_ = 0;
  int fill_;
  std::size_t calls_ = 0;
};

}  // namespace wibo::testing
