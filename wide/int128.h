// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// 128-bit integers from two 64-bit halves (wide/halves.h), for compilers
// without the __int128 extension (32-bit targets). They behave as the native
// types do: arithmetic wraps modulo 2^128 (two's complement for the signed
// one), division truncates towards zero and the remainder takes the
// dividend's sign, conversions to narrower integers keep the low bits, and a
// shift count must lie in [0, 128). Only what the rasterisers use is
// provided. `int128` and `uint128` are the compiler's own types where it has
// them and these elsewhere; tests/wide checks the two against each other.

#include <compare>
#include <concepts>
#include <cstdint>

#include "wide/halves.h"

namespace wide {

// What the two types share: their halves, the conversions from and to
// integers, equality.
template <class Self>
class Portable128 {
  public:
    constexpr Portable128() = default;
    // Implicit, as integer promotions are: 2 * x works as for __int128.
    template <std::integral T>
    constexpr Portable128(T v) : v_(fromInteger(v)) {}  // NOLINT
    constexpr explicit Portable128(Halves v) : v_(v) {}
    static constexpr Self fromHalves(std::uint64_t high, std::uint64_t low) {
        return Self(Halves{high, low});
    }

    constexpr std::uint64_t high() const { return v_.high; }
    constexpr std::uint64_t low() const { return v_.low; }

    // The low bits, as a native conversion keeps them.
    template <std::integral T>
    constexpr explicit operator T() const {
        if constexpr (std::same_as<T, bool>) {
            return (v_.high | v_.low) != 0;
        } else {
            return static_cast<T>(v_.low);
        }
    }

    friend constexpr bool operator==(Self a, Self b) { return a.v_ == b.v_; }

  protected:
    Halves v_{0, 0};
};

class PortableUint128 : public Portable128<PortableUint128> {
  public:
    using Portable128::Portable128;

    constexpr explicit operator long double() const { return toFloating(v_); }

    friend constexpr PortableUint128 operator+(PortableUint128 a, PortableUint128 b) {
        return PortableUint128(add(a.v_, b.v_));
    }
    friend constexpr PortableUint128 operator-(PortableUint128 a, PortableUint128 b) {
        return PortableUint128(subtract(a.v_, b.v_));
    }
    friend constexpr PortableUint128 operator*(PortableUint128 a, PortableUint128 b) {
        return PortableUint128(multiply(a.v_, b.v_));
    }
    friend constexpr PortableUint128 operator/(PortableUint128 a, PortableUint128 b) {
        return PortableUint128(divide(a.v_, b.v_).quotient);
    }
    friend constexpr PortableUint128 operator%(PortableUint128 a, PortableUint128 b) {
        return PortableUint128(divide(a.v_, b.v_).remainder);
    }
    friend constexpr PortableUint128 operator&(PortableUint128 a, PortableUint128 b) {
        return fromHalves(a.v_.high & b.v_.high, a.v_.low & b.v_.low);
    }
    friend constexpr PortableUint128 operator|(PortableUint128 a, PortableUint128 b) {
        return fromHalves(a.v_.high | b.v_.high, a.v_.low | b.v_.low);
    }
    constexpr PortableUint128 operator~() const { return fromHalves(~v_.high, ~v_.low); }
    constexpr PortableUint128 operator<<(int n) const { return PortableUint128(shiftLeft(v_, n)); }
    constexpr PortableUint128 operator>>(int n) const {
        return PortableUint128(shiftRight(v_, n, 0));
    }

    friend constexpr std::strong_ordering operator<=>(PortableUint128 a, PortableUint128 b) {
        return a.v_.high != b.v_.high ? a.v_.high <=> b.v_.high : a.v_.low <=> b.v_.low;
    }
};

class PortableInt128 : public Portable128<PortableInt128> {
  public:
    using Portable128::Portable128;

    constexpr explicit operator long double() const {
        return negative() ? -toFloating(negate(v_)) : toFloating(v_);
    }

    constexpr PortableInt128 operator-() const { return PortableInt128(negate(v_)); }
    friend constexpr PortableInt128 operator+(PortableInt128 a, PortableInt128 b) {
        return PortableInt128(add(a.v_, b.v_));
    }
    friend constexpr PortableInt128 operator-(PortableInt128 a, PortableInt128 b) {
        return PortableInt128(subtract(a.v_, b.v_));
    }
    friend constexpr PortableInt128 operator*(PortableInt128 a, PortableInt128 b) {
        return PortableInt128(multiply(a.v_, b.v_));
    }
    friend constexpr PortableInt128 operator/(PortableInt128 a, PortableInt128 b) {
        const Halves q = divide(a.magnitude(), b.magnitude()).quotient;
        return PortableInt128(a.negative() != b.negative() ? negate(q) : q);
    }
    friend constexpr PortableInt128 operator%(PortableInt128 a, PortableInt128 b) {
        const Halves r = divide(a.magnitude(), b.magnitude()).remainder;
        return PortableInt128(a.negative() ? negate(r) : r);
    }
    constexpr PortableInt128 operator<<(int n) const { return PortableInt128(shiftLeft(v_, n)); }
    // Arithmetic: the sign is copied in.
    constexpr PortableInt128 operator>>(int n) const {
        return PortableInt128(shiftRight(v_, n, negative() ? ~std::uint64_t{0} : 0));
    }
    constexpr PortableInt128& operator--() { return *this = *this - 1; }
    constexpr PortableInt128& operator++() { return *this = *this + 1; }

    friend constexpr std::strong_ordering operator<=>(PortableInt128 a, PortableInt128 b) {
        if (a.v_.high != b.v_.high) {
            return static_cast<std::int64_t>(a.v_.high) <=> static_cast<std::int64_t>(b.v_.high);
        }
        return a.v_.low <=> b.v_.low;
    }

  private:
    constexpr bool negative() const { return (v_.high >> 63) != 0; }
    constexpr Halves magnitude() const { return negative() ? negate(v_) : v_; }
};

#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 int128;
__extension__ typedef unsigned __int128 uint128;
#else
using int128 = PortableInt128;
using uint128 = PortableUint128;
#endif

// A uint128 as its two halves.
constexpr Halves halvesOf(uint128 v) {
    return {static_cast<std::uint64_t>(v >> 64), static_cast<std::uint64_t>(v)};
}

// a * b < c * d, exactly, for any unsigned 128-bit factors.
constexpr bool productLess(uint128 a, uint128 b, uint128 c, uint128 d) {
    const Quad left = wideMultiply(halvesOf(a), halvesOf(b));
    const Quad right = wideMultiply(halvesOf(c), halvesOf(d));
    return left.high != right.high ? less(left.high, right.high) : less(left.low, right.low);
}

}  // namespace wide
