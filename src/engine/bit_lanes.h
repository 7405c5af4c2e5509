// BitWindow: two 64-bit words worked on at once, the stroke search's 128-bit unit.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/simd_lanes.h"

namespace wibo {

// The bit sets of the stroke search and of the swap search's bound are arrays of 64-bit words,
// bit b in word b / 64, read and written two words at a time.

static_assert(std::endian::native == std::endian::little,
              "the bit sets are read as bytes, lowest bit first");

/// Two 64-bit words side by side: the compiler keeps them in one vector register where the
/// machine has one, and the bit operations work on both words at once.
using Lanes = SimdVector<uint64_t, 2>;
static_assert(sizeof(Lanes) == 16);

inline Lanes LoadLanes(const void* from) { return LoadSimd<Lanes>(from); }

inline void StoreLanes(void* to, Lanes lanes) { StoreSimd(to, lanes); }

/// The bits of a set from bit `offset` on, 128 at a time: two overlapping reads a byte apart
/// make up the shift by offset mod 8. Read(i) reads bytes offset / 8 + 16 i .. + 16.
class BitWindow {
 public:
  BitWindow() = default;
  BitWindow(const void* set, int offset)
      : from_(static_cast<const unsigned char*>(set) + (offset >> 3)), down_(offset & 7) {}

  Lanes Read(int i) const {
    return (LoadLanes(from_ + 16 * i) >> down_) | (LoadLanes(from_ + 16 * i + 1) << (8 - down_));
  }

 private:
  const unsigned char* from_ = nullptr;
  int down_ = 0;
};

}  // namespace wibo
