// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The seeded sweeps of sweeps.h on this processor, each reduced to a digest
// and a count, held against the digests the x87 results give (recorded on
// amd64, where native_x87_test.cpp also compares them one by one). Every
// target must reproduce them bit for bit: end points, outcomes, angles and
// readout texts.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "optics/experiment.h"
#include "optics/readouts.h"
#include "tests/optics/sweeps.h"

namespace {

struct Result {
    std::uint64_t digest;
    std::size_t reflected;
};

Result traceDigest(const std::vector<sweeps::Source>& sources) {
    sweeps::Digest d;
    std::size_t reflected = 0;
    for (const sweeps::Source& s : sources) {
        const optics::Trace t = s.experiment.trace(s.x, s.y);
        d.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.x)) << 32 |
              static_cast<std::uint32_t>(t.y));
        d.add(static_cast<std::uint64_t>(t.outcome));
        reflected += t.outcome == optics::Outcome::Reflected ? 1 : 0;
    }
    return {d.value(), reflected};
}

std::uint64_t readoutDigest(const std::vector<sweeps::Source>& sources) {
    sweeps::Digest d;
    for (const sweeps::Source& s : sources) {
        const optics::Experiment& e = s.experiment;
        const optics::Trace t = e.trace(s.x, s.y);
        const optics::Readouts r =
            optics::readouts(std::int64_t{s.x} - e.xi, std::int64_t{s.y} - e.yi,
                             std::int64_t{t.x} - e.xi, std::int64_t{t.y} - e.yi);
        d.add(r.incidence);
        d.add(r.refraction);
    }
    return d.value();
}

constexpr std::size_t kSources = 100'000;

TEST(Sweep, NearFieldEndPointsAreTheX87Ones) {
    const Result r = traceDigest(sweeps::nearField(kSources));
    EXPECT_EQ(r.digest, 0x8e0fb53d81f4f55fu);
    EXPECT_EQ(r.reflected, 21392u);
}

TEST(Sweep, GrazingBandEndPointsAreTheX87Ones) {
    const Result r = traceDigest(sweeps::grazingBand(kSources));
    EXPECT_EQ(r.digest, 0x64fdd944e52dd6e9u);
    EXPECT_EQ(r.reflected, 50785u);
}

TEST(Sweep, FarFieldEndPointsAreTheX87Ones) {
    const Result r = traceDigest(sweeps::farField(kSources));
    EXPECT_EQ(r.digest, 0xab4b52659f217818u);
    EXPECT_EQ(r.reflected, 20117u);
}

TEST(Sweep, ReadoutsAreTheX87Ones) {
    EXPECT_EQ(readoutDigest(sweeps::nearField(kSources / 4, 5)), 0x7616ac943736d6acu);
    EXPECT_EQ(readoutDigest(sweeps::farField(kSources / 4, 6)), 0x68d4fee937fe137du);
}

TEST(Sweep, AnglesAreTheX87Ones) {
    sweeps::Digest d;
    for (const sweeps::Offset o : sweeps::angleOffsets(4 * kSources)) {
        d.add(std::bit_cast<std::uint32_t>(optics::angle(o.dx, o.dy).value_or(-1.0f)));
    }
    EXPECT_EQ(d.value(), 0xc10eee65d662d3e4u);
}

}  // namespace
