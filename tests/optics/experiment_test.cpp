// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/experiment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace optics {
void PrintTo(Outcome o, std::ostream* os) {
    *os << (o == Outcome::Refracted   ? "Refracted"
            : o == Outcome::Reflected ? "Reflected"
                                      : "AlongBoundary");
}
}  // namespace optics

namespace {

using optics::Experiment;
using optics::Outcome;

constexpr std::int32_t kXi = 225;  // point of incidence of the 450 x 400 picture
constexpr std::int32_t kYi = 200;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

Experiment experiment(float n1, float n2) { return Experiment{n1, n2, kXi, kYi}; }

// ---------------------------------------------------------------------------
// Worked cases, from docs/architecture.md (section 3) and worked out by hand
// for the point of incidence (225, 200).

struct EndCase {
    const char* name;
    float n1;
    float n2;
    std::int32_t x;
    std::int32_t y;
    std::int32_t ex;
    std::int32_t ey;
    Outcome outcome;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name << ": n1 " << c.n1 << ", n2 " << c.n2 << ", source (" << c.x << ", " << c.y
        << ")";
}

class EndPoint : public testing::TestWithParam<EndCase> {};

TEST_P(EndPoint, IsTheExpectedPixelAndOutcome) {
    const EndCase& c = GetParam();
    const Experiment e = experiment(c.n1, c.n2);
    const optics::Trace trace = e.trace(c.x, c.y);
    EXPECT_EQ(trace.x, c.ex);
    EXPECT_EQ(trace.y, c.ey);
    EXPECT_EQ(trace.outcome, c.outcome);
    EXPECT_EQ(trace.notice(), c.outcome != Outcome::Refracted);
    EXPECT_EQ(e.emergex(c.x, c.y), c.ex);
    EXPECT_EQ(e.emergey(c.x, c.y), c.ey);
}

const EndCase kEndCases[] = {
    // s = 0.6402, t = 0.4268.
    {"UpperLeft", 1.0f, 1.5f, 100, 50, 353, 471, Outcome::Refracted},
    {"UpperRight", 1.0f, 1.5f, 350, 50, 97, 471, Outcome::Refracted},
    // From the denser medium, t = 0.960; end points may leave the picture.
    {"LowerRight", 1.0f, 1.5f, 350, 350, -63, 116, Outcome::Refracted},
    // t >= 1: mirror image of the source across the normal, at its height.
    {"LowerRightTotalReflection", 1.0f, 1.5f, 400, 300, 50, 300, Outcome::Reflected},
    {"LowerLeft", 1.0f, 1.5f, 100, 350, 513, 116,
     Outcome::Refracted},  // mirror image of LowerRight
    {"EqualIndicesGoStraight", 1.0f, 1.0f, 100, 50, 417, 430, Outcome::Refracted},
    {"DenserAboveCorner", 1.5f, 1.0f, 0, 0, 450, 0, Outcome::Reflected},
    {"DenserAboveReflects", 2.5f, 1.0f, 100, 50, 350, 50, Outcome::Reflected},
    // Critical angle asin(1/1.5) = 41.8 deg, from the lower medium.
    {"JustBelowCriticalAngle", 1.0f, 1.5f, 314, 300, -74, 178, Outcome::Refracted},
    {"JustAboveCriticalAngle", 1.0f, 1.5f, 315, 300, 135, 300, Outcome::Reflected},
    // dx : dy = 3 : 4, s is the double nearest 0.6 and 2.5 s / 1.5 is stored
    // as exactly 1.0, which counts as total reflection.
    {"SineExactlyOne", 1.5f, 2.5f, 150, 300, 300, 300, Outcome::Reflected},
    // Normal incidence: straight on, kRayLength pixels.
    {"OnNormalAbove", 1.0f, 1.5f, 225, 50, 225, 500, Outcome::Refracted},
    {"OnNormalBelow", 1.0f, 1.5f, 225, 300, 225, -100, Outcome::Refracted},
    {"OnNormalBelowDenserAbove", 2.5f, 1.0f, 225, 399, 225, -100, Outcome::Refracted},
    // Grazing incidence: nothing enters the other medium, the end point is
    // the source itself and the ray lies along the boundary.
    {"OnBoundaryLeft", 1.0f, 1.5f, 100, 200, 100, 200, Outcome::AlongBoundary},
    {"OnBoundaryRight", 1.0f, 1.5f, 449, 200, 449, 200, Outcome::AlongBoundary},
    // A far source below: with equal indices t = s = 0.375 exactly, so 300 t
    // is 112.5, and ties go to even: 225 + 112 = 337 (half up would give
    // 338). The end's height is 200 - round(300 sqrt(1 - t^2)) = -78.
    {"FarSourceTiesToEven", 1.0f, 1.0f, -95837824, 236918198, 337, -78, Outcome::Refracted},
    // The limit of a source straight above.
    {"AtPointOfIncidence", 1.0f, 1.5f, 225, 200, 225, 500, Outcome::Refracted},
    {"AtPointOfIncidenceDenserAbove", 2.5f, 1.0f, 225, 200, 225, 500, Outcome::Refracted},
    // The grazing band with equal indices: s = dx / sqrt(q) rounds to 1, or
    // just below it, according to the 64-bit rounding of sqrt(q); a root
    // held to more bits (binary128) or fewer (double) flips these.
    {"BandReflects20", 2.0f, 2.0f, 1138757999, 188, -1138757549, 188, Outcome::Reflected},
    {"BandRefracts24", 2.4f, 2.4f, -1328773219, 214, 525, 200, Outcome::Refracted},
    {"BandReflects25", 2.5f, 2.5f, 758894882, 192, -758894432, 192, Outcome::Reflected},
    // The upper right quadrant forms (300 n1) s / n2 from s, not from the
    // stored t: far out the two round to different pixels. The mirror
    // source on the upper left reads t and lands on the mirror pixel of
    // the other rounding.
    {"UpperRightOwnQuotient", 1.6f, 2.4f, 1158320, -249706, 29, 428, Outcome::Refracted},
    {"UpperLeftStoredSine", 1.6f, 2.4f, -1157870, -249706, 420, 428, Outcome::Refracted},
};

INSTANTIATE_TEST_SUITE_P(Worked, EndPoint, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<EndCase>& p) {
                             return std::string(p.param.name);
                         });

