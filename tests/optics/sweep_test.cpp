// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The seeded sweeps of sweeps.h on this processor, each reduced to a digest
// and a count, held against the x87 results' (sweep_digests.h). Every target
// must reproduce them bit for bit: end points, outcomes, angles and readout
// texts.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "optics/experiment.h"
#include "optics/readouts.h"
#include "tests/optics/sweep_digests.h"
#include "tests/optics/sweeps.h"

namespace {

using sweeps::x87::kSources;

TEST(Sweep, NearFieldEndPointsAreTheX87Ones) {
    const sweeps::Result r = sweeps::traceDigest(sweeps::nearField(kSources));
    EXPECT_EQ(r.digest, sweeps::x87::kNearField);
    EXPECT_EQ(r.reflected, sweeps::x87::kNearFieldReflected);
}

TEST(Sweep, GrazingBandEndPointsAreTheX87Ones) {
    const sweeps::Result r = sweeps::traceDigest(sweeps::grazingBand(kSources));
    EXPECT_EQ(r.digest, sweeps::x87::kGrazingBand);
    EXPECT_EQ(r.reflected, sweeps::x87::kGrazingBandReflected);
}

TEST(Sweep, FarFieldEndPointsAreTheX87Ones) {
    const sweeps::Result r = sweeps::traceDigest(sweeps::farField(kSources));
    EXPECT_EQ(r.digest, sweeps::x87::kFarField);
    EXPECT_EQ(r.reflected, sweeps::x87::kFarFieldReflected);
}

TEST(Sweep, ReadoutsAreTheX87Ones) {
    EXPECT_EQ(sweeps::readoutDigest(sweeps::nearField(kSources / 4, 5)),
              sweeps::x87::kNearReadouts);
    EXPECT_EQ(sweeps::readoutDigest(sweeps::farField(kSources / 4, 6)), sweeps::x87::kFarReadouts);
}

TEST(Sweep, AnglesAreTheX87Ones) {
    EXPECT_EQ(sweeps::angleDigest(sweeps::angleOffsets(4 * kSources)), sweeps::x87::kAngles);
}

}  // namespace
