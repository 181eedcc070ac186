// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers of the canvas tests: text pictures of a canvas and a reference
// rasteriser for lines, written from docs/architecture.md (section 8)
// independently of the canvas's clipped, incremental walk.

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "raster/canvas.h"
#include "raster/exact.h"

namespace raster::test {

using Int128 = exact::int128;

// One character a pixel, rows separated by '\n', with a '\n' before the first
// row and after the last, so that a raw string literal starting on the next
// line compares equal. Colours missing from the legend show as '?'.
inline std::string picture(const Canvas& canvas, const std::map<Color, char>& legend) {
    std::string text = "\n";
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const auto found = legend.find(canvas.pixel(x, y));
            text += found == legend.end() ? '?' : found->second;
        }
        text += '\n';
    }
    return text;
}

// The legend of the small-shape tests: untouched white '.', the black pen
// '#', a teal brush 'o'.
inline const std::map<Color, char> kShapes{{clWhite, '.'}, {clBlack, '#'}, {clTeal, 'o'}};

// Sets a pixel if it lies inside the canvas.
inline void put(Canvas& canvas, std::int64_t x, std::int64_t y, Color c) {
    if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height()) return;
    canvas.bits()[y * canvas.width() + x] = c;
}

// n0 + u*slope/steps rounded to the nearest integer, an exact half down.
inline std::int64_t minorAt(std::int64_t n0, std::int64_t u, std::int64_t slope,
                            std::int64_t steps) {
    const Int128 numerator = Int128{n0} * steps + Int128{u} * slope;
    Int128 whole = numerator / steps;
    if (numerator % steps != 0 && numerator < 0) --whole;
    const Int128 rest = numerator - whole * steps;  // in [0, steps)
    return static_cast<std::int64_t>(2 * rest > steps ? whole + 1 : whole);
}

struct Axes {
    bool xMajor;
    std::int64_t m0, n0, steps, slope;
    int direction;
};

inline Axes axesOf(Point a, Point b) {
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t dm = xMajor ? dx : dy;
    return {xMajor,           xMajor ? a.x : a.y, xMajor ? a.y : a.x, dm < 0 ? -dm : dm,
            xMajor ? dy : dx, dm < 0 ? -1 : 1};
}

// Every pixel of the segment a -> b (b left out), stepping the whole line.
// Only for segments of moderate length.
inline void bruteForceSegment(Canvas& canvas, Point a, Point b, Color c) {
    const Axes l = axesOf(a, b);
    for (std::int64_t u = 0; u < l.steps; ++u) {
        const std::int64_t m = l.m0 + l.direction * u;
        const std::int64_t n = minorAt(l.n0, u, l.slope, l.steps);
        l.xMajor ? put(canvas, m, n, c) : put(canvas, n, m, c);
    }
}

// The same pixels for segments of any length: visits only the major-axis
// positions inside the canvas and keeps those whose minor position is inside
// too.
inline void windowedSegment(Canvas& canvas, Point a, Point b, Color c) {
    const Axes l = axesOf(a, b);
    const int extent = l.xMajor ? canvas.width() : canvas.height();
    for (std::int64_t m = 0; m < extent; ++m) {
        const std::int64_t u = (m - l.m0) * l.direction;
        if (u < 0 || u >= l.steps) continue;
        const std::int64_t n = minorAt(l.n0, u, l.slope, l.steps);
        l.xMajor ? put(canvas, m, n, c) : put(canvas, n, m, c);
    }
}

// "" when both canvases hold the same pixels, else the number of differing
// pixels and the first few of them.
inline std::string pixelDiff(const Canvas& actual, const Canvas& expected) {
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return "sizes differ";
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) == expected.pixel(x, y)) continue;
            if (count < 8) {
                out << " (" << x << ", " << y << "): " << std::hex << actual.pixel(x, y)
                    << " instead of " << expected.pixel(x, y) << std::dec << ';';
            }
            ++count;
        }
    }
    return count == 0 ? std::string{} : std::to_string(count) + " pixels differ:" + out.str();
}

}  // namespace raster::test
