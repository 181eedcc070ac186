// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>
#include <vector>

#include "scene/scene.h"

namespace scene {

// The union of the boxes, each first grown by `margin` pixels on every side,
// as disjoint boxes in bands: between two consecutive box edges in y, the
// boxes crossing the band give x intervals, merged where they overlap or
// touch; a band with the same intervals as the one just above extends it.
// The result runs top to bottom, left to right within a band, the form a
// shell's region takes whole (Qt's QRegion::setRects) at a small part of the
// cost of adding the boxes one by one. Empty boxes count for nothing.
std::vector<Rect> bands(std::span<const Rect> boxes, int margin = 0);

}  // namespace scene
