// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <utility>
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

// The same, made again and again (at every mouse move) without allocating:
// the buffers are kept from one call to the next.
class Bands {
  public:
    // The bands of `boxes`, valid until the next call.
    const std::vector<Rect>& of(std::span<const Rect> boxes, int margin = 0);

  private:
    std::vector<Rect> grown_;
    std::vector<std::int32_t> edges_;
    std::vector<std::size_t> order_;                               // grown_ by top
    std::vector<std::size_t> active_;                              // those crossing the band
    std::vector<std::pair<std::int32_t, std::int32_t>> spans_;     // [left, right)
    std::vector<std::pair<std::int32_t, std::int32_t>> previous_;  // those of the band above
    std::vector<Rect> banded_;
};

}  // namespace scene
