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

}  // namespace raster
