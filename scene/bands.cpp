// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scene/bands.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace scene {

std::vector<Rect> bands(std::span<const Rect> boxes, int margin) {
    Bands made;
    return made.of(boxes, margin);
}

const std::vector<Rect>& Bands::of(std::span<const Rect> boxes, int margin) {
    grown_.clear();
    edges_.clear();
    for (const Rect& box : boxes) {
        if (box.right <= box.left || box.bottom <= box.top) continue;
        grown_.push_back(
            {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin});
        edges_.push_back(grown_.back().top);
        edges_.push_back(grown_.back().bottom);
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    order_.resize(grown_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(),
              [this](std::size_t a, std::size_t b) { return grown_[a].top < grown_[b].top; });

    banded_.clear();
    active_.clear();
    previous_.clear();
    std::size_t next = 0;           // the first box of order_ not yet active
    std::size_t previousFirst = 0;  // the band above's first box in banded_
    std::int32_t previousBottom = 0;
    for (std::size_t k = 0; k + 1 < edges_.size(); ++k) {
        const std::int32_t top = edges_[k];
        const std::int32_t bottom = edges_[k + 1];
        // A box crosses the band when it starts at or above its top and ends
        // below it: its bottom is an edge, so at or below the band's bottom.
        // The crossing boxes are kept in the order of their spans, so that
        // the spans come out sorted.
        while (next < order_.size() && grown_[order_[next]].top <= top) {
            const std::size_t added = order_[next++];
            const auto span = [this](std::size_t i) {
                return std::pair{grown_[i].left, grown_[i].right};
            };
            active_.insert(std::upper_bound(
                               active_.begin(), active_.end(), added,
                               [&span](std::size_t a, std::size_t b) { return span(a) < span(b); }),
                           added);
        }
        std::erase_if(active_, [this, top](std::size_t i) { return grown_[i].bottom <= top; });
        if (active_.empty()) {
            previous_.clear();
            continue;
        }
        spans_.clear();
        for (const std::size_t i : active_) spans_.emplace_back(grown_[i].left, grown_[i].right);
        std::size_t merged = 0;
        for (std::size_t i = 1; i < spans_.size(); ++i) {
            if (spans_[i].first <= spans_[merged].second) {
                spans_[merged].second = std::max(spans_[merged].second, spans_[i].second);
            } else {
                spans_[++merged] = spans_[i];
            }
        }
        spans_.resize(merged + 1);
        if (spans_ == previous_ && previousBottom == top) {
            for (std::size_t i = previousFirst; i < banded_.size(); ++i) banded_[i].bottom = bottom;
        } else {
            previousFirst = banded_.size();
            for (const auto& [left, right] : spans_) banded_.push_back({left, top, right, bottom});
            std::swap(previous_, spans_);
        }
        previousBottom = bottom;
    }
    return banded_;
}

}  // namespace scene