// ---------------------------------------------------------------------------
// The physical ray as a reference: the law of refraction in double, with no
// rounding of the model's own. It decides every end point that lies more
// than 1e-6 pixel from a rounding tie and every outcome whose sine of
// refraction lies more than 1e-9 from 1; nearer than that either neighbour
// is the physical answer, and the model's roundings (pinned by the worked
// cases and the x87 sweeps) choose.

struct Point {
    std::int32_t x;
    std::int32_t y;
};

// A physical length in pixels: the model's pixel must be its nearest
// integer, or either neighbour when it lies within 1e-6 of a tie.
struct Rounded {
    double value;
    bool matches(std::int64_t got) const {
        const double nearest = std::nearbyint(value);
        if (std::abs(std::abs(value - nearest) - 0.5) < 1e-6) {
            return got == static_cast<std::int64_t>(std::floor(value)) ||
                   got == static_cast<std::int64_t>(std::ceil(value));
        }
        return got == static_cast<std::int64_t>(nearest);
    }
};

// Whether the model's end point is the physical one.
bool physical(const Experiment& e, std::int32_t x, std::int32_t y, const optics::Trace& trace) {
    const double ox = static_cast<double>(std::int64_t{x} - e.xi);
    const double oy = static_cast<double>(std::int64_t{y} - e.yi);
    const bool upper = oy < 0;
    const double nFrom = upper ? e.n1 : e.n2;
    const double nTo = upper ? e.n2 : e.n1;
    const double t = nFrom / nTo * std::abs(ox) / std::hypot(ox, oy);
    const bool reflected = trace.outcome == Outcome::Reflected;
    if (std::abs(t - 1.0) > 1e-9 && reflected != (t > 1.0)) {
        return false;
    }
    if (reflected) {
        return trace.x == 2 * e.xi - x && trace.y == y;
    }
    const std::int64_t across =
        ox < 0 ? std::int64_t{trace.x} - e.xi : std::int64_t{e.xi} - trace.x;
    const double run = std::min(t, 1.0) * 300.0;
    const double rise = std::sqrt(std::max(0.0, 1.0 - t * t)) * 300.0;
    return Rounded{run}.matches(across) &&
           Rounded{rise}.matches(upper ? trace.y - e.yi : e.yi - trace.y);
}

struct IndexPair {
    float n1;
    float n2;
};

