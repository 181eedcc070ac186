// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/readouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include "optics/degrees.h"
#include "optics/experiment.h"
#include "tests/support/skip.h"

namespace {

using optics::angle;
using optics::Extended;
using optics::fixed;

// The Extended nearest a / b, as a decimal literal's value is the nearest
// to it: one correctly rounded division.
Extended ratio(std::int64_t a, std::int64_t b) { return Extended(a) / Extended(b); }

constexpr std::int32_t kXi = 225;  // point of incidence of the 450 x 400 picture
constexpr std::int32_t kYi = 200;

const std::string kDegree = " °";
const std::string kIncidence = "Incidence: ";
const std::string kRefraction = "Réfraction: ";

// ---------------------------------------------------------------------------
// fixed

struct FixedCase {
    const char* name;
    Extended value;
    int width;
    int decimals;
    const char* text;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.name << ": fixed(" << static_cast<double>(c.value) << ", " << c.width << ", "
        << c.decimals << ")";
}

class Fixed : public testing::TestWithParam<FixedCase> {};

TEST_P(Fixed, Text) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.text);
}

const Extended kInf = Extended::infinity();

const FixedCase kFixedCases[] = {
    // Halves go away from zero, not to even.
    {"HalfUp", 0.25, 3, 1, "0.3"},
    {"HalfUpNegative", -0.25, 3, 1, "-0.3"},
    {"HalfUpNoDecimals", 2.5, 1, 0, "3"},
    {"HalfUpOddNoDecimals", 0.5, 1, 0, "1"},
    {"BelowHalf", ratio(249, 1000), 3, 1, "0.2"},
    // The carry runs into a new digit.
    {"CarryToNewDigit", 9.96f, 3, 1, "10.0"},
    {"CarryThroughNines", ratio(9996, 100), 3, 1, "100.0"},
    // Rounding works on 18 significant digits, not on the binary value:
    // the Extended nearest 0.35 lies a hair off 0.35 but reads
    // 0.350000000000000000, a half; the double nearest 0.35 reads
    // 0.349999999999999978, below it.
    {"EighteenDigitsMakeAHalf", ratio(35, 100), 3, 1, "0.4"},
    {"DoubleStaysBelowTheHalf", 0.35, 3, 1, "0.3"},
    // 123456789012345678901 needs 67 bits: / 8 it is ...862.625, which
    // rounds up to the significand 15432098626543209863 (times 8:
    // 123456789012345678904), whose 18 digits end in ...679.
    {"BeyondEighteenDigitsAreZeros", Extended::fromParts(false, 15432098626543209863u, 3), 1, 1,
     "123456789012345679000.0"},
    // The 18 digits are rounded to nearest, ties to even, from the exact
    // value: 1000000000000000005 keeps ...000, 1000000000000000015 goes to
    // ...002.
    {"EighteenDigitsTieToEven", Extended(std::int64_t{1'000'000'000'000'000'005}), 1, 0,
     "1000000000000000000"},
    {"EighteenDigitsTieToEvenUp", Extended(std::int64_t{1'000'000'000'000'000'015}), 1, 0,
     "1000000000000000020"},
    // Width pads on the left and never cuts.
    {"PadsToWidth", 1.5, 8, 1, "     1.5"},
    {"NeverCuts", 1234.5, 3, 1, "1234.5"},
    {"AngleBelowTen", ratio(994, 100), 3, 1, "9.9"},
    {"AngleFromTen", ratio(995, 100), 3, 1, "10.0"},
    // A float angle, 39.799999237060546875 exactly.
    {"FloatAngle", 39.8f, 3, 1, "39.8"},
    {"TwoDecimals", ratio(314159, 100000), 6, 2, "  3.14"},
    {"ZeroPadsFraction", 2.0, 2, 1, "2.0"},
    {"Zero", 0.0, 3, 1, "0.0"},
    // A value that rounds to zero has no sign.
    {"NegativeZero", -0.0, 3, 1, "0.0"},
    {"SmallNegativeRoundsToZero", -ratio(4, 100), 3, 1, "0.0"},
    {"Tiny", 1e-30, 3, 1, "0.0"},
    {"SmallButAHalf", ratio(5, 100), 3, 1, "0.1"},
    // 10^15 is exact, so its square is 10^30 rounded once: the nearest.
    {"Huge", Extended(1e15) * Extended(1e15), 1, 0, "1000000000000000000000000000000"},
    // The smallest normal value, 2^-16382, has 11,000 digits after the point.
    {"Smallest", Extended::fromParts(false, 1, -16382), 3, 1, "0.0"},
    // No digits for what has none: blanks of the width.
    {"NotANumber", Extended::quietNaN(), 3, 1, "   "},
    {"Infinity", kInf, 3, 1, "   "},
    {"MinusInfinity", -kInf, 0, 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Rounding, Fixed, testing::ValuesIn(kFixedCases),
                         [](const testing::TestParamInfo<FixedCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(FixedLargest, HasItsEighteenDigitsThenZeros) {
    // (2^64 - 1) 2^16320 = 1.18973149535723176502e4932: 4,933 digits, of
    // which the first 18 are kept, ...176 rounded up by the 5 after it.
    const Extended largest = Extended::fromParts(false, ~std::uint64_t{0}, 16383 - 63);
    EXPECT_EQ(fixed(largest, 0, 0), "118973149535723177" + std::string(4933 - 18, '0'));
}

// Restores the numeric locale of the C library when the test ends.
class NumericLocale {
  public:
    NumericLocale() : saved_(std::setlocale(LC_NUMERIC, nullptr)) {}
    ~NumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    // Switches to the first installed locale whose decimal separator is ','.
    bool useCommaLocale() {
        for (const char* name :
             {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR", "de_DE"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr &&
                std::localeconv()->decimal_point[0] == ',') {
                return true;
            }
        }
        return false;
    }

  private:
    std::string saved_;
};

TEST(FixedLocale, UsesAPointWhateverTheLocale) {
    NumericLocale locale;
    if (!locale.useCommaLocale()) {
        REFRACTION_GTEST_SKIP(
            "no locale with a decimal comma is installed (Debian package locales, which the "
            "test build compiles fr_FR.UTF-8 from)");
    }
    EXPECT_EQ(fixed(ratio(398, 10), 3, 1), "39.8");
    EXPECT_EQ(fixed(1234567.25, 3, 2), "1234567.25");
    EXPECT_EQ(optics::indexLabel("n1", 15), "n1 = 1.5");
}

// ---------------------------------------------------------------------------
// angle

struct AngleCase {
    const char* name;
    std::int64_t dx;
    std::int64_t dy;
    double degrees;
    double tolerance;  // 0: exactly degrees
};

void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.name << " (" << c.dx << ", " << c.dy << ")";
}

class Angle : public testing::TestWithParam<AngleCase> {};

TEST_P(Angle, FromTheNormal) {
    const AngleCase& c = GetParam();
    const auto a = angle(c.dx, c.dy);
    ASSERT_TRUE(a.has_value());
    if (c.tolerance == 0.0) {
        EXPECT_EQ(*a, static_cast<float>(c.degrees));
    } else {
        EXPECT_NEAR(*a, c.degrees, c.tolerance);
    }
}

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

const AngleCase kAngleCases[] = {
    // A point on the normal gives exactly 0, on the boundary exactly 90.
    {"NormalUp", 0, -150, 0.0, 0.0},
    {"NormalDown", 0, 300, 0.0, 0.0},
    {"BoundaryLeft", -125, 0, 90.0, 0.0},
    {"BoundaryRight", 1, 0, 90.0, 0.0},
    {"Diagonal", 7, -7, 45.0, 4e-6},
    {"ThreeFourFive", -3, 4, 36.869897645844021, 4e-6},     // asin(0.6)
    {"FirstSource", -125, -150, 39.805571092265197, 4e-6},  // atan(125 / 150)
    // Far out the single-precision distance rounds below |dx| (2^31 + 100
    // rounds to 2^31); the ratio is held at 1.
    {"DistanceRoundsBelowDx", (std::int64_t{1} << 31) + 100, 1, 90.0, 0.0},
    {"CornerOf32Bits", kMin32 - kXi, kMin32 - kYi, 45.0, 1e-5},
    {"FarOnNormal", 0, kMax32 - kYi, 0.0, 0.0},
    {"FarOnBoundary", kMax32 - kMin32, 0, 90.0, 0.0},
    {"Extremes64", std::numeric_limits<std::int64_t>::min(),
     std::numeric_limits<std::int64_t>::max(), 45.0, 1e-5},
};

INSTANTIATE_TEST_SUITE_P(Offsets, Angle, testing::ValuesIn(kAngleCases),
                         [](const testing::TestParamInfo<AngleCase>& p) {
                             return std::string(p.param.name);
                         });

// Offsets whose angle lies within 2^-22 of a float step of a tie between
// two floats, found on amd64 among random ones: the double evaluation
// cannot decide them. The expected floats are the x87 results (atan2l, then
// the product and quotient in long double).
struct TieCase {
    std::int64_t dx;
    std::int64_t dy;
    std::uint32_t bits;
};

TEST(AngleNearFloatTies, IsTheX87Float) {
    const TieCase cases[] = {
        {2109427401500217807, 17938875250701203, 0x42b30689},
        {686036572784762774, 266355992985869785, 0x42898ff1},
        {44593, 13081, 0x42934d80},
        {29977, 24779, 0x4249b100},
        {10152636640, 79626185267964, 0x3bef625b},
        {41245, 41670, 0x4232d346},
        {11039, 19140, 0x41efcb2e},
        {254650120113, 69573031532753111, 0x395be670},
        {20670, 2734, 0x42a4ee3a},
        {3238863782, 5419469328189909113, 0x3313116e},
        {34087, 4469, 0x42a50fc6},
        {28324, 28094, 0x4234ef2f},
    };
    for (const TieCase& c : cases) {
        const auto a = angle(c.dx, c.dy);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*a), c.bits)
            << "offset (" << c.dx << ", " << c.dy << ")";
        EXPECT_EQ(angle(-c.dx, c.dy), a);
    }
}

