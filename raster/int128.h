// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// 128-bit integers from two 64-bit halves, for compilers without the
// __int128 extension (32-bit targets). They behave as the native types do:
// arithmetic wraps modulo 2^128 (two's complement for the signed one),
// division truncates towards zero and the remainder takes the dividend's
// sign, conversions to narrower integers keep the low bits, and a shift
// count must lie in [0, 128). Only what the rasterisers use is provided.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace raster::exact {

namespace portable {

// Builds 128-bit integers out of pairs of 64-bit words. The functions in the portable namespace
// work on bare bit patterns and know nothing of signs; the two classes below wrap such a pair and
// give it a meaning. Addition, subtraction, multiplication and left shifts are the same for both
// classes, while the signed one adds its own handling of the sign for division, remainder, right
// shifts, ordering and conversion to floating point. Everything is constexpr and passes values, so
// no state is shared.
struct Halves {
    std::uint64_t high;
    std::uint64_t low;
};

// Sign-extends: -1 becomes two words of all ones, whereas the largest 64-bit unsigned value keeps
// a high word of 0.
template <std::integral T>
constexpr Halves fromInteger(T v) {
    if constexpr (std::is_signed_v<T>) {
        if (v < 0) return {~std::uint64_t{0}, static_cast<std::uint64_t>(v)};
    }
    return {0, static_cast<std::uint64_t>(v)};
}

// An unsigned sum that wraps is smaller than either operand, which reveals the carry: all ones
// plus 1 gives low 0, so 1 goes into the high word.
constexpr Halves add(Halves a, Halves b) {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

// Two's complement: invert and add one. Zero gives zero again, the carry running out of the top,
// and -2^127 gives its own bit pattern back.
constexpr Halves negate(Halves a) { return add({~a.high, ~a.low}, {0, 1}); }

constexpr Halves subtract(Halves a, Halves b) { return add(a, negate(b)); }

// The full product of two 64-bit numbers, on 32-bit quarters.
constexpr Halves wideProduct(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xffffffffU;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t b0 = b & 0xffffffffU;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    // Below 3 * 2^32, so it cannot overflow.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffU) + (p10 & 0xffffffffU);
    // The middle column weighs 2^32: its low 32 bits go above those of p00, and its excess carries
    // into the high word.
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xffffffffU)};
}

// The low 128 bits of the product: the same for signed and unsigned factors.
constexpr Halves multiply(Halves a, Halves b) {
    const Halves low = wideProduct(a.low, b.low);
    // The cross products weigh 2^64, so only their low 64 bits matter and wrapping is harmless.
    // a.high * b.high would weigh 2^128 and drops out entirely.
    return {low.high + a.low * b.high + a.high * b.low, low.low};
}

constexpr Halves shiftLeft(Halves a, int n) {
    // Zero needs its own exit, as the last line would then shift a 64-bit word by 64, which is
    // undefined.
    if (n == 0) return a;
    if (n >= 64) return {a.low << (n - 64), 0};
    return {(a.high << n) | (a.low >> (64 - n)), a.low << n};
}

// Shifts right, filling with copies of `fill` (0 or all ones).
constexpr Halves shiftRight(Halves a, int n, std::uint64_t fill) {
    if (n == 0) return a;
    if (n >= 64) {
        const int m = n - 64;
        // The same limit applies to fill when m is 0. For n = 68, m is 4: the low word takes the
        // upper 60 bits of a.high, topped by 4 bits of fill.
        return {fill, m == 0 ? a.high : (a.high >> m) | (fill << (64 - m))};
    }
    return {(a.high >> n) | (fill << (64 - n)), (a.low >> n) | (a.high << (64 - n))};
}

