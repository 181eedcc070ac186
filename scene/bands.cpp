// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scene/bands.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace scene {

std::vector<Rect> bands(std::span<const Rect> boxes, int margin) {
    std::vector<Rect> grown;
    grown.reserve(boxes.size());
    for (const Rect& box : boxes) {
        if (box.right <= box.left || box.bottom <= box.top) continue;
        grown.push_back(
            {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin});
    }
    std::vector<std::int32_t> edges;
    edges.reserve(grown.size() * 2);
    for (const Rect& box : grown) {
        edges.push_back(box.top);
        edges.push_back(box.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<Rect> banded;
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;     // [left, right)
    std::vector<std::pair<std::int32_t, std::int32_t>> previous;  // those of the band above
    std::size_t previousFirst = 0;                                // its first box in `banded`
    std::int32_t previousBottom = 0;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        const std::int32_t top = edges[k];
        const std::int32_t bottom = edges[k + 1];
        spans.clear();
        for (const Rect& box : grown) {
            if (box.top <= top && box.bottom >= bottom) spans.emplace_back(box.left, box.right);
        }
        if (spans.empty()) {
            previous.clear();
            continue;
        }
        std::sort(spans.begin(), spans.end());
        std::size_t merged = 0;
        for (std::size_t i = 1; i < spans.size(); ++i) {
            if (spans[i].first <= spans[merged].second) {
                spans[merged].second = std::max(spans[merged].second, spans[i].second);
            } else {
                spans[++merged] = spans[i];
            }
        }
        spans.resize(merged + 1);
        if (spans == previous && previousBottom == top) {
            for (std::size_t i = previousFirst; i < banded.size(); ++i) banded[i].bottom = bottom;
        } else {
            previousFirst = banded.size();
            for (const auto& [left, right] : spans) banded.push_back({left, top, right, bottom});
            previous = spans;
        }
        previousBottom = bottom;
    }
    return banded;
}

}  // namespace scene
