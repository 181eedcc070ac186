// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "optics/extended.h"

namespace optics {

// Frame of the experiment (docs/architecture.md, sections 2 and 3)
// -----------------------------------------------------------------
// Picture coordinates, in pixels of the picture area: origin at its top-left
// corner, x to the right, y downwards. The boundary between the two media is
// the line y = yi, the normal the line x = xi; every ray passes through the
// point of incidence (xi, yi). The upper medium (y < yi) has the index n1, the
// lower one (y > yi) the index n2. Angles are measured from the normal.
//
// A refracted ray is kRayLength pixels long from the point of incidence; a
// reflected ray ends at the mirror image of the source across the normal, at
// the source's own height.

inline constexpr float kRayLength = 300.0f;  // pixels, held in single precision

// A picture coordinate worked out in 64 bits, saturated to the 32-bit range
// the picture's coordinates live in: end points and marker boxes far out
// stay on their side, at the range's end.
constexpr std::int32_t saturate32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The picture the experiment is drawn in, in pixels. The point of incidence
// is its centre, (225, 200).
inline constexpr std::int32_t kPictureWidth = 450;
inline constexpr std::int32_t kPictureHeight = 400;

// Slider positions; an index is position / 10, from 1.0 to 2.5.
inline constexpr int kIndexPositionMin = 10;
inline constexpr int kIndexPositionMax = 25;
// The positions the sliders start at: n1 = 1.0, n2 = 1.5.
inline constexpr int kStartPositionN1 = 10;
inline constexpr int kStartPositionN2 = 15;

// Index given by a slider position: position / 10 rounded to the 64-bit
// significand of Extended.
inline Extended indexFromPosition(int position) {
    return Extended(std::int64_t{position}) / Extended(std::int64_t{10});
}
// The index the experiment stores: the float nearest position / 10 (ties to
// even), worked out in integers so that no excess precision of the
// processor's float arithmetic (x87 on i386) can reach it. It is also the
// float of indexFromPosition: position / 10 repeats the binary digits 0011,
// so for positions below 2^24 in magnitude it never lies within 2^-40 of a
// float tie, where rounding first to 64 bits could move it.
constexpr float storedIndex(int position) {
    const bool negative = position < 0;
    const std::uint64_t m = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(position)
                                     : static_cast<std::uint64_t>(position);
    if (m == 0) {
        return 0.0f;
    }
    // q = round(m 2^k / 10) with 2^23 <= q < 2^24; the value is q 2^-k.
    int k = 0;
    while ((m << k) / 10 < (std::uint64_t{1} << 23)) {
        ++k;
    }
    while (k <= 0 && m / (std::uint64_t{10} << -k) >= (std::uint64_t{1} << 24)) {
        --k;
    }
    const std::uint64_t numerator = k >= 0 ? m << k : m;
    const std::uint64_t denominator = k >= 0 ? 10 : std::uint64_t{10} << -k;
    std::uint64_t q = numerator / denominator;
    const std::uint64_t r = numerator % denominator;
    if (2 * r > denominator || (2 * r == denominator && (q & 1u) != 0)) {
        ++q;
    }
    if (q == (std::uint64_t{1} << 24)) {
        q >>= 1;
        --k;
    }
    const auto biased = static_cast<std::uint32_t>(23 - k + 127);
    const std::uint32_t sign = negative ? std::uint32_t{1} << 31 : 0;
    const auto fraction = static_cast<std::uint32_t>(q - (std::uint64_t{1} << 23));
    const std::uint32_t bits = sign | (biased << 23) | fraction;
    return std::bit_cast<float>(bits);
}

// Indices the window starts with.
inline constexpr float kStartN1 = storedIndex(kStartPositionN1);
inline constexpr float kStartN2 = storedIndex(kStartPositionN2);

// How the emergent ray leaves the point of incidence.
enum class Outcome {
    Refracted,      // into the other medium, kRayLength long (straight on along the normal)
    Reflected,      // totally reflected: back into the source's medium, to its mirror image
    AlongBoundary,  // grazing: the source lies on the boundary and the ray stays on it
};

// The emergent ray of one source: where it ends and how it got there.
struct Trace {
    std::int32_t x = 0;  // end point
    std::int32_t y = 0;
    Outcome outcome = Outcome::Refracted;

    // The total-reflection notice shows for both outcomes that keep the light
    // out of the other medium.
    bool notice() const { return outcome != Outcome::Refracted; }
};

// The state of the experiment: the indices and the point of incidence. The
// demonstration owns the one instance (demonstration/demonstration.h).
struct Experiment {
    float n1 = 0.0f;
    float n2 = 0.0f;
    std::int32_t xi = 0;
    std::int32_t yi = 0;

    // The index of the upper or the lower medium from its slider's position,
    // as the experiment stores it (storedIndex).
    void setN1FromPosition(int position) { n1 = storedIndex(position); }
    void setN2FromPosition(int position) { n2 = storedIndex(position); }

    // The emergent ray for a source at (x, y), decided once. Off both axes the
    // ray is refracted, or reflected when the sine of refraction reaches 1; a
    // reflected ray ends at (2 xi - x, y). On the axes: on the normal the ray
    // goes straight on, kRayLength long; on the boundary (grazing) nothing
    // enters the other medium and the end point is the source itself; at the
    // point of incidence the ray goes straight down. Any 32-bit source is
    // valid; an end point beyond the 32-bit range is saturated to it.
    Trace trace(std::int32_t x, std::int32_t y) const;

    // The end point alone, as two named views of trace().
    std::int32_t emergex(std::int32_t x, std::int32_t y) const { return trace(x, y).x; }
    std::int32_t emergey(std::int32_t x, std::int32_t y) const { return trace(x, y).y; }
};

// The experiment as the window starts it in a picture of this size: the
// start indices, the point of incidence at the picture's centre (half the
// size rounded to nearest, ties to even).
Experiment startExperiment(std::int32_t width = kPictureWidth,
                           std::int32_t height = kPictureHeight);

}  // namespace optics
