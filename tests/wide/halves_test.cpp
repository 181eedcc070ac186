// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The products of wide/halves.h against a reference written apart from them:
// shift and add, bit by bit, on four 64-bit limbs. The portable product on
// 32-bit quarters is checked on every target, also where the compiler's own
// 128-bit product stands in for it.

#include "wide/halves.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tests/support/random.h"
#include "wide/int128.h"

namespace wide {
namespace {

using Limbs = std::array<std::uint64_t, 4>;  // least significant first

Limbs reference(Halves a, Halves b) {
    Limbs sum{};
    Limbs shifted{a.low, a.high, 0, 0};
    for (int bit = 0; bit < 128; ++bit) {
        const std::uint64_t word = bit < 64 ? b.low : b.high;
        if (((word >> (bit % 64)) & 1) != 0) {
            std::uint64_t carry = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                const std::uint64_t s = sum[i] + shifted[i];
                const std::uint64_t c1 = s < sum[i] ? 1 : 0;
                sum[i] = s + carry;
                carry = c1 + (sum[i] < s ? 1 : 0);
            }
        }
        for (std::size_t i = 3; i > 0; --i) {
            shifted[i] = (shifted[i] << 1) | (shifted[i - 1] >> 63);
        }
        shifted[0] <<= 1;
    }
    return sum;
}

Limbs limbs(Quad q) { return {q.low.low, q.low.high, q.high.low, q.high.high}; }

// Zero, one, the extremes, single bits and their neighbours, the 32-bit
// quarter's edges, and seeded random values of every width.
std::vector<std::uint64_t> words() {
    constexpr std::uint64_t kOnes = ~std::uint64_t{0};
    std::vector<std::uint64_t> values{0,
                                      1,
                                      2,
                                      kOnes,
                                      kOnes - 1,
                                      1ULL << 63,
                                      (1ULL << 63) - 1,
                                      0xffffffffU,
                                      1ULL << 32,
                                      0xffffffff00000000U,
                                      0x00000001ffffffffU};
    testsupport::Random random(20261221);
    for (int i = 0; i < 60; ++i) {
        values.push_back(random.next() >> (random.next() % 64));
    }
    return values;
}

TEST(Halves, ProductsMatchShiftAndAdd) {
    const std::vector<std::uint64_t> values = words();
    for (const std::uint64_t a : values) {
        for (const std::uint64_t b : values) {
            const Limbs expected = reference({0, a}, {0, b});
            const Halves portable = portableProduct(a, b);
            ASSERT_EQ(portable.low, expected[0]) << a << " * " << b;
            ASSERT_EQ(portable.high, expected[1]) << a << " * " << b;
            ASSERT_EQ(product(a, b), portable) << a << " * " << b;
        }
    }
    // The 256-bit product of 128-bit numbers made of those halves.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        for (std::size_t j = 0; j + 1 < values.size(); j += 3) {
            const Halves a{values[i], values[i + 1]};
            const Halves b{values[j + 1], values[j]};
            ASSERT_EQ(limbs(wideMultiply(a, b)), reference(a, b));
            const Halves low = multiply(a, b);
            ASSERT_EQ(low, (Halves{reference(a, b)[1], reference(a, b)[0]}));
        }
    }
}

// productLess decides on the whole 256 bits: products equal in their low or
// high halves only, and a pair just below another.
TEST(Halves, ProductLessComparesAllBits) {
    const auto u = [](std::uint64_t high, std::uint64_t low) {
        return (uint128{high} << 64) | uint128{low};
    };
    constexpr std::uint64_t kOnes = ~std::uint64_t{0};
    const uint128 max = u(kOnes, kOnes);
    // (2^128 - 1)^2 against (2^128 - 1) * (2^128 - 2): one step of 2^128 - 1.
    EXPECT_FALSE(productLess(max, max, max, max - 1));
    EXPECT_TRUE(productLess(max, max - 1, max, max));
    EXPECT_FALSE(productLess(max, max, max, max));
    // 2^64 * 2^64 = 2^128 is above every product below 2^128.
    EXPECT_FALSE(productLess(u(1, 0), u(1, 0), u(0, kOnes), u(0, kOnes)));
    EXPECT_TRUE(productLess(u(0, kOnes), u(0, kOnes), u(1, 0), u(1, 0)));
    // Equal low 128 bits, different high ones: 2^127 * 4 = 2^129 against 0.
    EXPECT_FALSE(productLess(u(1ULL << 63, 0), 4, 0, 0));
    EXPECT_TRUE(productLess(0, 0, u(1ULL << 63, 0), 4));
    EXPECT_FALSE(productLess(0, max, max, 0));
}

}  // namespace
}  // namespace wide
