// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/line.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "raster/exact.h"

namespace raster {

using exact::ceilDiv;
using exact::floorDiv;
using exact::int128;

// Which pixels a segment paints
// -----------------------------
// Let m be the major axis (x when |dx| >= |dy|, else y) and n the minor one.
// From a = (m0, n0) the segment takes D = |m1 - m0| steps of s = sign(m1 - m0)
// along m; N = n1 - n0, so |N| <= D. Step u = 0 .. D-1 paints the pixel
//
//     m(u) = m0 + s*u,   n(u) = n0 + ceil((2uN - D) / 2D),
//
// which is the exact position n0 + uN/D rounded to the nearest integer with an
// exact half going down (round-half-down is ceil(v - 1/2)). It depends only on
// the geometric line, so b -> a paints the same pixels as a -> b apart from
// the end left out.
//
// Clipping never changes that formula, it only narrows the range of u:
// - along m: 0 <= m(u) < the bitmap's extent along m;
// - along n: n(u) >= lo  <=>  2uN >  D(2(lo - n0) - 1)   (K)
//            n(u) <= hi  <=>  2uN <= D(2(hi - n0) + 1)   (L)
//   and n(u) is monotonic in u, so each bound is a half-line of u, solved by
//   one floor or ceiling division.
// The walk then starts at the first visible u with the remainder
// r = ceil(q/2D)*2D - q of q = 2uN - D, in [0, 2D). Each step subtracts 2N
// from r; leaving [0, 2D) moves one pixel along n. For N < 0 the walk keeps
// e = 2D - 1 - r instead, so that both directions wrap when e drops below 0.
// D, N and the ends fit 33 bits and their products 67 bits: the set-up is in
// 128-bit integers, the loop needs only 64.

namespace {

struct Range {
    int128 first;
    int128 last;  // empty when last < first
};

constexpr int128 kAll = std::numeric_limits<std::int64_t>::max();

Range minorRange(std::int64_t n0, std::int64_t slope, std::int64_t steps, std::int64_t extent) {
    const int128 k = int128{steps} * (2 * (int128{0} - n0) - 1);
    const int128 l = int128{steps} * (2 * (int128{extent} - 1 - n0) + 1);
    if (slope > 0) {
        const int128 twice = 2 * int128{slope};
        return {floorDiv(k, twice) + 1, floorDiv(l, twice)};
    }
    if (slope < 0) {
        const int128 twice = -2 * int128{slope};
        return {ceilDiv(-l, twice), ceilDiv(-k, twice) - 1};
    }
    if (k < 0 && l >= 0) return {-kAll, kAll};
    return {1, 0};
}

Range majorRange(std::int64_t m0, int step, std::int64_t extent) {
    if (step > 0) return {-int128{m0}, int128{extent} - 1 - m0};
    return {int128{m0} - (extent - 1), int128{m0}};
}

}  // namespace

LineWalk clipSegment(Point a, Point b, int width, int height) {
    LineWalk walk;
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    if ((dx == 0 && dy == 0) || width <= 0 || height <= 0) return walk;

    walk.xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t m0 = walk.xMajor ? a.x : a.y;
    const std::int64_t n0 = walk.xMajor ? a.y : a.x;
    const std::int64_t dm = walk.xMajor ? dx : dy;
    const std::int64_t slope = walk.xMajor ? dy : dx;  // N
    const std::int64_t steps = std::abs(dm);           // D
    const int step = dm > 0 ? 1 : -1;                  // s
    const std::int64_t majorExtent = walk.xMajor ? width : height;
    const std::int64_t minorExtent = walk.xMajor ? height : width;

    const Range along = majorRange(m0, step, majorExtent);
    const Range across = minorRange(n0, slope, steps, minorExtent);
    const int128 first = std::max({int128{0}, along.first, across.first});
    const int128 last = std::min({int128{steps} - 1, along.last, across.last});
    if (last < first) return walk;

    const int128 wrap = 2 * int128{steps};
    const int128 q = 2 * first * slope - steps;
    const int128 minorOffset = ceilDiv(q, wrap);
    const int128 remainder = minorOffset * wrap - q;

    // Both positions lie inside the bitmap by construction of the range.
    const auto m = static_cast<std::int32_t>(m0 + step * first);
    const auto n = static_cast<std::int32_t>(n0 + minorOffset);
    walk.x = walk.xMajor ? m : n;
    walk.y = walk.xMajor ? n : m;
    walk.count = static_cast<std::int64_t>(last - first + 1);
    walk.majorStep = step;
    walk.minorStep = slope < 0 ? -1 : 1;
    walk.wrap = static_cast<std::int64_t>(wrap);
    walk.decrement = 2 * std::abs(slope);
    walk.error = static_cast<std::int64_t>(slope < 0 ? wrap - 1 - remainder : remainder);
    return walk;
}

}  // namespace raster