// Equal, rarer above, denser above, the extremes of the sliders, and pairs
// whose quotient is not a short binary fraction.
const IndexPair kIndexPairs[] = {
    {1.0f, 1.5f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {1.0f, 2.5f}, {2.5f, 1.0f},
    {1.3f, 1.7f}, {2.2f, 1.1f}, {1.5f, 2.5f}, {2.5f, 2.5f},
};

void expectReference(const Experiment& e, std::int32_t x, std::int32_t y, int& mismatches) {
    const optics::Trace trace = e.trace(x, y);
    if (!physical(e, x, y, trace) && ++mismatches <= 5) {
        ADD_FAILURE() << "n1 " << e.n1 << ", n2 " << e.n2 << ", source (" << x << ", " << y
                      << "): got (" << trace.x << ", " << trace.y << "), not the physical ray";
    }
}

TEST(EmergentRay, MatchesTheReferenceOverThePicture) {
    for (const IndexPair& n : kIndexPairs) {
        const Experiment e = experiment(n.n1, n.n2);
        int mismatches = 0;
        for (std::int32_t y = 0; y < 400; ++y) {
            for (std::int32_t x = 0; x < 450; ++x) {
                if (x != kXi && y != kYi) {
                    expectReference(e, x, y, mismatches);
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << "n1 " << n.n1 << ", n2 " << n.n2;
    }
}

// A drag keeps reporting positions outside the picture: up to a sum of
// squares of 2^31 - 1 (46,340 pixels straight out), where a sum in 32 bits
// would overflow, and on its rim.
TEST(EmergentRay, MatchesTheReferenceUpToThe32BitSumOfSquares) {
    constexpr std::int64_t kLimit = kMax;
    constexpr std::int32_t kReach = 46340;
    for (const IndexPair& n : kIndexPairs) {
        const Experiment e = experiment(n.n1, n.n2);
        int mismatches = 0;
        for (std::int32_t oy = -kReach; oy <= kReach; oy += 173) {
            for (std::int32_t ox = -kReach; ox <= kReach; ox += 157) {
                if (ox != 0 && oy != 0 && std::int64_t{ox} * ox + std::int64_t{oy} * oy <= kLimit) {
                    expectReference(e, kXi + ox, kYi + oy, mismatches);
                }
            }
        }
        // The rim: the largest sums of squares that still fit.
        for (std::int32_t ox = 1; ox <= kReach; ox += 7) {
            const auto oy = static_cast<std::int32_t>(
                std::sqrt(static_cast<double>(kLimit - std::int64_t{ox} * ox)));
            for (const Point sign : {Point{1, 1}, Point{-1, 1}, Point{1, -1}, Point{-1, -1}}) {
                expectReference(e, kXi + sign.x * ox, kYi + sign.y * oy, mismatches);
            }
        }
        EXPECT_EQ(mismatches, 0) << "n1 " << n.n1 << ", n2 " << n.n2;
    }
}

// ---------------------------------------------------------------------------
// Properties that hold for every source off the axes.

// Over the picture, every third pixel: the outcome agrees with the law of
// refraction (to rounding at the critical angle), and the end point with the
// outcome. Off the axes the end point stays at the source's height exactly
// when the ray is reflected. The conditions are gathered first and a message
// is built only for a failing source: one built for each of the 180,000
// sources cost most of this test's time under valgrind.
TEST(EmergentRay, OutcomeFollowsTheCriticalAngle) {
    for (const IndexPair& n : kIndexPairs) {
        const Experiment e = experiment(n.n1, n.n2);
        int failures = 0;
        for (std::int32_t y = 0; y < 400; y += 3) {
            for (std::int32_t x = 0; x < 450; x += 3) {
                if (x == kXi || y == kYi) {
                    continue;
                }
                const optics::Trace trace = e.trace(x, y);
                const std::int32_t ex = trace.x;
                const std::int32_t ey = trace.y;
                const bool upper = y < kYi;
                const double nFrom = upper ? n.n1 : n.n2;
                const double nTo = upper ? n.n2 : n.n1;
                const double sine = std::abs(x - kXi) / std::hypot(x - kXi, y - kYi);
                const bool reflected = trace.outcome == Outcome::Reflected;
                // Never ends on the source's side of the normal.
                bool ok = (ex - kXi) * (x < kXi ? 1 : -1) >= 0;
                ok = ok && trace.outcome != Outcome::AlongBoundary;
                ok = ok && reflected == (ey == y);
                if (reflected) {
                    // The mirror image, kept in the source's medium.
                    ok = ok && ex == 2 * kXi - x;
                    ok = ok && nFrom * sine >= nTo * (1.0 - 1e-12);
                } else {
                    // Into the other medium, kRayLength long.
                    ok = ok && (upper ? ey >= kYi : ey <= kYi);
                    ok = ok && std::abs(std::hypot(ex - kXi, ey - kYi) - 300.0) <= 0.75;
                    ok = ok && nFrom * sine <= nTo * (1.0 + 1e-12);
                }
                if (!ok && ++failures <= 5) {
                    ADD_FAILURE() << "n1 " << n.n1 << ", n2 " << n.n2 << ", source (" << x << ", "
                                  << y << "): " << (reflected ? "reflected" : "not reflected")
                                  << " to (" << ex << ", " << ey << ")";
                }
            }
        }
        EXPECT_EQ(failures, 0) << "n1 " << n.n1 << ", n2 " << n.n2;
    }
}

TEST(EmergentRay, FromTheRarerMediumIsNeverTotallyReflected) {
    // Rarer below: a source in the lower medium always gets through.
    const Experiment e = experiment(2.5f, 1.0f);
    for (std::int32_t y = kYi + 1; y < 400; ++y) {
        for (std::int32_t x = 0; x < 450; ++x) {
            if (x != kXi) {
                ASSERT_EQ(e.trace(x, y).outcome, Outcome::Refracted)
                    << "source (" << x << ", " << y << ")";
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Sources anywhere in the 32-bit range: no overflow (the sanitizer build
// checks it), and the physical ray, to the pixel where the end point can be
// held in 32 bits.

struct FarCase {
    const char* name;
    std::int32_t x;
    std::int32_t y;
};

void PrintTo(const FarCase& c, std::ostream* os) {
    *os << c.name << " (" << c.x << ", " << c.y << ")";
}

class FarSource : public testing::TestWithParam<FarCase> {};

TEST_P(FarSource, GivesThePhysicalRay) {
    const FarCase& c = GetParam();
    const double ox = static_cast<double>(std::int64_t{c.x} - kXi);
    const double oy = static_cast<double>(std::int64_t{c.y} - kYi);
    const double sine = std::abs(ox) / std::hypot(ox, oy);
    for (const IndexPair& n : kIndexPairs) {
        const Experiment e = experiment(n.n1, n.n2);
        const std::int32_t ex = e.emergex(c.x, c.y);
        const std::int32_t ey = e.emergey(c.x, c.y);
        SCOPED_TRACE(testing::Message()
                     << "n1 " << n.n1 << ", n2 " << n.n2 << ": end (" << ex << ", " << ey << ")");
        if (ox == 0.0) {
            EXPECT_EQ(ex, kXi);
            EXPECT_EQ(ey, oy < 0 ? kYi + 300 : kYi - 300);
            continue;
        }
        if (oy == 0.0) {
            EXPECT_EQ(ex, c.x);
            EXPECT_EQ(ey, c.y);
            continue;
        }
        const bool upper = oy < 0;
        const double nFrom = upper ? n.n1 : n.n2;
        const double nTo = upper ? n.n2 : n.n1;
        const double t = nFrom / nTo * sine;
        const double side = ox < 0 ? 1.0 : -1.0;
        if (std::abs(t - 1.0) < 1e-9) {
            continue;  // at the critical angle within rounding: either outcome
        }
        if (t > 1.0) {
            // The mirror image, saturated where it leaves the 32-bit range.
            const double mirror = kXi - ox;
            EXPECT_EQ(ey, c.y);
            EXPECT_EQ(static_cast<double>(ex), std::clamp(mirror, double{kMin}, double{kMax}));
        } else {
            EXPECT_NEAR(ex, kXi + side * 300.0 * t, 0.5 + 1e-9);
            EXPECT_NEAR(ey, kYi + (upper ? 300.0 : -300.0) * std::sqrt(1.0 - t * t), 0.5 + 1e-9);
        }
    }
}

const FarCase kFarCases[] = {
    {"CornerUpperLeft", kMin, kMin},
    {"CornerUpperRight", kMax, kMin},
    {"CornerLowerRight", kMax, kMax},
    {"CornerLowerLeft", kMin, kMax},
    {"BillionLowerLeft", -1'000'000'000, 1'000'000'000},
    {"BillionUpperRight", 1'000'000'000, -1'000'000'000},
    // First sums of squares past 2^31 - 1.
    {"StraightOutPast32Bits", kXi - 46341, kYi - 1},
    {"DiagonalPast32Bits", kXi + 32768, kYi + 32768},
    // Grazing from far out: s rounds to 1 although the source is off the
    // boundary by a pixel.
    {"GrazingFarLeft", kMin, kYi - 1},
    {"GrazingFarRight", kMax, kYi + 1},
    {"SteepFarAbove", kXi - 1, kMin},
    {"SteepFarBelow", kXi + 1, kMax},
    {"OnNormalFarAbove", kXi, kMin},
    {"OnNormalFarBelow", kXi, kMax},
    {"OnBoundaryFarLeft", kMin, kYi},
    {"OnBoundaryFarRight", kMax, kYi},
};

INSTANTIATE_TEST_SUITE_P(Range32, FarSource, testing::ValuesIn(kFarCases),
                         [](const testing::TestParamInfo<FarCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(FarEndPoint, SaturatesWhereTheMirrorImageLeaves32Bits) {
    // n1 = 2.5 into n2 = 1: critical angle 23.6 deg, the far sources below
    // are all totally reflected.
    const Experiment e = experiment(2.5f, 1.0f);
    // Still in range: 2 xi - x exactly.
    EXPECT_EQ(e.emergex(-1'000'000'000, -1'000'000'000), 1'000'000'450);
    EXPECT_EQ(e.emergex(1'500'000'000, kMin), -1'499'999'550);
    // 450 - INT32_MIN is past INT32_MAX.
    EXPECT_EQ(e.emergex(kMin, kMin), kMax);
    EXPECT_EQ(e.emergey(kMin, kMin), kMin);
    EXPECT_EQ(e.emergex(kMin, -1'000'000'000), kMax);
}

TEST(FarEndPoint, GrazingIntoTheDenserMediumRefractsAtTheCriticalAngle) {
    // From n1 = 1 into n2 = 1.5 at grazing incidence the ray leaves at
    // asin(1 / 1.5) = 41.8 deg: 300 sin = 200, 300 cos = 223.6.
    const Experiment e = experiment(1.0f, 1.5f);
    EXPECT_EQ(e.emergex(kMin, kYi - 1), kXi + 200);
    EXPECT_EQ(e.emergey(kMin, kYi - 1), kYi + 224);
}

TEST(FarEndPoint, ExtremePointOfIncidenceStaysDefined) {
    // Not a picture the window makes, but nothing here may overflow either.
    const std::vector<Point> corners = {
        {kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}, {0, 0}};
    for (const IndexPair& n : kIndexPairs) {
        for (const Point incidence : corners) {
            const Experiment e{n.n1, n.n2, incidence.x, incidence.y};
            for (const Point source : corners) {
                const std::int32_t ex = e.emergex(source.x, source.y);
                const std::int32_t ey = e.emergey(source.x, source.y);
                if (source.x == incidence.x || source.y == incidence.y) {
                    continue;
                }
                EXPECT_TRUE(source.x < incidence.x ? ex >= incidence.x : ex <= incidence.x);
                EXPECT_TRUE(source.y < incidence.y ? ey >= incidence.y || ey == source.y
                                                   : ey <= incidence.y || ey == source.y);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The start: the point of incidence at half the size, to nearest with ties
// to even. Odd sizes make the halves: 451 / 2 = 225.5 goes to 226 (a
// truncation gives 225), 449 / 2 = 224.5 to 224 (half up gives 225).

struct StartCase {
    std::int32_t width;
    std::int32_t height;
    std::int32_t xi;
    std::int32_t yi;
};

TEST(StartExperiment, CentreRoundsHalvesToEven) {
    const StartCase cases[] = {
        {450, 400, 225, 200}, {451, 403, 226, 202},
        {449, 401, 224, 200}, {453, 405, 226, 202},
        {1, 3, 0, 2},         {0, 0, 0, 0},
        {-3, -5, -2, -2},     {2147483647, 1, 1073741824, 0},
    };
    for (const StartCase& c : cases) {
        const Experiment e = optics::startExperiment(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(e.xi, c.xi);
        EXPECT_EQ(e.yi, c.yi);
        EXPECT_EQ(e.n1, 1.0f);
        EXPECT_EQ(e.n2, 1.5f);
    }
    const Experiment standard = optics::startExperiment();
    EXPECT_EQ(standard.xi, 225);
    EXPECT_EQ(standard.yi, 200);
}

}  // namespace
