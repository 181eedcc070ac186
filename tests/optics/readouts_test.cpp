// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/readouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include "optics/experiment.h"
#include "tests/support/skip.h"

namespace {

using optics::angle;
using optics::fixed;

constexpr std::int32_t kXi = 225;  // point of incidence of the 450 x 400 picture
constexpr std::int32_t kYi = 200;

const std::string kDegree = " °";
const std::string kIncidence = "Incidence: ";
const std::string kRefraction = "Réfraction: ";

// ---------------------------------------------------------------------------
// fixed

struct FixedCase {
    const char* name;
    long double value;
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

constexpr long double kInf = std::numeric_limits<long double>::infinity();

const FixedCase kFixedCases[] = {
    // Halves go away from zero, not to even.
    {"HalfUp", 0.25L, 3, 1, "0.3"},
    {"HalfUpNegative", -0.25L, 3, 1, "-0.3"},
    {"HalfUpNoDecimals", 2.5L, 1, 0, "3"},
    {"HalfUpOddNoDecimals", 0.5L, 1, 0, "1"},
    {"BelowHalf", 0.249L, 3, 1, "0.2"},
    // The carry runs into a new digit.
    {"CarryToNewDigit", static_cast<long double>(9.96f), 3, 1, "10.0"},
    {"CarryThroughNines", 99.96L, 3, 1, "100.0"},
    // Rounding works on 18 significant digits, not on the binary value:
    // the long double nearest 0.35 lies a hair off 0.35 but prints as
    // 0.350000000000000000, a half; the double nearest 0.35 prints as
    // 0.349999999999999978, below it.
    {"EighteenDigitsMakeAHalf", 0.35L, 3, 1, "0.4"},
    {"DoubleStaysBelowTheHalf", static_cast<long double>(0.35), 3, 1, "0.3"},
    {"BeyondEighteenDigitsAreZeros", 123456789012345678901.0L, 1, 1, "123456789012345679000.0"},
    // Width pads on the left and never cuts.
    {"PadsToWidth", 1.5L, 8, 1, "     1.5"},
    {"NeverCuts", 1234.5L, 3, 1, "1234.5"},
    {"AngleBelowTen", 9.94L, 3, 1, "9.9"},
    {"AngleFromTen", 9.95L, 3, 1, "10.0"},
    {"TwoDecimals", 3.14159L, 6, 2, "  3.14"},
    {"ZeroPadsFraction", 2.0L, 2, 1, "2.0"},
    {"Zero", 0.0L, 3, 1, "0.0"},
    // A value that rounds to zero has no sign.
    {"NegativeZero", -0.0L, 3, 1, "0.0"},
    {"SmallNegativeRoundsToZero", -0.04L, 3, 1, "0.0"},
    {"Tiny", 1e-30L, 3, 1, "0.0"},
    {"SmallButAHalf", 0.05L, 3, 1, "0.1"},
    {"Huge", 1e30L, 1, 0, "1000000000000000000000000000000"},
    // No digits for what has none: blanks of the width.
    {"NotANumber", std::numeric_limits<long double>::quiet_NaN(), 3, 1, "   "},
    {"Infinity", kInf, 3, 1, "   "},
    {"MinusInfinity", -kInf, 0, 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Rounding, Fixed, testing::ValuesIn(kFixedCases),
                         [](const testing::TestParamInfo<FixedCase>& p) {
                             return std::string(p.param.name);
                         });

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
    EXPECT_EQ(fixed(39.8L, 3, 1), "39.8");
    EXPECT_EQ(fixed(1234567.25L, 3, 2), "1234567.25");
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
    const optics::Experiment e{c.n1, c.n2, kXi, kYi, 0, 0};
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
    // The float nearest position / 10, the same as the literal 1.0f ... 2.5f.
    const int position = GetParam();
    const std::string decimal = std::to_string(position / 10) + "." + std::to_string(position % 10);
    // strtof, not from_chars: the C++ library of the web build has no
    // floating from_chars. Under the "C" locale, correctly rounded.
    const float nearest = std::strtof(decimal.c_str(), nullptr);
    EXPECT_EQ(static_cast<float>(optics::indexFromPosition(position)), nearest);
}

INSTANTIATE_TEST_SUITE_P(Slider, IndexPosition,
                         testing::Range(optics::kIndexPositionMin, optics::kIndexPositionMax + 1));

TEST(IndexFromPosition, IsTheExtendedQuotient) {
    EXPECT_EQ(optics::indexFromPosition(15), 1.5L);
    EXPECT_EQ(optics::indexFromPosition(11), 11 / 10.0L);
    EXPECT_NE(optics::indexFromPosition(11), static_cast<long double>(1.1));
}

}  // namespace