// A sine and cosine rounded to 64 bits from angles at float ties (x87's
// floats): only the wide evaluation of degrees decides them, and it must
// give the same on every processor. (At such ties x87's FPATAN, not
// correctly rounded, sometimes picks the other float: (0xa1903a32e0b26737
// 2^-65, 0xf2eb9ef40cadc00b 2^-64) gives 0x41932762 there, the correctly
// rounded atan2 0x41932763. No offset of the picture is known to come
// that near a tie.)
TEST(DegreesAtFloatTies, IsTheX87Float) {
    struct Case {
        std::uint64_t ySig;
        std::int32_t yExp;
        std::uint64_t xSig;
        std::int32_t xExp;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {0xb38abba83c7233f7u, -64, 0xb67c1ae2561d5988u, -64, 0x42322316},
        {0xda841f20a35a06deu, -64, 0x855de93ca3690753u, -64, 0x426a6986},
        {0xc4c6b9b3f97affb2u, -64, 0xa3c0cf702622d732u, -64, 0x4248ef12},
        {0xd0c7e945ba5a1c0bu, -64, 0x9424c4ca99e787c9u, -64, 0x425a913a},
        {0x90b3c2fe9dd597d2u, -67, 0xff5c36277a23982fu, -64, 0x4081a6f4},
        {0xaf460002a0d36d65u, -64, 0xba969fcef542a448u, -64, 0x422cd60a},
        {0xe94dda87a5247bb3u, -64, 0xd2c327d541c4d290u, -65, 0x42836230},
        // Where the 64-bit atan2 hangs on the last bit of the square roots
        // of the wide evaluation's halvings, each x + (a - x^2) / 2x: 0.067,
        // 9.131481, 22.035622 and 40.856033 degrees from y / x, 45.520061
        // and 59.437149 from 90 less the angle of x / y. Their floats agree
        // with x87's and with 400-bit arithmetic (the atan2 rounded to 64
        // bits, times 180, over pi rounded to 64 bits, each rounded, then
        // rounded to float).
        {0x99458f7a2e1e637fu, -73, 0xfffff48778b15f63u, -64, 0x3d89374d},
        {0xa28266f36c71658du, -66, 0xfcc1724ca6de7a19u, -64, 0x41121a8c},
        {0xc017fac5482a8747u, -65, 0xed4ca582788ab3c9u, -64, 0x41b048f4},
        {0xa7771160902ff01du, -64, 0xc1a086d2eeecf45fu, -64, 0x42236c94},
        {0xb6a7a9e5ef86452du, -64, 0xb35e6b1d67295b52u, -64, 0x4236148b},
        {0xdc6f3574ab75b9b7u, -64, 0x822bf4724222b10eu, -64, 0x426dbfa4},
    };
    for (const Case& c : cases) {
        const Extended y = Extended::fromParts(false, c.ySig, c.yExp);
        const Extended x = Extended::fromParts(false, c.xSig, c.xExp);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(optics::degrees(y, x)), c.bits)
            << std::hex << c.bits;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(optics::degreesNearTie(y, x)), c.bits)
            << std::hex << c.bits;
    }
}

