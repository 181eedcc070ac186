// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "raster/canvas.h"
#include "raster/colors.h"

namespace raster {

// Copies the block of `canvas` from (left, top), width x height pixels, into
// `to`, each pixel a sharp square of scale x scale: `to` receives
// height * scale rows of width * scale pixels, without padding. The block
// must lie inside the canvas and scale be at least 1.
void enlarge(const Canvas& canvas, int left, int top, int width, int height, int scale, Color* to);

// One row of the canvas enlarged by `scale`, cut to the columns [from, to) of
// the enlarged row: `out` receives to - from pixels, column c showing canvas
// pixel (c / scale, row). The columns may start and end inside a block; they
// must lie inside the enlarged row (0 <= from <= to <= width * scale), row
// inside the canvas and scale be at least 1.
void enlargeSpan(const Canvas& canvas, int row, int from, int to, int scale, Color* out);

}  // namespace raster
