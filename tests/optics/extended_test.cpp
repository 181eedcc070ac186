// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "optics/experiment.h"

// Cases of the 64-bit significand's roundings, each worked out by hand from
// the binary expansions; the sweeps against the processor's own x87
// arithmetic are in native_x87_test.cpp.

namespace {

using optics::Extended;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

Extended parts(std::uint64_t sig, std::int64_t exponent, bool negative = false) {
    return Extended::fromParts(negative, sig, exponent);
}

Extended integer(std::int64_t v) { return Extended(v); }

void expectBits(Extended v, std::uint64_t sig, std::int32_t exponent, bool negative = false) {
    ASSERT_TRUE(v.isFinite());
    ASSERT_FALSE(v.isZero());
    EXPECT_EQ(v.significand(), sig) << std::hex << v.significand();
    EXPECT_EQ(v.exponent(), exponent);
    EXPECT_EQ(v.negative(), negative);
}

TEST(ExtendedRounding, SumsTieToEven) {
    // 2^64 + 1: the last bit of 2^64's significand weighs 2, so 1 is exactly
    // half of it; the even neighbour is 2^64 itself.
    const Extended twoTo64 = parts(1, 64);
    expectBits(twoTo64 + integer(1), kTop, 1);
    // 2^64 + 3 lies half-way between 2^64 + 2 (odd last bit) and 2^64 + 4.
    expectBits(twoTo64 + integer(3), kTop + 2, 1);
    // A hair above the half goes up.
    expectBits(twoTo64 + (integer(1) + Extended(0x1p-10)), kTop + 1, 1);
    // 2^64 - 1 needs 64 bits: exact.
    expectBits(twoTo64 - integer(1), ~std::uint64_t{0}, 0);
    // Cancellation to a single bit, and to zero (+0).
    expectBits(parts(kTop + 1, 0) - parts(kTop, 0), kTop, -63);
    const Extended zero = integer(5) - integer(5);
    EXPECT_TRUE(zero.isZero());
    EXPECT_FALSE(zero.negative());
}

// A smaller operand shifted past the larger one's 64 bits: what it loses
// below them is kept as a sticky bit, which decides a difference that would
// otherwise be a tie. 1 = 2^63 * 2^-63; below 1 the last bit weighs 2^-64.
TEST(ExtendedRounding, SumsKeepWhatTheSmallerOperandLoses) {
    const Extended one = integer(1);
    struct Case {
        const char* what;
        Extended a, b;
        std::uint64_t sig;
        std::int32_t exponent;
        bool negative;
    };
    const Case cases[] = {
        // Shifted by 64, nothing lost: 1 - 2^-64 is exact.
        {"1 - 2^-64", one, -parts(kTop, -127), ~std::uint64_t{0}, -64, false},
        // Shifted by 65, its one bit kept: 1 - 2^-65 lies half-way between
        // 1 - 2^-64 (odd last bit) and 1, and goes to 1.
        {"1 - 2^-65", one, -parts(kTop, -128), kTop, -63, false},
        {"-1 + 2^-65", -one, parts(kTop, -128), kTop, -63, true},
        // Shifted by 65, its last bit lost: 1 - 2^-65 - 2^-128 lies below
        // the half, down to 1 - 2^-64.
        {"1 - (2^-65 + 2^-128)", one, -parts(kTop + 1, -128), ~std::uint64_t{0}, -64, false},
        // Shifted by 200, all lost: just below 1, which is nearest.
        {"1 - 2^-200", one, -parts(kTop, -263), kTop, -63, false},
        // Sums: 1 + 2^-64 is half of 1's last bit (2^-63), a tie to the
        // even 1; 2^-127 more goes up.
        {"1 + 2^-64", one, parts(kTop, -127), kTop, -63, false},
        {"1 + 2^-64 + 2^-127", one, parts(kTop + 1, -127), kTop + 1, -63, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectBits(c.a + c.b, c.sig, c.exponent, c.negative);
        expectBits(c.b + c.a, c.sig, c.exponent, c.negative);
    }
}

TEST(ExtendedRounding, ProductsTieToEven) {
    // (2^32 + 1)^2 = 2^64 + 2^33 + 1: the 1 is half of the last bit and
    // 2^64 + 2^33 is even.
    const Extended a = integer((std::int64_t{1} << 32) + 1);
    expectBits(a * a, kTop + (std::uint64_t{1} << 32), 1);
    // (2^33 - 1)(2^33 - 3) = 2^66 - 2^35 + 3: the last bit weighs 4 and 3
    // is above its half, up to 2^66 - 2^35 + 4.
    const Extended b = integer((std::int64_t{1} << 33) - 1);
    const Extended c = integer((std::int64_t{1} << 33) - 3);
    expectBits(b * c, 0xFFFF'FFFE'0000'0001u, 2);
    // The rounding error of a product is exact: 2^64 + 2^33 + 1 minus the
    // rounded 2^64 + 2^33 is 1.
    const Extended error = productError(a, a);
    expectBits(error, kTop, -63);
    // And negative when rounded up: 3 - 4.
    expectBits(productError(b, c), kTop, -63, true);
}

TEST(ExtendedRounding, QuotientsAndRoots) {
    // 1/10 = 0.000110011001100..._2: the significand 0xCCCC...CC, then
    // 1100... beyond it rounds up.
    expectBits(integer(1) / integer(10), 0xCCCC'CCCC'CCCC'CCCDu, -67);
    // 1/3 = 0.010101..._2: 0xAAAA...AA, then 1010... rounds up.
    expectBits(integer(1) / integer(3), 0xAAAA'AAAA'AAAA'AAABu, -65);
    // 2/3: 0xAAAA...AA, then 1010... rounds up as well.
    expectBits(integer(2) / integer(3), 0xAAAA'AAAA'AAAA'AAABu, -64);
    // sqrt(2) = 1.0110101000001001111001100110011111110011101111001100
    // 1001000010000100 0101...: the bit after the 64th is 0.
    expectBits(sqrt(integer(2)), 0xB504'F333'F9DE'6484u, -63);
    // An exact root stays exact. The root of 2^64 - 1, 2^32 (1 - 2^-65 -
    // ...), lies just below the half-way point 2^32 - 2^-33 between 2^32
    // and the value below it, 2^32 - 2^-32: down.
    expectBits(sqrt(integer(1'000'000'000'000)), 1'000'000u * (std::uint64_t{1} << 44), -44);
    expectBits(sqrt(parts(1, 64) - integer(1)), ~std::uint64_t{0}, -32);
}

TEST(ExtendedRounding, ToDoubleRoundsTheRoundedValueAgain) {
    // 1 + 2^-53 + 2^-70: rounded to 64 bits it loses 2^-70 and becomes the
    // double tie 1 + 2^-53, which goes to the even 1.0. A single rounding
    // of the exact value would give 1 + 2^-52: an x87 store rounds twice.
    const Extended v = Extended(1.0) + Extended(0x1p-53) + Extended(0x1p-70);
    EXPECT_EQ(static_cast<double>(v), 1.0);
    EXPECT_EQ(static_cast<double>(Extended(1.0) + Extended(0x1p-53) + Extended(0x1p-62)),
              1.0 + 0x1p-52);
    // To float: 1 + 2^-24 is a tie (even: 1), 1 + 3 * 2^-24 goes up.
    EXPECT_EQ(static_cast<float>(Extended(1.0) + Extended(0x1p-24)), 1.0f);
    EXPECT_EQ(static_cast<float>(Extended(1.0) + Extended(0x3p-24)), 1.0f + 0x1p-22f);
    // Subnormal results round once, at their own last bit.
    EXPECT_EQ(static_cast<double>(Extended(0x1p-1074) * Extended(1.5)), 0x1p-1073);
    EXPECT_EQ(static_cast<double>(Extended(0x1p-1074) * Extended(0.5)), 0.0);
    EXPECT_EQ(static_cast<float>(Extended(0x1p-149) * Extended(2.5)), 0x1p-148f);
    // Past the largest double: infinity.
    EXPECT_EQ(static_cast<double>(Extended(std::numeric_limits<double>::max()) * Extended(2.0)),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(static_cast<float>(Extended(0x1.ffffffp127)), std::numeric_limits<float>::infinity());
}

TEST(ExtendedRounding, ConversionsAreExact) {
    const double values[] = {0.1, -2.5, 0x1p-1074, 0x1.fffffffffffffp1023, 1e300, -0.0};
    for (const double v : values) {
        EXPECT_EQ(static_cast<double>(Extended(v)), v);
        EXPECT_EQ(std::signbit(static_cast<double>(Extended(v))), std::signbit(v));
    }
    const float floats[] = {0.1f, 0x1p-149f, 3.4e38f, -1.5f};
    for (const float v : floats) {
        EXPECT_EQ(static_cast<float>(Extended(v)), v);
    }
    expectBits(integer(std::numeric_limits<std::int64_t>::min()), kTop, 0, true);
    expectBits(integer(-3), 0xC000'0000'0000'0000u, -62, true);
}

TEST(ExtendedRounding, SpecialValues) {
    const Extended inf = Extended::infinity();
    const Extended zero;
    EXPECT_TRUE((integer(1) / zero).isInfinite());
    EXPECT_TRUE((zero / zero).isNaN());
    EXPECT_TRUE((inf - inf).isNaN());
    EXPECT_TRUE((inf * zero).isNaN());
    EXPECT_TRUE(sqrt(integer(-1)).isNaN());
    EXPECT_TRUE((integer(1) / inf).isZero());
    EXPECT_FALSE(Extended::quietNaN() == Extended::quietNaN());
    EXPECT_FALSE(Extended::quietNaN() <= integer(1));
    EXPECT_TRUE(-zero == zero);
    EXPECT_TRUE(integer(-2) < integer(1));
    EXPECT_TRUE(integer(-2) < integer(-1));
    EXPECT_TRUE(Extended(0.5) < integer(1));
    // The x87 range: 2^16383 is the top binade; twice it is infinity.
    EXPECT_TRUE((parts(kTop, 16383 - 63) * integer(2)).isInfinite());
    EXPECT_FALSE(parts(kTop, 16383 - 63).isInfinite());
}

struct NearestCase {
    const char* name;
    Extended value;
    std::int32_t nearest;
};

void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }

class Nearest : public testing::TestWithParam<NearestCase> {};

TEST_P(Nearest, TiesToEvenAndSaturates) {
    EXPECT_EQ(optics::nearestInt32(GetParam().value), GetParam().nearest);
}

constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Int32, Nearest,
    testing::Values(NearestCase{"HalfToZero", Extended(0.5), 0},
                    NearestCase{"OneAndAHalfToTwo", Extended(1.5), 2},
                    NearestCase{"TwoAndAHalfToTwo", Extended(2.5), 2},
                    NearestCase{"MinusTwoAndAHalf", Extended(-2.5), -2},
                    NearestCase{"JustAboveHalf", Extended(0.5) + Extended(0x1p-60), 1},
                    NearestCase{"Small", Extended(0x1p-70), 0},
                    NearestCase{"Largest", Extended(2147483647.0), kMax32},
                    NearestCase{"PastLargest", Extended(2147483647.5), kMax32},
                    NearestCase{"Smallest", Extended(-2147483648.0), kMin32},
                    NearestCase{"FarBelow", Extended(-1e300), kMin32},
                    NearestCase{"Infinity", Extended::infinity(), kMax32},
                    NearestCase{"NotANumber", Extended::quietNaN(), 0}),
    [](const testing::TestParamInfo<NearestCase>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Index from slider position

TEST(IndexFromPosition, IsTheQuotientRoundedTo64Bits) {
    // 1.5 = 1.1_2 exactly.
    expectBits(optics::indexFromPosition(15), 0xC000'0000'0000'0000u, -63);
    // 1.1 = 1.000110011001100..._2: 0x8CCC...CC, then 1100... rounds up;
    // the double nearest 1.1 ends in ...999A at its 53rd bit instead.
    expectBits(optics::indexFromPosition(11), 0x8CCC'CCCC'CCCC'CCCDu, -63);
    EXPECT_NE(optics::indexFromPosition(11), Extended(1.1));
    // 2.5 = 10.1_2.
    expectBits(optics::indexFromPosition(25), 0xA000'0000'0000'0000u, -62);
}

}  // namespace
