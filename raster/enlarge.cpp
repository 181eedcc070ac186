// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/enlarge.h"

#include <algorithm>
#include <cstddef>

namespace raster {

// Magnifies canvas pixels into solid squares, with no smoothing. The two functions do not call
// each other: the first writes a whole block, the second one row of the result between any two
// columns. For a block, each source row is widened once and the finished output row is then copied
// down for the rest of its square. For a span, the row is cut into a partial block, whole blocks
// and another partial block, with the output pointer moving on through the three.
void enlarge(const Canvas& canvas, int left, int top, int width, int height, int scale, Color* to) {
    const std::size_t wide = static_cast<std::size_t>(width) * static_cast<std::size_t>(scale);
    for (int y = 0; y < height; ++y) {
        const Color* const from =
            canvas.bits() +
            static_cast<std::size_t>(top + y) * static_cast<std::size_t>(canvas.width()) +
            static_cast<std::size_t>(left);
        // Each source row owns scale output rows: with width 3 and scale 2, wide is 6 and source
        // row 1 starts at pixel 12.
        Color* const first =
            to + static_cast<std::size_t>(y) * static_cast<std::size_t>(scale) * wide;
        if (scale == 2) {
            // The ratio of most high-density screens, in a loop the compiler
            // unrolls.
            for (int x = 0; x < width; ++x) {
                first[2 * x] = from[x];
                first[2 * x + 1] = from[x];
            }
        } else {
            for (int x = 0; x < width; ++x) {
                std::fill_n(first + static_cast<std::size_t>(x) * static_cast<std::size_t>(scale),
                            scale, from[x]);
            }
        }
        for (int k = 1; k < scale; ++k) {
            std::copy_n(first, wide, first + static_cast<std::size_t>(k) * wide);
        }
    }
}

void enlargeSpan(const Canvas& canvas, int row, int from, int to, int scale, Color* out) {
    const Color* const line =
        canvas.bits() + static_cast<std::size_t>(row) * static_cast<std::size_t>(canvas.width());
    if (scale == 1) {
        std::copy(line + from, line + to, out);
        return;
    }
    // An empty span may sit at the very end of the row, where line[pixel] would be one past its
    // last pixel.
    if (from >= to) {
        return;
    }
    // The end of the block the span starts in, then whole blocks, then the
    // start of the block it ends in.
    int pixel = from / scale;
    // With scale 3 and columns [4, 11), the head is 2 pixels of source 1, then comes source 2
    // whole, then 2 pixels of source 3.
    const int headEnd = std::min(to, (pixel + 1) * scale);
    out = std::fill_n(out, headEnd - from, line[pixel]);
    ++pixel;
    const int wholeEnd = to / scale;
    const Color* source = line + pixel;
    // A span that ends in its first block has wholeEnd below pixel; the maximum makes the loops
    // run zero times.
    const Color* const last = line + std::max(pixel, wholeEnd);
    if (scale == 2) {
        for (; source < last; ++source, out += 2) {
            out[0] = *source;
            out[1] = *source;
        }
    } else if (scale == 3) {
        for (; source < last; ++source, out += 3) {
            out[0] = *source;
            out[1] = *source;
            out[2] = *source;
        }
    } else {
        for (; source < last; ++source) {
            out = std::fill_n(out, scale, *source);
        }
    }
    pixel = std::max(pixel, wholeEnd);
    // When the span ends on a block boundary there is no tail, and line[pixel] may not be read: it
    // can lie past the row.
    if (pixel * scale < to && pixel * scale >= headEnd) {
        std::fill_n(out, to - pixel * scale, line[pixel]);
    }
}

}  // namespace raster