// The double decides a float when it lies farther than 2^-20 of a float
// step from a tie: at 1, a step is 2^-23 and the tie 1 + 2^-24.
TEST(DecidesFloat, OnlyFarFromATie) {
    EXPECT_TRUE(optics::decidesFloat(0.0));
    EXPECT_TRUE(optics::decidesFloat(1.0));
    EXPECT_FALSE(optics::decidesFloat(1.0 + 0x1p-24));
    EXPECT_FALSE(optics::decidesFloat(1.0 + 0x1p-24 + 0x1p-44));
    EXPECT_FALSE(optics::decidesFloat(1.0 + 0x1p-24 - 0x1p-44));
    EXPECT_TRUE(optics::decidesFloat(1.0 + 0x1p-24 + 0x1p-42));
    EXPECT_TRUE(optics::decidesFloat(1.0 + 0x1p-24 - 0x1p-42));
    EXPECT_FALSE(optics::decidesFloat(-(1.0 + 0x1p-24)));
    EXPECT_FALSE(optics::decidesFloat(45.0 + 0x1p-19));  // steps of 2^-18 from 32 to 64
}

TEST(AngleAtPointOfIncidence, HasNoValue) { EXPECT_FALSE(angle(0, 0).has_value()); }

TEST(AngleSweep, IsTheArcsineOfTheSine) {
    // Over the reach of a drag: asin(|dx| / |d|), up to the rounding of the
    // distance to single precision (a relative 2^-24, which the arcsine
    // magnifies towards 90 degrees) and of the result to float.
    constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
    constexpr double kFloatStep = 1.0 / (1 << 24);
    for (std::int64_t dy = -46000; dy <= 46000; dy += 371) {
        for (std::int64_t dx = -46000; dx <= 46000; dx += 353) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            const double sine = std::abs(static_cast<double>(dx)) / std::hypot(dx, dy);
            const double lo = std::asin(sine * (1 - kFloatStep)) * kDegreesPerRadian;
            const double hi = std::asin(std::min(1.0, sine * (1 + kFloatStep))) * kDegreesPerRadian;
            const auto a = angle(dx, dy);
            ASSERT_TRUE(a.has_value());
            ASSERT_GE(*a, lo - 1e-5) << "offset (" << dx << ", " << dy << ")";
            ASSERT_LE(*a, hi + 1e-5) << "offset (" << dx << ", " << dy << ")";
        }
    }
}

