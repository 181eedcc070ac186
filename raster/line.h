// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

#include "raster/point.h"

namespace raster {

// The visible pixels of one polyline segment, as a walk: `count` pixels
// starting at (x, y); after each pixel the walk moves one pixel along the
// major axis, and one along the minor axis when `error` drops below zero
// (then `wrap` is added back).
struct LineWalk {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int64_t count = 0;  // 0: nothing of the segment is visible
    bool xMajor = true;
    int majorStep = 1;       // +1 or -1
    int minorStep = 1;       // +1 or -1
    std::int64_t error = 0;  // in [0, wrap)
    std::int64_t decrement = 0;
    std::int64_t wrap = 1;
};

// The segment from a to b, b left out, clipped to a width x height bitmap.
// Exact for any 32-bit end points; the set-up costs O(1) however far the
// ends lie outside.
LineWalk clipSegment(Point a, Point b, int width, int height);

// Calls visit(index) for each pixel of the walk in order, index being
// y * width + x in a row-major bitmap `width` pixels wide.
template <class Visit>
void forEachPixel(const LineWalk& walk, int width, Visit&& visit) {
    const std::ptrdiff_t w = width;
    const std::ptrdiff_t along = walk.xMajor ? walk.majorStep : walk.majorStep * w;
    const std::ptrdiff_t across = walk.xMajor ? walk.minorStep * w : walk.minorStep;
    // An index, not a pointer: after the last pixel it may point outside.
    std::ptrdiff_t at = std::ptrdiff_t{walk.y} * w + walk.x;
    std::int64_t error = walk.error;
    for (std::int64_t i = 0; i < walk.count; ++i) {
        visit(static_cast<std::size_t>(at));
        at += along;
        error -= walk.decrement;
        if (error < 0) {
            error += walk.wrap;
            at += across;
        }
    }
}

}  // namespace raster
