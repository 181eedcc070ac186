#pragma once

#include <cstdint>

#include "drawing/point.h"

namespace drawing {

// The visible pixels of one polyline segment, as a walk: `count` pixels
// starting at (x, y); after each pixel the walk moves one pixel along the
// major axis, and one along the minor axis when `error` drops below zero
// (then `wrap` is added back).
struct LineWalk {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int64_t count = 0;  // 0: nothing of the segment is visible
    bool xMajor = true;
    int majorStep = 1;  // +1 or -1
    int minorStep = 1;  // +1 or -1
    std::int64_t error = 0;  // in [0, wrap)
    std::int64_t decrement = 0;
    std::int64_t wrap = 1;
};

// The segment from a to b, b left out, clipped to a width x height bitmap.
// Exact for any 32-bit end points; the set-up costs O(1) however far the
// ends lie outside.
LineWalk clipSegment(Point a, Point b, int width, int height);

}  // namespace drawing