// ---------------------------------------------------------------------------
// Readouts of whole rays: the end point comes from the model. Expected angles
// are worked out by hand from the offsets (docs/architecture.md, section 4).

struct RayCase {
    const char* name;
    float n1;
    float n2;
    std::int32_t x;
    std::int32_t y;
    const char* incidence;
    const char* refraction;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name << ": n1 " << c.n1 << ", n2 " << c.n2 << ", source (" << c.x << ", " << c.y
        << ")";
}

class RayReadouts : public testing::TestWithParam<RayCase> {};

TEST_P(RayReadouts, Texts) {
    const RayCase& c = GetParam();
    const optics::Experiment e{c.n1, c.n2, kXi, kYi};
    const std::int32_t ex = e.emergex(c.x, c.y);
    const std::int32_t ey = e.emergey(c.x, c.y);
    const optics::Readouts r = optics::readouts(std::int64_t{c.x} - kXi, std::int64_t{c.y} - kYi,
                                                std::int64_t{ex} - kXi, std::int64_t{ey} - kYi);
    EXPECT_EQ(r.incidence, c.incidence);
    EXPECT_EQ(r.refraction, c.refraction);
}

const RayCase kRayCases[] = {
    // End point (353, 471), offset (128, 271).
    {"FirstRay", 1.0f, 1.5f, 100, 50, "Incidence: 39.8 °", "Réfraction: 25.3 °"},
    // A reflected ray reports the incident angle twice.
    {"TotalReflection", 1.0f, 1.5f, 400, 300, "Incidence: 60.3 °", "Réfraction: 60.3 °"},
    // With equal indices the end point (417, 430) is rounded to whole
    // pixels, and so the last digit moves.
    {"EqualIndices", 1.0f, 1.0f, 100, 50, "Incidence: 39.8 °", "Réfraction: 39.9 °"},
    // 300 t is exactly 112.5 and ties go to even: the end point (337, -78)
    // reads 21.9 (half up, (338, -78) would read 22.1).
    {"FarSourceTiesToEven", 1.0f, 1.0f, -95837824, 236918198, "Incidence: 22.0 °",
     "Réfraction: 21.9 °"},
    {"OnNormal", 1.0f, 1.5f, 225, 50, "Incidence: 0.0 °", "Réfraction: 0.0 °"},
    // Grazing: the ray goes back along the boundary.
    {"OnBoundary", 1.0f, 1.5f, 100, 200, "Incidence: 90.0 °", "Réfraction: 90.0 °"},
    // No incident ray to measure: the bare captions, as before the first ray.
    {"AtPointOfIncidence", 1.0f, 1.5f, 225, 200, "Incidence", "Réfraction"},
    // Grazing from 1 into 1.5 leaves at the critical angle asin(1 / 1.5);
    // the end pixel (425, 424) reads 41.8.
    {"FarGrazing", 1.0f, 1.5f, std::numeric_limits<std::int32_t>::min(), kYi - 1,
     "Incidence: 90.0 °", "Réfraction: 41.8 °"},
    // 45 degrees from 1 into 1.5 refracts at asin(0.4714) = 28.1 degrees;
    // the end pixel (366, 465) reads 28.0.
    {"FarCorner", 1.0f, 1.5f, std::numeric_limits<std::int32_t>::min(),
     std::numeric_limits<std::int32_t>::min(), "Incidence: 45.0 °", "Réfraction: 28.0 °"},
};

