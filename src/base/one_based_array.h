// OneBasedArray: the game's fixed arrays, indexed from 1 as the game counts.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace wibo {

/// A fixed array indexed from 1 to N, as every array of the game is: holes 1..10, clubs 1..6,
/// players 1..100, history slots 1..10.
template <typename T, int N>
class OneBasedArray {
 public:
  static constexpr int kSize = N;

  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return values_[i - 1];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return values_[i - 1];
  }

  void Fill(const T& value) { std::fill(values_, values_ + N, value); }
  T* begin() { return values_; }
  T* end() { return values_ + N; }
  const T* begin() const { return values_; }
  const T* end() const { return values_ + N; }
  T* data() { return values_; }
  const T* data() const { return values_; }

  friend bool operator==(const OneBasedArray&, const OneBasedArray&) = default;

 private:
  T values_[N]{};
};

}  // namespace wibo
