// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shipped arithmetic against the processor's own x87 long double, over
// large seeded sweeps: the same end points, outcomes, angles, texts and
// rounded values, bit for bit. Built only where long double is x87.

#include "tests/optics/native_x87.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "optics/degrees.h"
#include "optics/experiment.h"
#include "optics/extended.h"
#include "optics/readouts.h"
#include "tests/optics/sweeps.h"

namespace {

using optics::Extended;
using optics::native::fromNative;
using optics::native::toNative;

bool same(Extended a, long double b) {
    const long double na = toNative(a);
    if (std::isnan(na) || std::isnan(b)) {
        return std::isnan(na) && std::isnan(b);
    }
    return std::memcmp(&na, &b, 10) == 0 ||
           (na == 0 && b == 0 && std::signbit(na) == std::signbit(b));
}

std::size_t traceMismatches(const std::vector<sweeps::Source>& sources) {
    std::size_t mismatches = 0;
    for (const sweeps::Source& s : sources) {
        const optics::Trace a = s.experiment.trace(s.x, s.y);
        const optics::Trace b = optics::native::trace(s.experiment, s.x, s.y);
        if (a.x != b.x || a.y != b.y || a.outcome != b.outcome) {
            if (++mismatches <= 5) {
                ADD_FAILURE() << "n1 " << s.experiment.n1 << ", n2 " << s.experiment.n2
                              << ", source (" << s.x << ", " << s.y << "): (" << a.x << ", " << a.y
                              << "), x87 (" << b.x << ", " << b.y << ")";
            }
        }
    }
    return mismatches;
}

TEST(NativeX87, NearFieldEndPoints) {
    EXPECT_EQ(traceMismatches(sweeps::nearField(1'500'000, 11)), 0u);
}
TEST(NativeX87, GrazingBandEndPoints) {
    EXPECT_EQ(traceMismatches(sweeps::grazingBand(1'500'000, 12)), 0u);
}
TEST(NativeX87, FarFieldEndPoints) {
    EXPECT_EQ(traceMismatches(sweeps::farField(1'500'000, 13)), 0u);
}

// The sweeps sweep_test.cpp digests, one by one: their digests are x87's.
TEST(NativeX87, TheDigestedSweeps) {
    EXPECT_EQ(traceMismatches(sweeps::nearField(100'000)), 0u);
    EXPECT_EQ(traceMismatches(sweeps::grazingBand(100'000)), 0u);
    EXPECT_EQ(traceMismatches(sweeps::farField(100'000)), 0u);
    std::size_t mismatches = 0;
    for (const auto& sources : {sweeps::nearField(25'000, 5), sweeps::farField(25'000, 6)}) {
        for (const sweeps::Source& s : sources) {
            const optics::Experiment& e = s.experiment;
            const optics::Trace t = e.trace(s.x, s.y);
            const std::int64_t edx = std::int64_t{t.x} - e.xi;
            const std::int64_t edy = std::int64_t{t.y} - e.yi;
            const optics::Readouts r =
                optics::readouts(std::int64_t{s.x} - e.xi, std::int64_t{s.y} - e.yi, edx, edy);
            // No readout at all for a source at the point of incidence.
            const bool atIncidence = s.x == e.xi && s.y == e.yi;
            const auto a = optics::native::angle(edx, edy);
            const std::string want = a && !atIncidence
                                         ? "Réfraction: " + optics::native::fixed(*a, 3, 1) + " °"
                                         : std::string("Réfraction");
            mismatches += r.refraction != want ? 1 : 0;
        }
    }
    for (const sweeps::Offset o : sweeps::angleOffsets(400'000)) {
        mismatches += optics::angle(o.dx, o.dy) != optics::native::angle(o.dx, o.dy) ? 1 : 0;
    }
    EXPECT_EQ(mismatches, 0u);
}

// Every index pair over a grid round the picture.
TEST(NativeX87, EveryIndexPairRoundThePicture) {
    std::vector<sweeps::Source> sources;
    for (int p1 = optics::kIndexPositionMin; p1 <= optics::kIndexPositionMax; ++p1) {
        for (int p2 = optics::kIndexPositionMin; p2 <= optics::kIndexPositionMax; ++p2) {
            for (std::int32_t y = -400; y < 800; y += 11) {
                for (std::int32_t x = -450; x < 900; x += 13) {
                    sources.push_back({sweeps::at(p1, p2), x, y});
                }
            }
        }
    }
    EXPECT_EQ(traceMismatches(sources), 0u);
}

TEST(NativeX87, Angles) {
    std::size_t mismatches = 0;
    for (const sweeps::Offset o : sweeps::angleOffsets(3'000'000, 14)) {
        if (optics::angle(o.dx, o.dy) != optics::native::angle(o.dx, o.dy) && ++mismatches <= 5) {
            ADD_FAILURE() << "offset (" << o.dx << ", " << o.dy << ")";
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

// Angles near float ties (within 2^-14 of a float step of one), where the
// double must be good to its last bits or hand over to the wide evaluation:
// found among random offsets.
TEST(NativeX87, AnglesNearFloatTies) {
    sweeps::Sequence s(15);
    std::size_t found = 0;
    std::size_t mismatches = 0;
    for (int i = 0; i < 20'000'000 && found < 2'000; ++i) {
        const std::int64_t dx = s.in(1, 46340);
        const std::int64_t dy = s.in(1, 46340);
        const long double adx = static_cast<long double>(dx);
        const long double q =
            adx * adx + static_cast<long double>(dy) * static_cast<long double>(dy);
        const long double dist = static_cast<float>(std::sqrt(q));
        const long double ratio = std::min(adx / dist, 1.0L);
        const long double c = std::sqrt(1.0L - ratio * ratio);
        const double d = std::atan2(static_cast<double>(ratio), static_cast<double>(c)) *
                         57.295779513082320876798154814105170;
        const std::uint64_t below =
            std::bit_cast<std::uint64_t>(d) & ((std::uint64_t{1} << 29) - 1);
        const std::uint64_t tie = std::uint64_t{1} << 28;
        if ((below > tie ? below - tie : tie - below) > (std::uint64_t{1} << 15)) {
            continue;
        }
        ++found;
        if (optics::angle(dx, dy) != optics::native::angle(dx, dy) && ++mismatches <= 5) {
            ADD_FAILURE() << "offset (" << dx << ", " << dy << ")";
        }
    }
    EXPECT_GE(found, 2'000u);
    EXPECT_EQ(mismatches, 0u);
}

// Sines and cosines of angles at float ties themselves (a 64-bit sine and
// cosine of the tie, so within about 2^-40 of a float step of it): the
// double evaluation gets a quarter of them wrong; the wide one gives the
// correctly rounded atan2 (checked against binary128 by hand), which is
// x87's answer except where FPATAN's own last bit is off, about 0.5% of
// such values. Offsets from the picture come this near a tie about once in
// 2^39 angles.
TEST(NativeX87, AnglesAtFloatTies) {
    sweeps::Sequence s(24);
    std::size_t mismatches = 0;
    std::size_t fastMismatches = 0;
    constexpr int kCount = 20'000;
    for (int i = 0; i < kCount; ++i) {
        const float f = static_cast<float>(s.in(1'000, 8'999'000)) / 100'000.0f;
        const double tie =
            static_cast<double>(f) + static_cast<double>(std::nextafter(f, 100.0f) - f) / 2;
        const long double radians =
            static_cast<long double>(tie) * 3.141592653589793238462643383279502884L / 180;
        const long double y = std::sin(radians);
        const long double x = std::cos(radians);
        const float want = optics::native::degrees(y, x);
        mismatches += optics::degrees(fromNative(y), fromNative(x)) != want ? 1 : 0;
        const double fast = std::atan2(static_cast<double>(y), static_cast<double>(x)) *
                            57.295779513082320876798154814105170;
        fastMismatches += static_cast<float>(fast) != want ? 1 : 0;
    }
    EXPECT_LE(mismatches, kCount / 100u);
    EXPECT_GE(fastMismatches, kCount / 10u);  // the ties are real ones
}

// The wide evaluation on its own, over sines and cosines of every size.
TEST(NativeX87, WideAngleEverywhere) {
    sweeps::Sequence s(16);
    std::size_t mismatches = 0;
    for (int i = 0; i < 60'000; ++i) {
        const long double y =
            std::ldexp(static_cast<long double>(s.next() | (std::uint64_t{1} << 63)),
                       -64 - static_cast<int>(s.in(0, 40)));
        const long double x = std::sqrt(1.0L - y * y);
        const float a = optics::degreesNearTie(fromNative(y), fromNative(x));
        const float b = optics::native::degrees(y, x);
        if (a != b && ++mismatches <= 5) {
            ADD_FAILURE() << "y " << static_cast<double>(y) << ": " << a << ", x87 " << b;
        }
        const float c = optics::degreesNearTie(fromNative(x), fromNative(y));
        if (c != optics::native::degrees(x, y) && ++mismatches <= 5) {
            ADD_FAILURE() << "x " << static_cast<double>(x);
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST(NativeX87, Readouts) {
    std::size_t mismatches = 0;
    for (const auto& sources : {sweeps::nearField(150'000, 17), sweeps::farField(150'000, 18)}) {
        for (const sweeps::Source& s : sources) {
            const optics::Experiment& e = s.experiment;
            const optics::Trace t = e.trace(s.x, s.y);
            const std::int64_t sdx = std::int64_t{s.x} - e.xi;
            const std::int64_t sdy = std::int64_t{s.y} - e.yi;
            const std::int64_t edx = std::int64_t{t.x} - e.xi;
            const std::int64_t edy = std::int64_t{t.y} - e.yi;
            const optics::Readouts r = optics::readouts(sdx, sdy, edx, edy);
            const auto a = optics::native::angle(sdx, sdy);
            const std::string want = a ? "Incidence: " + optics::native::fixed(*a, 3, 1) + " °"
                                       : std::string("Incidence");
            if (r.incidence != want && ++mismatches <= 5) {
                ADD_FAILURE() << r.incidence << " against " << want;
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

// The fixed-point texts of values of every size and of 18-digit ties.
TEST(NativeX87, FixedTexts) {
    sweeps::Sequence s(19);
    std::size_t mismatches = 0;
    for (int i = 0; i < 400'000; ++i) {
        long double v = 0;
        switch (i % 4) {
            case 0:  // floats, as the readouts pass them
                v = static_cast<float>(std::ldexp(static_cast<double>(s.next() >> 11), -53) *
                                       100.0);
                break;
            case 1:  // any extended value
                v = std::ldexp(static_cast<long double>(s.next() | (std::uint64_t{1} << 63)),
                               static_cast<int>(s.in(-200, 100)));
                break;
            case 2:  // 19-digit integers ending in 5: ties at the 18th digit
                v = static_cast<long double>(
                    s.in(100'000'000'000'000'000, 1'000'000'000'000'000'000) / 10 * 10 + 5);
                break;
            default:  // decimals near halves
                v = static_cast<long double>(s.in(0, 100'000)) / 1000.0L + 0.0005L;
                break;
        }
        if (s.next() % 2 == 0) {
            v = -v;
        }
        const int decimals = static_cast<int>(s.in(0, 4));
        const std::string a = optics::fixed(fromNative(v), 3, decimals);
        const std::string b = optics::native::fixed(v, 3, decimals);
        if (a != b && ++mismatches <= 5) {
            ADD_FAILURE() << a << " against " << b;
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST(NativeX87, ExtendedArithmetic) {
    sweeps::Sequence s(20);
    const auto random = [&s] {
        std::uint64_t m = s.next() | (std::uint64_t{1} << 63);
        if (s.next() % 4 == 0) {
            m &= ~((std::uint64_t{1} << s.in(0, 63)) - 1) | (std::uint64_t{1} << 63);
        }
        const long double v =
            std::ldexp(static_cast<long double>(m), static_cast<int>(s.in(-160, 40)));
        return s.next() % 2 == 0 ? v : -v;
    };
    std::size_t mismatches = 0;
    const auto check = [&mismatches](const char* op, Extended got, long double want) {
        if (!same(got, want) && ++mismatches <= 5) {
            ADD_FAILURE() << op << ": " << static_cast<double>(want);
        }
    };
    for (int i = 0; i < 1'000'000; ++i) {
        const long double a = random();
        long double b = random();
        if (i % 8 == 1) {
            b = a * (1 + std::ldexp(1.0L, -static_cast<int>(s.in(0, 70))));  // cancellation
        }
        const Extended ea = fromNative(a);
        const Extended eb = fromNative(b);
        check("+", ea + eb, a + b);
        check("-", ea - eb, a - b);
        check("*", ea * eb, a * b);
        check("/", ea / eb, a / b);
        check("sqrt", sqrt(ea.negative() ? -ea : ea), std::sqrt(std::fabs(a)));
        if (static_cast<double>(ea) != static_cast<double>(a) ||
            static_cast<float>(ea) != static_cast<float>(a)) {
            check("round", Extended(static_cast<double>(ea)), static_cast<double>(a));
        }
        const long double n = std::nearbyint(a * 1e9L);
        if (optics::nearestInt32(ea * Extended(1e9)) != (n <= -2147483648.0L ? INT32_MIN
                                                         : n >= 2147483647.0L
                                                             ? INT32_MAX
                                                             : static_cast<std::int32_t>(n))) {
            check("nearest", Extended(), 1);
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST(NativeX87, IndexFromPosition) {
    for (int p = -100'000; p <= 100'000; ++p) {
        ASSERT_TRUE(same(optics::indexFromPosition(p), p / 10.0L)) << p;
        ASSERT_EQ(optics::storedIndex(p), static_cast<float>(p / 10.0L)) << p;
        ASSERT_EQ(optics::indexText(p), optics::native::fixed(p / 10.0L, 2, 1)) << p;
    }
}

}  // namespace
