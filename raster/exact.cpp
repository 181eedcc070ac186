// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/exact.h"

namespace raster::exact {

namespace {

// Compares two products of 128-bit factors without losing a bit. Each product is expanded to 256
// bits as a high and a low half; the high halves decide, and the low ones count only when those
// are equal.
struct Uint256 {
    uint128 high;
    uint128 low;
};

constexpr uint128 kLow64 = ~std::uint64_t{0};

// Schoolbook product on 64-bit halves.
Uint256 multiply(uint128 a, uint128 b) {
    const uint128 a0 = a & kLow64;
    const uint128 a1 = a >> 64;
    const uint128 b0 = b & kLow64;
    const uint128 b1 = b >> 64;
    const uint128 p00 = a0 * b0;
    const uint128 p01 = a0 * b1;
    const uint128 p10 = a1 * b0;
    const uint128 p11 = a1 * b1;
    // Below 3 * 2^64, so it cannot overflow.
    const uint128 middle = (p00 >> 64) + (p01 & kLow64) + (p10 & kLow64);
    // The middle column weighs 2^64: its low half tops up the low word, and what exceeds 64 bits
    // carries into the high word.
    return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | (p00 & kLow64)};
}

}  // namespace

bool productLess(uint128 a, uint128 b, uint128 c, uint128 d) {
    const Uint256 left = multiply(a, b);
    const Uint256 right = multiply(c, d);
    return left.high != right.high ? left.high < right.high : left.low < right.low;
}

}  // namespace raster::exact
