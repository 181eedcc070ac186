// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/canvas.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "raster/ellipse.h"
#include "raster/line.h"

namespace raster {

namespace {

// Period of the hatch: pixel (x, y) carries a "/" line when (x + y) % 8 == 7.
constexpr std::int64_t kHatchPeriod = 8;
constexpr std::int64_t kHatchPhase = 7;

// A position inside a row as an iterator step: through std::size_t, since
// std::ptrdiff_t is std::int64_t on 64-bit targets and narrower on 32-bit ones.
std::ptrdiff_t step(std::int64_t x) {
    return static_cast<std::ptrdiff_t>(static_cast<std::size_t>(x));
}

std::size_t offset(std::int64_t x, std::int64_t y, int width) {
    return static_cast<std::size_t>(y * width + x);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), clWhite) {}

void Canvas::penRun(std::int64_t y, std::int64_t x0, std::int64_t x1) {
    if (y < 0 || y >= height_) return;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, width_ - 1);
    if (x1 < x0) return;
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(offset(0, y, width_));
    std::fill(row + step(x0), row + step(x1 + 1), penColor_);
}

void Canvas::penColumn(std::int64_t x, std::int64_t y0, std::int64_t y1) {
    if (x < 0 || x >= width_) return;
    y0 = std::max<std::int64_t>(y0, 0);
    y1 = std::min<std::int64_t>(y1, height_ - 1);
    for (std::int64_t y = y0; y <= y1; ++y) pixels_[offset(x, y, width_)] = penColor_;
}

void Canvas::fillRows(std::int64_t firstRow, std::int64_t lastRow, Color c) {
    // The first row with std::fill, the others copied from it. Copying pixels
    // is the C library's memmove, which uses the widest stores the processor
    // has; a portable x86-64 build holds std::fill to 16-byte stores, so this
    // takes half the time over a whole picture.
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(offset(0, firstRow, width_));
    std::fill(row, row + width_, c);
    for (std::int64_t y = firstRow + 1; y <= lastRow; ++y) {
        std::copy(row, row + width_,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(offset(0, y, width_)));
    }
}

void Canvas::brushRun(std::int64_t y, std::int64_t x0, std::int64_t x1) {
    if (y < 0 || y >= height_) return;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, width_ - 1);
    if (x1 < x0) return;
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(offset(0, y, width_));
    if (brushStyle_ == BrushStyle::Solid) {
        std::fill(row + step(x0), row + step(x1 + 1), brushColor_);
        return;
    }
    // The hatch is anchored to the bitmap: step from the row's first hatched
    // pixel straight to the next ones.
    const std::int64_t skip = ((kHatchPhase - x0 - y) % kHatchPeriod + kHatchPeriod) % kHatchPeriod;
    for (std::int64_t x = x0 + skip; x <= x1; x += kHatchPeriod) {
        row[step(x)] = brushColor_;
    }
}

void Canvas::segment(Point a, Point b) {
    const Color pen = penColor_;
    Color* const pixels = pixels_.data();
    forEachPixel(clipSegment(a, b, width_, height_), width_,
                 [pixels, pen](std::size_t at) { pixels[at] = pen; });
}

void Canvas::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t left = std::min(x1, x2);
    const std::int64_t right = std::max(x1, x2);
    const std::int64_t top = std::min(y1, y2);
    const std::int64_t bottom = std::max(y1, y2);
    if (left == right || top == bottom) return;
    penRun(top, left, right - 1);
    penRun(bottom - 1, left, right - 1);
    const std::int64_t firstRow = std::max<std::int64_t>(top + 1, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(bottom - 2, height_ - 1);
    if (lastRow < firstRow) return;
    if (brushStyle_ == BrushStyle::Solid && left <= 0 && right >= width_) {
        // Whole rows of one colour: lay the brush over them, border columns
        // included, then draw the columns over it.
        fillRows(firstRow, lastRow, brushColor_);
        penColumn(left, firstRow, lastRow);
        penColumn(right - 1, firstRow, lastRow);
        return;
    }
    // Row by row, each row's border pixels with its inside, while the row is
    // in the cache.
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        penRun(y, left, left);
        brushRun(y, left + 1, right - 2);
        penRun(y, right - 1, right - 1);
    }
}

void Canvas::polyline(std::span<const Point> points) {
    for (std::size_t k = 1; k < points.size(); ++k) segment(points[k - 1], points[k]);
}

void Canvas::ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t left = std::min(x1, x2);
    const std::int64_t right = std::max(x1, x2);
    const std::int64_t top = std::min(y1, y2);
    const std::int64_t bottom = std::max(y1, y2);
    if (left == right || top == bottom) return;
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(bottom - 1, height_ - 1);
    if (lastRow < firstRow) return;

    // A pixel is inside when its four neighbours are covered too; the rest of
    // the covered pixels form the outline.
    const EllipseRows rows(left, top, right, bottom);
    Span above = rows.row(firstRow - 1);
    Span here = rows.row(firstRow);
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        const Span below = rows.row(y + 1);
        if (!here.empty()) {
            Span inside{std::max({here.left + 1, above.left, below.left}),
                        std::min({here.right - 1, above.right, below.right})};
            if (above.empty() || below.empty()) inside = {};
            if (inside.empty()) {
                penRun(y, here.left, here.right);
            } else {
                brushRun(y, inside.left, inside.right);
                penRun(y, here.left, inside.left - 1);
                penRun(y, inside.right + 1, here.right);
            }
        }
        above = here;
        here = below;
    }
}

void Canvas::draw(std::int32_t x, std::int32_t y, const Canvas& bitmap) {
    if (&bitmap == this) {
        const Canvas copy = bitmap;
        draw(x, y, copy);
        return;
    }
    const std::int64_t firstX = std::max<std::int64_t>(x, 0);
    const std::int64_t endX = std::min<std::int64_t>(std::int64_t{x} + bitmap.width_, width_);
    const std::int64_t firstY = std::max<std::int64_t>(y, 0);
    const std::int64_t endY = std::min<std::int64_t>(std::int64_t{y} + bitmap.height_, height_);
    if (endX <= firstX) return;
    for (std::int64_t row = firstY; row < endY; ++row) {
        const auto from = bitmap.pixels_.begin() +
                          static_cast<std::ptrdiff_t>(offset(firstX - x, row - y, bitmap.width_));
        std::copy(from, from + step(endX - firstX),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(offset(firstX, row, width_)));
    }
}

}  // namespace raster
