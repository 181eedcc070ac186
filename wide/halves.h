// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Unsigned 128-bit integers as two 64-bit halves, and the operations on them
// that the optics' extended arithmetic and the canvas's exact set-ups need:
// one product of two 64-bit numbers to 128 bits (the compiler's own where it
// has a 128-bit type, else a schoolbook product on 32-bit quarters; both are
// exact, so every processor gets the same bits), carries, comparisons, shifts
// and divisions. Arithmetic wraps modulo 2^128.

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace wide {

struct Halves {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    friend constexpr bool operator==(Halves, Halves) = default;
};

// An integer's two's complement in 128 bits.
template <std::integral T>
constexpr Halves fromInteger(T v) {
    if constexpr (std::is_signed_v<T>) {
        if (v < 0) return {~std::uint64_t{0}, static_cast<std::uint64_t>(v)};
    }
    return {0, static_cast<std::uint64_t>(v)};
}

constexpr Halves add(Halves a, Halves b) {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

constexpr Halves negate(Halves a) { return add({~a.high, ~a.low}, {0, 1}); }

constexpr Halves subtract(Halves a, Halves b) {
    return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

constexpr bool less(Halves a, Halves b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

// The full product of two 64-bit numbers on 32-bit quarters.
constexpr Halves portableProduct(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow32 = 0xffffffffU;
    const std::uint64_t a0 = a & kLow32;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t b0 = b & kLow32;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    // Below 3 * 2^32, so it cannot overflow.
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

// The full product of two 64-bit numbers.
constexpr Halves product(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Native;
    const Native p = static_cast<Native>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return portableProduct(a, b);
#endif
}

// The low 128 bits of a product: the same for signed and unsigned factors.
constexpr Halves multiply(Halves a, Halves b) {
    const Halves low = product(a.low, b.low);
    return {low.high + a.low * b.high + a.high * b.low, low.low};
}

// The full product of two 128-bit numbers: 256 bits as two halves.
struct Quad {
    Halves high;
    Halves low;
};
constexpr Quad wideMultiply(Halves a, Halves b) {
    const Halves p00 = product(a.low, b.low);
    const Halves p01 = product(a.low, b.high);
    const Halves p10 = product(a.high, b.low);
    const Halves p11 = product(a.high, b.high);
    // The middle 128 bits, with what they carry into the top.
    const Halves middle = add(add({0, p00.high}, {0, p01.low}), {0, p10.low});
    const Halves top = add(add(p11, {0, p01.high}), add({0, p10.high}, {0, middle.high}));
    return {top, {middle.low, p00.low}};
}

constexpr Halves shiftLeft(Halves a, int n) {
    if (n == 0) return a;
    if (n >= 64) return {a.low << (n - 64), 0};
    return {(a.high << n) | (a.low >> (64 - n)), a.low << n};
}

// Shifts right by n in [0, 128), filling with copies of `fill` (0 or all
// ones).
constexpr Halves shiftRight(Halves a, int n, std::uint64_t fill = 0) {
    if (n == 0) return a;
    if (n >= 64) {
        const int m = n - 64;
        return {fill, m == 0 ? a.high : (a.high >> m) | (fill << (64 - m))};
    }
    return {(a.high >> n) | (fill << (64 - n)), (a.low >> n) | (a.high << (64 - n))};
}

struct QuotientRemainder {
    Halves quotient;
    Halves remainder;
};

// Unsigned division, d != 0: 64-bit operands directly, else bit by bit.
constexpr QuotientRemainder divide(Halves n, Halves d) {
    if (n.high == 0 && d.high == 0) return {{0, n.low / d.low}, {0, n.low % d.low}};
    if (less(n, d)) return {{0, 0}, n};
    Halves quotient{0, 0};
    Halves remainder{0, 0};
    const int top = n.high != 0 ? 127 - std::countl_zero(n.high) : 63 - std::countl_zero(n.low);
    for (int bit = top; bit >= 0; --bit) {
        remainder = shiftLeft(remainder, 1);
        const std::uint64_t next = bit >= 64 ? n.high >> (bit - 64) : n.low >> bit;
        remainder.low |= next & 1;
        quotient = shiftLeft(quotient, 1);
        if (!less(remainder, d)) {
            remainder = subtract(remainder, d);
            quotient.low |= 1;
        }
    }
    return {quotient, remainder};
}

// n / v for n.high < v and v with its top bit set, so that the quotient
// fits in 64 bits: the quotient, and the remainder in `remainder` (long
// division by 32-bit digits).
constexpr std::uint64_t divideNormalised(Halves n, std::uint64_t v, std::uint64_t& remainder) {
    constexpr std::uint64_t kLow32 = 0xffffffffU;
    constexpr std::uint64_t b = std::uint64_t{1} << 32;
    const std::uint64_t vn1 = v >> 32;
    const std::uint64_t vn0 = v & kLow32;
    const std::uint64_t un1 = n.low >> 32;
    const std::uint64_t un0 = n.low & kLow32;
    std::uint64_t q1 = n.high / vn1;
    std::uint64_t rhat = n.high - q1 * vn1;
    while (q1 >= b || q1 * vn0 > b * rhat + un1) {
        --q1;
        rhat += vn1;
        if (rhat >= b) {
            break;
        }
    }
    const std::uint64_t un21 = n.high * b + un1 - q1 * v;
    std::uint64_t q0 = un21 / vn1;
    rhat = un21 - q0 * vn1;
    while (q0 >= b || q0 * vn0 > b * rhat + un0) {
        --q0;
        rhat += vn1;
        if (rhat >= b) {
            break;
        }
    }
    remainder = un21 * b + un0 - q0 * v;
    return q1 * b + q0;
}

constexpr long double toFloating(Halves a) {
    return static_cast<long double>(a.high) * 0x1p64L + static_cast<long double>(a.low);
}

}  // namespace wide