constexpr bool unsignedLess(Halves a, Halves b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

struct QuotientRemainder {
    Halves quotient;
    Halves remainder;
};

// Unsigned division, d != 0: 64-bit operands directly, else bit by bit.
constexpr QuotientRemainder divide(Halves n, Halves d) {
    if (n.high == 0 && d.high == 0) return {{0, n.low / d.low}, {0, n.low % d.low}};
    // Past this point n >= d > 0, so n has a set bit for the loop to start from.
    if (unsignedLess(n, d)) return {{0, 0}, n};
    Halves quotient{0, 0};
    Halves remainder{0, 0};
    const int top = n.high != 0 ? 127 - std::countl_zero(n.high) : 63 - std::countl_zero(n.low);
    for (int bit = top; bit >= 0; --bit) {
        // Long division in base 2. The remainder never exceeds the bits of n brought down so far,
        // at most 127 before this shift, so no bit is lost at the top.
        remainder = shiftLeft(remainder, 1);
        const std::uint64_t next = bit >= 64 ? n.high >> (bit - 64) : n.low >> bit;
        remainder.low |= next & 1;
        quotient = shiftLeft(quotient, 1);
        // The remainder was below d before doubling, so it is now below 2d and one subtraction is
        // enough. In miniature, 7 / 2 brings down 1, 1, 1: the remainders are 1, 1, 1 and the
        // quotient bits 0, 1, 1, giving 3 remainder 1.
        if (!unsignedLess(remainder, d)) {
            remainder = subtract(remainder, d);
            quotient.low |= 1;
        }
    }
    return {quotient, remainder};
}

// Reads the pair as unsigned; the result is rounded where long double has too few digits for it.
constexpr long double toFloating(Halves a) {
    return static_cast<long double>(a.high) * 0x1p64L + static_cast<long double>(a.low);
}

}  // namespace portable

// The unsigned reading of the pair. Integers convert in implicitly, and a negative one wraps, -1
// becoming 2^128 - 1; conversions out must be written explicitly because they can lose bits.
class PortableUint128 {
  public:
    constexpr PortableUint128() = default;
    // Implicit, as integer promotions are: 2 * x works as for __int128.
    template <std::integral T>
    constexpr PortableUint128(T v) : v_(portable::fromInteger(v)) {}  // NOLINT
    static constexpr PortableUint128 fromHalves(std::uint64_t high, std::uint64_t low) {
        return PortableUint128(portable::Halves{high, low});
    }

    constexpr std::uint64_t high() const { return v_.high; }
    constexpr std::uint64_t low() const { return v_.low; }

    template <std::integral T>
    constexpr explicit operator T() const {
        // Truth needs both words: 2^64 has a low word of 0 and would otherwise convert to false.
        if constexpr (std::same_as<T, bool>) {
            return (v_.high | v_.low) != 0;
        } else {
            return static_cast<T>(v_.low);
        }
    }
    constexpr explicit operator long double() const { return portable::toFloating(v_); }

    friend constexpr PortableUint128 operator+(PortableUint128 a, PortableUint128 b) {
        return PortableUint128(portable::add(a.v_, b.v_));
    }
    friend constexpr PortableUint128 operator-(PortableUint128 a, PortableUint128 b) {
        return PortableUint128(portable::subtract(a.v_, b.v_));
    }
    friend constexpr PortableUint128 operator*(PortableUint128 a, PortableUint128 b) {
        return PortableUint128(portable::multiply(a.v_, b.v_));
    }
    friend constexpr PortableUint128 operator/(PortableUint128 a, PortableUint128 b) {
        return PortableUint128(portable::divide(a.v_, b.v_).quotient);
    }
    friend constexpr PortableUint128 operator%(PortableUint128 a, PortableUint128 b) {
        return PortableUint128(portable::divide(a.v_, b.v_).remainder);
    }
    friend constexpr PortableUint128 operator&(PortableUint128 a, PortableUint128 b) {
        return fromHalves(a.v_.high & b.v_.high, a.v_.low & b.v_.low);
    }
    friend constexpr PortableUint128 operator|(PortableUint128 a, PortableUint128 b) {
        return fromHalves(a.v_.high | b.v_.high, a.v_.low | b.v_.low);
    }
    constexpr PortableUint128 operator~() const { return fromHalves(~v_.high, ~v_.low); }
    constexpr PortableUint128 operator<<(int n) const {
        return PortableUint128(portable::shiftLeft(v_, n));
    }
    constexpr PortableUint128 operator>>(int n) const {
        return PortableUint128(portable::shiftRight(v_, n, 0));
    }

    friend constexpr bool operator==(PortableUint128 a, PortableUint128 b) {
        return a.v_.high == b.v_.high && a.v_.low == b.v_.low;
    }
    friend constexpr std::strong_ordering operator<=>(PortableUint128 a, PortableUint128 b) {
        return a.v_.high != b.v_.high ? a.v_.high <=> b.v_.high : a.v_.low <=> b.v_.low;
    }

  private:
    constexpr explicit PortableUint128(portable::Halves v) : v_(v) {}
    portable::Halves v_{0, 0};
};