INSTANTIATE_TEST_SUITE_P(Worked, RayReadouts, testing::ValuesIn(kRayCases),
                         [](const testing::TestParamInfo<RayCase>& p) {
                             return std::string(p.param.name);
                         });

// The texts are UTF-8: 'é' is C3 A9 and '°' C2 B0, byte for byte.
TEST(ReadoutTexts, AreUtf8) {
    const optics::Readouts r = optics::readouts(-125, -150, 128, 271);
    EXPECT_EQ(r.incidence, "Incidence: 39.8 \xC2\xB0");
    EXPECT_EQ(r.refraction,
              "R\xC3\xA9"
              "fraction: 25.3 \xC2\xB0");
}

TEST(ReadoutsWithoutEndPoint, KeepTheRefractionCaption) {
    const optics::Readouts r = optics::readouts(-125, -150, 0, 0);
    EXPECT_EQ(r.incidence, kIncidence + "39.8" + kDegree);
    EXPECT_EQ(r.refraction, "Réfraction");
}

// ---------------------------------------------------------------------------
// Index from slider position

class IndexPosition : public testing::TestWithParam<int> {};

TEST_P(IndexPosition, TextIsPositionOverTen) {
    const int position = GetParam();
    const std::string digits = std::to_string(position);
    const std::string text = digits.substr(0, 1) + "." + digits.substr(1);
    EXPECT_EQ(optics::indexText(position), text);
    EXPECT_EQ(optics::indexLabel("n1", position), "n1 = " + text);
    EXPECT_EQ(optics::indexLabel("n2", position), "n2 = " + text);
}

TEST_P(IndexPosition, StoredIndexIsTheNearestFloat) {
    // The float nearest position / 10 as the decimal text reads, the same
    // as the literal 1.0f ... 2.5f; and the float of the 64-bit quotient.
    const int position = GetParam();
    const std::string decimal = std::to_string(position / 10) + "." + std::to_string(position % 10);
    // strtof, not from_chars: the C++ library of the web build has no
    // floating from_chars. Under the "C" locale, correctly rounded.
    const float nearest = std::strtof(decimal.c_str(), nullptr);
    EXPECT_EQ(optics::storedIndex(position), nearest);
    EXPECT_EQ(static_cast<float>(optics::indexFromPosition(position)), nearest);
}

INSTANTIATE_TEST_SUITE_P(Slider, IndexPosition,
                         testing::Range(optics::kIndexPositionMin, optics::kIndexPositionMax + 1));

TEST(IndexText, IsThePositionsOwnDigits) {
    EXPECT_EQ(optics::indexText(0), "0.0");
    EXPECT_EQ(optics::indexText(7), "0.7");
    EXPECT_EQ(optics::indexText(-5), "-0.5");
    EXPECT_EQ(optics::indexText(123), "12.3");
    EXPECT_EQ(optics::indexText(std::numeric_limits<int>::min()), "-214748364.8");
    EXPECT_EQ(optics::indexText(std::numeric_limits<int>::max()), "214748364.7");
}

}  // namespace
