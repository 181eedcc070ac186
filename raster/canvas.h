// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "raster/colors.h"
#include "raster/point.h"

namespace raster {

enum class BrushStyle {
    Solid,      // every covered pixel takes the brush colour
    BDiagonal,  // "/" hatch anchored to the bitmap; pixels between the lines are kept
};

// A bitmap with a pen and a brush that follow the pixel rules of
// docs/architecture.md, section 8: shapes exclude their right and bottom
// edges, a polyline leaves out its last point, everything outside the bitmap
// is clipped. Pen and brush persist between calls. A value type: copies own
// their pixels and compare as a whole.
class Canvas {
  public:
    // White, with a black pen and a solid white brush.
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Row-major, width() pixels a row, no padding.
    const Color* bits() const { return pixels_.data(); }
    Color* bits() { return pixels_.data(); }
    Color pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }

    void setPenColor(Color c) { penColor_ = c; }
    Color penColor() const { return penColor_; }
    void setBrushStyle(BrushStyle s) { brushStyle_ = s; }
    BrushStyle brushStyle() const { return brushStyle_; }
    void setBrushColor(Color c) { brushColor_ = c; }
    Color brushColor() const { return brushColor_; }

    // The box [left, right-1] x [top, bottom-1] of the sorted corners: its
    // border in the pen colour, the inside with the brush. Nothing when it has
    // no width or no height.
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // Segment k runs from points[k] to points[k+1], painting its first point
    // and leaving out its last; one pixel per step of the major axis.
    void polyline(std::span<const Point> points);

    // The ellipse of the box, sorted and exclusive as for rectangle(): the
    // inside with the brush, then the outline with the pen.
    void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // Copies `bitmap` with its top-left corner at (x, y), clipped.
    void draw(std::int32_t x, std::int32_t y, const Canvas& bitmap);

    friend bool operator==(const Canvas&, const Canvas&) = default;

  private:
    // All clipped to the bitmap; ends inclusive; coordinates may lie anywhere.
    void penRun(std::int64_t y, std::int64_t x0, std::int64_t x1);
    void penColumn(std::int64_t x, std::int64_t y0, std::int64_t y1);
    void brushRun(std::int64_t y, std::int64_t x0, std::int64_t x1);
    void segment(Point a, Point b);
    // Whole rows, inside the bitmap.
    void fillRows(std::int64_t firstRow, std::int64_t lastRow, Color c);

    int width_;
    int height_;
    std::vector<Color> pixels_;
    Color penColor_ = clBlack;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    Color brushColor_ = clWhite;
};

}  // namespace raster
