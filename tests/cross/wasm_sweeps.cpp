// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The optics' seeded sweeps in WebAssembly (wasm32-wasi, libc++, run by
// node): the same digests as the x87 results, as sweep_test.cpp holds the
// other targets to them, with a few worked rows. GoogleTest needs
// exceptions, which this C++ library lacks, hence a plain program: it prints
// each check and exits 1 when one fails.

#include <bit>
#include <cstdint>
#include <cstdio>

#include "optics/degrees.h"
#include "optics/experiment.h"
#include "optics/extended.h"
#include "optics/readouts.h"
#include "tests/optics/sweep_digests.h"
#include "tests/optics/sweeps.h"

namespace {

int failures = 0;

void check(const char* what, std::uint64_t got, std::uint64_t want) {
    const bool ok = got == want;
    failures += ok ? 0 : 1;
    std::printf("%s %s: %llx%s%llx\n", ok ? "ok  " : "FAIL", what,
                static_cast<unsigned long long>(got), ok ? " = " : ", x87 ",
                static_cast<unsigned long long>(want));
}

}  // namespace

int main() {
    using namespace sweeps;
    const Result near = traceDigest(nearField(x87::kSources));
    check("near field end points", near.digest, x87::kNearField);
    check("near field reflected", near.reflected, x87::kNearFieldReflected);
    const Result band = traceDigest(grazingBand(x87::kSources));
    check("grazing band end points", band.digest, x87::kGrazingBand);
    check("grazing band reflected", band.reflected, x87::kGrazingBandReflected);
    const Result far = traceDigest(farField(x87::kSources));
    check("far field end points", far.digest, x87::kFarField);
    check("far field reflected", far.reflected, x87::kFarFieldReflected);
    check("near field readouts", readoutDigest(nearField(x87::kSources / 4, 5)),
          x87::kNearReadouts);
    check("far field readouts", readoutDigest(farField(x87::kSources / 4, 6)), x87::kFarReadouts);
    check("angles", angleDigest(angleOffsets(4 * x87::kSources)), x87::kAngles);

    // The band's rows and a text that libc++'s own long double formatting
    // gets wrong.
    const optics::Trace t = optics::Experiment{2.0f, 2.0f, 225, 200}.trace(1138757999, 188);
    check("band row 20/20 x", static_cast<std::uint32_t>(t.x),
          static_cast<std::uint32_t>(-1138757549));
    check("band row 20/20 outcome", static_cast<std::uint64_t>(t.outcome),
          static_cast<std::uint64_t>(optics::Outcome::Reflected));
    const optics::Trace u = optics::Experiment{2.4f, 2.4f, 225, 200}.trace(-1328773219, 214);
    check("band row 24/24 x", static_cast<std::uint32_t>(u.x), 525);
    const optics::Extended point35 =
        optics::Extended(std::int64_t{35}) / optics::Extended(std::int64_t{100});
    check("fixed(0.35) is 0.4", optics::fixed(point35, 3, 1) == "0.4", 1);
    // A difference at a tie that the smaller operand's shifted-out bits
    // decide (1 - 2^-65 goes to 1), and an angle at a float tie that hangs
    // on the wide evaluation's square roots (tests/optics' rows).
    using optics::Extended;
    const Extended tie = Extended(1.0) - Extended::fromParts(false, std::uint64_t{1} << 63, -128);
    check("1 - 2^-65 significand", tie.significand(), std::uint64_t{1} << 63);
    check("1 - 2^-65 exponent", static_cast<std::uint32_t>(tie.exponent()),
          static_cast<std::uint32_t>(-63));
    const float wide = optics::degrees(Extended::fromParts(false, 0xa28266f36c71658du, -66),
                                       Extended::fromParts(false, 0xfcc1724ca6de7a19u, -64));
    check("angle at the tie near 9.131481", std::bit_cast<std::uint32_t>(wide), 0x41121a8cu);
    return failures == 0 ? 0 : 1;
}
