// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/experiment.h"

#include <cmath>
#include <cstdint>

#include "optics/extended.h"

namespace optics {
namespace {

// Arithmetic of the ray (docs/architecture.md, section 4)
// -------------------------------------------------------
// The end points are fixed to the pixel by these roundings, so none of them
// is incidental:
// - n1 and n2 are floats;
// - square roots, products and quotients are rounded to a 64-bit
//   significand, the x87 extended format, computed by Extended in integers
//   whatever the processor's own long double is;
// - the sines s (incidence) and t (refraction) are rounded to double when
//   they are stored (from the 64-bit value, a second rounding), and every
//   later use reads those doubles back;
// - pixel lengths are rounded to nearest with ties to even, not away from
//   zero as std::round does.
//
// Offsets are taken in 64 bits and their sum of squares q in Extended. The
// square of a difference of two 32-bit values is below 2^64 and so exact in
// the 64-bit significand; q is therefore the exact integer wherever it is
// below 2^64, which covers every source when the point of incidence lies in
// the picture. A sum of squares in 32 bits would overflow from 46,341 pixels
// straight out (32,768 diagonally), within reach of a drag.

enum class Quadrant {
    None,  // on the normal or on the boundary
    UL,    // upper medium, left of the normal: n1 into n2
    UR,    // upper medium, right of the normal: n1 into n2
    LR,    // lower medium, right of the normal: n2 into n1
    LL,    // lower medium, left of the normal: n2 into n1
};

struct Incidence {
    Quadrant quadrant = Quadrant::None;
    std::int64_t dx = 0;  // |x - xi|, in pixels
    double s = 0.0;       // sine of the angle of incidence
    double t = 0.0;       // sine of the angle of refraction; >= 1: total reflection
};

// Round to nearest, ties to even, into 32 bits. Saturates, and maps NaN to 0,
// so that indices outside their range (zero before the window sets them) give
// some end point rather than undefined behaviour.
std::int32_t round32(Extended v) { return nearestInt32(v); }

bool fromUpperMedium(Quadrant q) { return q == Quadrant::UL || q == Quadrant::UR; }
bool leftOfNormal(Quadrant q) { return q == Quadrant::UL || q == Quadrant::LL; }

Incidence incidence(const Experiment& e, std::int32_t x, std::int32_t y) {
    const std::int64_t ox = std::int64_t{x} - e.xi;
    const std::int64_t oy = std::int64_t{y} - e.yi;
    Incidence in;
    if (ox < 0 && oy < 0) {
        in.quadrant = Quadrant::UL;
    } else if (ox > 0 && oy < 0) {
        in.quadrant = Quadrant::UR;
    } else if (ox > 0 && oy > 0) {
        in.quadrant = Quadrant::LR;
    } else if (ox < 0 && oy > 0) {
        in.quadrant = Quadrant::LL;
    } else {
        return in;
    }
    in.dx = ox < 0 ? -ox : ox;
    const std::int64_t dy = oy < 0 ? -oy : oy;
    const Extended ldx{in.dx};
    const Extended ldy{dy};
    const Extended q = ldx * ldx + ldy * ldy;
    in.s = static_cast<double>(ldx / sqrt(q));

    const bool upper = fromUpperMedium(in.quadrant);
    const float nFrom = upper ? e.n1 : e.n2;
    const float nTo = upper ? e.n2 : e.n1;
    in.t = static_cast<double>(Extended(nFrom) * in.s / nTo);
    return in;
}

}  // namespace

// A source on an axis falls in no quadrant. Its ray is chosen as:
// - on the normal, above or below the point of incidence: normal incidence,
//   the ray goes straight on into the other medium, kRayLength long (the
//   quadrant formula with dx = 0: s = 0, t = 0);
// - on the boundary: grazing incidence, where the reflectance is 1 and
//   nothing enters the other medium; the ray ends on the source itself, along
//   the boundary;
// - at the point of incidence itself: the limit of a source straight above,
//   the ray goes straight down.
Trace Experiment::trace(std::int32_t x, std::int32_t y) const {
    const Extended kLength{kRayLength};
    const Incidence in = incidence(*this, x, y);
    if (in.quadrant == Quadrant::None) {
        if (y == yi && x != xi) {
            return {x, y, Outcome::AlongBoundary};
        }
        const std::int64_t straight = round32(kLength);
        return {x, saturate32(y > yi ? std::int64_t{yi} - straight : std::int64_t{yi} + straight),
                Outcome::Refracted};
    }
    // The emergent ray never ends on the source's side of the normal.
    const std::int64_t side = leftOfNormal(in.quadrant) ? 1 : -1;

    // t is positive (or NaN while an index is zero), so t >= 1 is the one
    // test; t t >= 1 would say the same.
    if (in.t >= 1.0) {
        // Mirror image of the source across the normal, at the source's
        // height. Far out it can leave the 32-bit range; the saturated x
        // keeps the ray on the right side.
        return {saturate32(std::int64_t{xi} + side * in.dx), y, Outcome::Reflected};
    }
    // The upper right case forms (300 n1) s / n2 afresh instead of reading
    // the stored t, which can differ from it in the last bits.
    const Extended run = in.quadrant == Quadrant::UR ? kLength * n1 * in.s / n2 : kLength * in.t;
    const Extended tt = Extended(in.t) * in.t;
    const std::int64_t c = round32(kLength * sqrt(Extended(1.0) - tt));
    return {saturate32(std::int64_t{xi} + side * round32(run)),
            saturate32(fromUpperMedium(in.quadrant) ? std::int64_t{yi} + c : std::int64_t{yi} - c),
            Outcome::Refracted};
}

Experiment startExperiment(std::int32_t width, std::int32_t height) {
    Experiment e;
    e.n1 = kStartN1;
    e.n2 = kStartN2;
    e.xi = static_cast<std::int32_t>(std::lrint(width / 2.0));
    e.yi = static_cast<std::int32_t>(std::lrint(height / 2.0));
    return e;
}

}  // namespace optics
