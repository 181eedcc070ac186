// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wide/int128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "tests/support/random.h"

namespace wide {
namespace {

using I = PortableInt128;
using U = PortableUint128;

// As both halves this is -1 when read as signed and the largest value when read as unsigned.
constexpr std::uint64_t kOnes = ~std::uint64_t{0};
// The top bit of a half. As the high half over a zero low half it makes -2^127, the signed
// minimum.
constexpr std::uint64_t kSign = std::uint64_t{1} << 63;

// Operands with every kind of edge: zero, one, minus one, the extremes of 64
// and 128 bits, single bits and their neighbours, and seeded random values of
// every width (so that both halves and both signs occur).
std::vector<U> operands() {
    std::vector<U> values;
    // Five high halves by nine low ones give 45 edge values. With the 300 random ones the table
    // holds 345, so the pairwise loops below run over 119025 pairs.
    for (std::uint64_t high : {std::uint64_t{0}, std::uint64_t{1}, kOnes, kSign, kSign - 1}) {
        for (std::uint64_t low :
             {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, kOnes, kOnes - 1, kSign,
              kSign - 1, std::uint64_t{0xffffffff}, std::uint64_t{0x100000000}}) {
            values.push_back(U::fromHalves(high, low));
        }
    }
    testsupport::Random random(20261221);
    for (int i = 0; i < 300; ++i) {
        // The width is 1 to 128, so the right shift below is 127 to 0 and never reaches 128, the
        // full width. A width of 1 shifts by 127 and leaves 0 or 1.
        const int bits = static_cast<int>(random.next() % 128) + 1;
        U v = U::fromHalves(random.next(), random.next()) >> (128 - bits);
        // Negation wraps modulo 2^128, so 5 becomes 2^128 - 5, which asSigned() reads as -5. This
        // is how narrow negative operands get into the table.
        if (random.next() % 2 != 0) v = U{0} - v;
        values.push_back(v);
    }
    return values;
}

// Carries the bits over unchanged, so one table serves both the signed and the unsigned checks.
I asSigned(U v) { return I::fromHalves(v.high(), v.low()); }

// Exact identities the rasterisers lean on, on every target: the quotient
// truncates towards zero, the remainder has the dividend's sign and is
// smaller than the divisor, and they rebuild the dividend.
TEST(PortableInt128, DivisionRebuildsTheDividend) {
    const std::vector<U> values = operands();
    const I min = I::fromHalves(kSign, 0);
    for (const U& ua : values) {
        for (const U& ub : values) {
            if (ub == 0) continue;
            const U uq = ua / ub;
            const U ur = ua % ub;
            ASSERT_TRUE(ur < ub);
            ASSERT_TRUE(uq * ub + ur == ua);
            const I a = asSigned(ua);
            const I b = asSigned(ub);
            if (a == min && b == -1) continue;  // overflows, as it does natively
            const I q = a / b;
            const I r = a % b;
            ASSERT_TRUE(q * b + r == a) << ua.high() << ' ' << ua.low() << ' ' << ub.high();
            // A zero remainder has no sign to compare. Otherwise -7 % 2 must give -1, not 1.
            ASSERT_TRUE(r == 0 || (r < 0) == (a < 0));
            // Tests |r| < |b| without negating b, since -b does not fit when b is the minimum. For
            // b = -2 and r = 1, both 1 and -1 must lie above -2.
            ASSERT_TRUE(b > 0 ? (r < b && -r < b) : (r > b && -r > b));
        }
    }
}

TEST(PortableInt128, SmallValuesAsInt64) {
    // Each quotient and product here must fit in 64 bits, because the expected values are computed
    // in std::int64_t. The minimum is therefore paired with 1, and only the maximum with -1.
    const std::int64_t table[][2] = {{7, 2},
                                     {-7, 2},
                                     {7, -2},
                                     {-7, -2},
                                     {0, 5},
                                     {-1, 3},
                                     {std::numeric_limits<std::int64_t>::min(), 1},
                                     {std::numeric_limits<std::int64_t>::max(), -1}};
    for (const auto& row : table) {
        const I a{row[0]};
        const I b{row[1]};
        EXPECT_EQ(static_cast<std::int64_t>(a / b), row[0] / row[1]);
        EXPECT_EQ(static_cast<std::int64_t>(a % b), row[0] % row[1]);
        EXPECT_EQ(a < b, row[0] < row[1]);
        EXPECT_EQ(static_cast<std::int64_t>(a * b), row[0] * row[1]);
    }
    EXPECT_TRUE(I{-1} < I{0});
    // The same two bit patterns order oppositely: signed, a high half of kSign is the minimum;
    // unsigned, it is 2^127, one above the other operand.
    EXPECT_TRUE(I::fromHalves(kSign, 0) < I::fromHalves(kSign - 1, kOnes));
    EXPECT_TRUE(U::fromHalves(kSign, 0) > U::fromHalves(kSign - 1, kOnes));
    EXPECT_EQ(static_cast<long double>(I{-3}), -3.0L);
    EXPECT_EQ(static_cast<long double>(U::fromHalves(1, 0)), 0x1p64L);
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 Native;
__extension__ typedef unsigned __int128 NativeU;

// The high half is widened before the shift, as shifting a 64-bit value by 64 is undefined.
NativeU native(U v) { return (NativeU{v.high()} << 64) | v.low(); }
Native native(I v) { return static_cast<Native>(native(U::fromHalves(v.high(), v.low()))); }

// Every operation on every pair of the table, against the compiler's own
// 128-bit integers (where they exist): the same bits.
TEST(PortableInt128, MatchesNativeIntegers) {
    const std::vector<U> values = operands();
    const I min = I::fromHalves(kSign, 0);
    for (const U& ua : values) {
        const NativeU na = native(ua);
        const I a = asSigned(ua);
        const Native sa = native(a);
        ASSERT_EQ(native(~ua), ~na);
        // The expected value is negated as unsigned, because negating the native signed minimum
        // would overflow.
        ASSERT_EQ(native(-a), static_cast<Native>(NativeU{0} - na));
        ASSERT_EQ(static_cast<std::int64_t>(a), static_cast<std::int64_t>(sa));
        ASSERT_EQ(static_cast<std::uint32_t>(ua), static_cast<std::uint32_t>(na));
        ASSERT_EQ(static_cast<bool>(ua), static_cast<bool>(na));
        // The counts sit on and around the 32 and 64 bit boundaries and stop at 127, since a
        // native shift by 128 is undefined.
        for (int n : {0, 1, 31, 32, 63, 64, 65, 100, 127}) {
            ASSERT_EQ(native(ua << n), na << n) << n;
            ASSERT_EQ(native(ua >> n), na >> n) << n;
            ASSERT_EQ(native(a >> n), sa >> n) << n;
        }
        for (const U& ub : values) {
            const NativeU nb = native(ub);
            const I b = asSigned(ub);
            const Native sb = native(b);
            ASSERT_EQ(native(ua + ub), na + nb);
            ASSERT_EQ(native(ua - ub), na - nb);
            ASSERT_EQ(native(ua * ub), na * nb);
            ASSERT_EQ(native(ua & ub), na & nb);
            ASSERT_EQ(native(ua | ub), na | nb);
            ASSERT_EQ(ua < ub, na < nb);
            ASSERT_EQ(ua == ub, na == nb);
            ASSERT_EQ(a < b, sa < sb);
            ASSERT_EQ(a >= b, sa >= sb);
            // Signed sums and products wrap as unsigned ones do.
            ASSERT_EQ(native(a + b), static_cast<Native>(na + nb));
            ASSERT_EQ(native(a * b), static_cast<Native>(na * nb));
            // Zero is skipped only here, so it still goes through the sums, products and
            // comparisons above.
            if (ub == 0) continue;
            ASSERT_EQ(native(ua / ub), na / nb);
            ASSERT_EQ(native(ua % ub), na % nb);
            if (a == min && b == -1) continue;
            ASSERT_EQ(native(a / b), sa / sb);
            ASSERT_EQ(native(a % b), sa % sb);
        }
        ASSERT_EQ(native(I{std::numeric_limits<std::int64_t>::min()}),
                  Native{std::numeric_limits<std::int64_t>::min()});
        // Unsigned widening must leave the high half zero, even with the top bit of the low half
        // set.
        ASSERT_EQ(native(U{std::uint64_t{kOnes}}), NativeU{kOnes});
    }
}
#endif

}  // namespace
}  // namespace wide
