// The vector types of the engine: the compiler's vectors, or plain C++ arrays where it has none.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// The engine's small vectors: a few integers side by side that one operator works on together.
// With GCC and Clang they are the compiler's vector types, which it keeps in vector registers;
// with another compiler, or built with WIBO_PORTABLE_VECTORS, they are arrays whose operators
// loop over the elements. Both give the same results; only the speed differs.
//
// What the engine uses, and all the fallback offers: aggregate initialisation ({a, b}, {} for
// zeros), element access v[i], the operators | & ^ + - ~ and their assignments between vectors,
// shifts by an int, the comparisons == and > (all ones or zero per element, in the vector's own
// type, so for signed elements only), and the functions below.

#if !defined(WIBO_PORTABLE_VECTORS) && !defined(__GNUC__) && !defined(__clang__)
#define WIBO_PORTABLE_VECTORS 1
#endif

namespace wibo {

#ifndef WIBO_PORTABLE_VECTORS

namespace internal {
template <typename T, int N>
struct VectorOf {
  typedef T Type __attribute__((vector_size(sizeof(T) * N)));
};
}  // namespace internal

/// N values of the integer type T side by side.
template <typename T, int N>
using SimdVector = typename internal::VectorOf<T, N>::Type;

/// `to` = `from` with each element converted to the element type of `To`. (A vector wider than
/// 16 bytes goes through references: passed by value it would depend on the machine's ABI.)
template <typename To, typename From>
inline void ConvertSimd(const From& from, To& to) {
  to = __builtin_convertvector(from, To);
}

/// Every element of a vector of N elements T set to `value`.
template <typename T, int N>
inline SimdVector<T, N> BroadcastSimd(T value) {
  return SimdVector<T, N>{} + value;
}

#else

/// N values of the integer type T side by side.
template <typename T, int N>
struct PortableSimd {
  using Element = T;
  static constexpr int kSize = N;

  T element[N];

  T& operator[](int i) { return element[i]; }
  T operator[](int i) const { return element[i]; }

  template <typename Op>
  friend PortableSimd Each(PortableSimd a, PortableSimd b, Op op) {
    for (int i = 0; i < N; ++i) a.element[i] = static_cast<T>(op(a.element[i], b.element[i]));
    return a;
  }

  friend PortableSimd operator|(PortableSimd a, PortableSimd b) {
    return Each(a, b, [](T x, T y) { return x | y; });
  }
  friend PortableSimd operator&(PortableSimd a, PortableSimd b) {
    return Each(a, b, [](T x, T y) { return x & y; });
  }
  friend PortableSimd operator^(PortableSimd a, PortableSimd b) {
    return Each(a, b, [](T x, T y) { return x ^ y; });
  }
  // Unsigned arithmetic wraps round as the vector types do.
  friend PortableSimd operator+(PortableSimd a, PortableSimd b) {
    using Unsigned = std::make_unsigned_t<T>;
    return Each(a, b, [](T x, T y) { return static_cast<Unsigned>(Unsigned(x) + Unsigned(y)); });
  }
  friend PortableSimd operator-(PortableSimd a, PortableSimd b) {
    using Unsigned = std::make_unsigned_t<T>;
    return Each(a, b, [](T x, T y) { return static_cast<Unsigned>(Unsigned(x) - Unsigned(y)); });
  }
  friend PortableSimd operator~(PortableSimd a) {
    for (T& x : a.element) x = static_cast<T>(~x);
    return a;
  }
  friend PortableSimd operator<<(PortableSimd a, int shift) {
    using Unsigned = std::make_unsigned_t<T>;
    for (T& x : a.element) x = static_cast<T>(static_cast<Unsigned>(Unsigned(x) << shift));
    return a;
  }
  friend PortableSimd operator>>(PortableSimd a, int shift) {
    for (T& x : a.element) x = static_cast<T>(x >> shift);
    return a;
  }
  friend PortableSimd operator==(PortableSimd a, PortableSimd b) {
    static_assert(std::is_signed_v<T>, "a comparison's result is all ones or zero, signed");
    return Each(a, b, [](T x, T y) { return x == y ? T(-1) : T(0); });
  }
  friend PortableSimd operator>(PortableSimd a, PortableSimd b) {
    static_assert(std::is_signed_v<T>, "a comparison's result is all ones or zero, signed");
    return Each(a, b, [](T x, T y) { return x > y ? T(-1) : T(0); });
  }

  PortableSimd& operator|=(PortableSimd b) { return *this = *this | b; }
  PortableSimd& operator&=(PortableSimd b) { return *this = *this & b; }
  PortableSimd& operator+=(PortableSimd b) { return *this = *this + b; }
};

template <typename T, int N>
using SimdVector = PortableSimd<T, N>;

template <typename To, typename From>
inline void ConvertSimd(const From& from, To& to) {
  static_assert(To::kSize == From::kSize);
  for (int i = 0; i < To::kSize; ++i) to[i] = static_cast<typename To::Element>(from[i]);
}

template <typename T, int N>
inline SimdVector<T, N> BroadcastSimd(T value) {
  SimdVector<T, N> vector;
  for (T& x : vector.element) x = value;
  return vector;
}

#endif

/// A vector of at most 16 bytes read from memory without regard to alignment.
template <typename Vector>
inline Vector LoadSimd(const void* from) {
  Vector vector;
  std::memcpy(&vector, from, sizeof vector);
  return vector;
}

/// A vector written to memory without regard to alignment.
template <typename Vector>
inline void StoreSimd(void* to, const Vector& vector) {
  std::memcpy(to, &vector, sizeof vector);
}

}  // namespace wibo
