// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace raster {

// A run of pixels [left, right] of one row; empty when right < left.
struct Span {
    std::int64_t left = 0;
    std::int64_t right = -1;
    bool empty() const { return right < left; }
};

// Which pixels Ellipse(left, top, right, bottom) covers, row by row. The box
// must be sorted and non-empty; right and bottom are exclusive.
//
// In doubled coordinates the centre is a lattice point: C = (left + right - 1,
// top + bottom - 1), half-axes A = right - 1 - left and B = bottom - 1 - top,
// and pixel (x, y) lies at u = 2x - Cx, v = 2y - Cy. A pixel is covered when
// its centre lies strictly inside the ellipse of half-axes A + 1/2, B + 1/2:
//
//     (2u / P)^2 + (2v / Q)^2 < 1,  P = 2A + 1,  Q = 2B + 1,
//     that is (2uQ)^2 < P^2 (Q - 2v)(Q + 2v).
//
// For a circle this is the midpoint-circle rule x^2 + y^2 <= r^2 + r; for the
// 10 x 10 box it gives the marker's grid. Each row is one run, symmetric about
// the centre, and the rows are symmetric about the middle row. Both sides of
// the test reach 132 bits for boxes spanning the 32-bit range, so it is made
// in 256-bit arithmetic; a floating-point square root only gives the starting
// guess.
class EllipseRows {
  public:
    EllipseRows(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    // The covered run of row y; empty outside the box.
    Span row(std::int64_t y) const;

  private:
    // The run from the largest u of A's parity, 0 <= u <= A, that `covered`
    // holds, searched from near `guess`.
    template <class Covered, class Real>
    Span walk(const Covered& covered, Real guess) const;

    std::int64_t top_;
    std::int64_t bottom_;  // last row, inclusive
    std::int64_t centreX_;
    std::int64_t centreY_;
    std::int64_t halfWidth_;  // A
    std::int64_t p_;
    std::int64_t q_;
};

}  // namespace raster