// The signed reading of the same pair, with the sign in the top bit of the high word. Division and
// remainder run on magnitudes through the unsigned routine and put the sign back afterwards.
class PortableInt128 {
  public:
    constexpr PortableInt128() = default;
    template <std::integral T>
    constexpr PortableInt128(T v) : v_(portable::fromInteger(v)) {}  // NOLINT
    static constexpr PortableInt128 fromHalves(std::uint64_t high, std::uint64_t low) {
        return PortableInt128(portable::Halves{high, low});
    }

    constexpr std::uint64_t high() const { return v_.high; }
    constexpr std::uint64_t low() const { return v_.low; }

    template <std::integral T>
    constexpr explicit operator T() const {
        if constexpr (std::same_as<T, bool>) {
            return (v_.high | v_.low) != 0;
        } else {
            // The low word is enough for a negative value too: -5 holds 2^64 - 5 there, which
            // converts to -5 as a 64-bit signed integer.
            return static_cast<T>(v_.low);
        }
    }
    constexpr explicit operator long double() const {
        // Also right for -2^127: its negation has the same bits, which read as unsigned are 2^127,
        // and the minus restores the sign.
        return negative() ? -portable::toFloating(portable::negate(v_)) : portable::toFloating(v_);
    }

    constexpr PortableInt128 operator-() const { return PortableInt128(portable::negate(v_)); }
    friend constexpr PortableInt128 operator+(PortableInt128 a, PortableInt128 b) {
        return PortableInt128(portable::add(a.v_, b.v_));
    }
    friend constexpr PortableInt128 operator-(PortableInt128 a, PortableInt128 b) {
        return PortableInt128(portable::subtract(a.v_, b.v_));
    }
    friend constexpr PortableInt128 operator*(PortableInt128 a, PortableInt128 b) {
        return PortableInt128(portable::multiply(a.v_, b.v_));
    }
    // Dividing magnitudes truncates towards zero: -7 / 2 computes 7 / 2 = 3 and returns -3, not
    // -4.
    friend constexpr PortableInt128 operator/(PortableInt128 a, PortableInt128 b) {
        const portable::Halves q = portable::divide(a.magnitude(), b.magnitude()).quotient;
        return PortableInt128(a.negative() != b.negative() ? portable::negate(q) : q);
    }
    // The divisor's sign plays no part: -7 % 2 is -1 and 7 % -2 is 1, so that (a / b) * b + a % b
    // gives a back.
    friend constexpr PortableInt128 operator%(PortableInt128 a, PortableInt128 b) {
        const portable::Halves r = portable::divide(a.magnitude(), b.magnitude()).remainder;
        return PortableInt128(a.negative() ? portable::negate(r) : r);
    }
    constexpr PortableInt128 operator<<(int n) const {
        return PortableInt128(portable::shiftLeft(v_, n));
    }
    // Arithmetic: the sign is copied in.
    constexpr PortableInt128 operator>>(int n) const {
        return PortableInt128(portable::shiftRight(v_, n, negative() ? ~std::uint64_t{0} : 0));
    }
    constexpr PortableInt128& operator--() { return *this = *this - 1; }
    constexpr PortableInt128& operator++() { return *this = *this + 1; }

    friend constexpr bool operator==(PortableInt128 a, PortableInt128 b) {
        return a.v_.high == b.v_.high && a.v_.low == b.v_.low;
    }
    friend constexpr std::strong_ordering operator<=>(PortableInt128 a, PortableInt128 b) {
        if (a.v_.high != b.v_.high) {
            // The sign lives in the high word, so that word alone is compared as signed.
            return static_cast<std::int64_t>(a.v_.high) <=> static_cast<std::int64_t>(b.v_.high);
        }
        // With equal high words the low ones compare as unsigned, for negative values too: -1 has
        // the larger low word and ranks above -2.
        return a.v_.low <=> b.v_.low;
    }

  private:
    constexpr explicit PortableInt128(portable::Halves v) : v_(v) {}
    constexpr bool negative() const { return (v_.high >> 63) != 0; }
    // To be read as unsigned: the magnitude of -2^127 is 2^127, which does not fit the signed type
    // but does fit the pair.
    constexpr portable::Halves magnitude() const { return negative() ? portable::negate(v_) : v_; }
    portable::Halves v_{0, 0};
};

}  // namespace raster::exact
