// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace optics {

// Frame of the experiment
// -----------------------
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

// Indices the window starts with.
inline constexpr float kStartN1 = 1.0f;
inline constexpr float kStartN2 = 1.5f;

// The whole state of the experiment. The window owns the one instance.
struct Experiment {
    float n1 = 0.0f;
    float n2 = 0.0f;
    std::int32_t xi = 0;
    std::int32_t yi = 0;
    std::int32_t xsrc = 0;  // last source drawn
    std::int32_t ysrc = 0;

    // End point of the emergent ray for a source at (x, y). For a source off
    // both axes, emergey(x, y) == y exactly when the ray is totally reflected.
    // Sources on the axes: on the normal the ray goes straight on, kRayLength
    // long; on the boundary (grazing) nothing enters the other medium and the
    // end point is the source itself, so emergey == y there too; at the point
    // of incidence the ray goes straight down. Any 32-bit source is valid;
    // a mirror image beyond the 32-bit range is saturated to it.
    std::int32_t emergex(std::int32_t x, std::int32_t y) const;
    std::int32_t emergey(std::int32_t x, std::int32_t y) const;
};

}  // namespace optics
