// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demonstration/demonstration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "optics/readouts.h"

namespace demonstration {

namespace {

// Slider positions per unit of index.
constexpr double kPositionsPerUnit = 10.0;

}  // namespace

std::int32_t picturePixel(double coordinate) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (std::isnan(coordinate)) {
        return 0;
    }
    const double pixel = std::floor(coordinate);
    if (pixel <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    if (pixel >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<std::int32_t>(pixel);
}

double indexValue(int position) { return position / kPositionsPerUnit; }

std::optional<int> nearestPosition(double index) {
    if (std::isnan(index)) {
        return std::nullopt;
    }
    const double position = std::clamp(index * kPositionsPerUnit, double{optics::kIndexPositionMin},
                                       double{optics::kIndexPositionMax});
    return static_cast<int>(std::lround(position));
}

Demonstration::Demonstration() {
    texts_[kLabelN1] = kStartLabelN1;
    texts_[kLabelN2] = kStartLabelN2;
    // The empty scene, its readouts the bare captions.
    frame(std::nullopt);
}

Update Demonstration::press(std::int32_t x, std::int32_t y) { return place({x, y}); }

Update Demonstration::pressAt(double x, double y) {
    return place({picturePixel(x), picturePixel(y)});
}

Update Demonstration::step(int dx, int dy, bool large) {
    raster::Point at = kStartSource;
    if (placed_) {
        const std::int64_t length = large ? kLargeStep : kStep;
        const auto within = [](std::int64_t v, std::int32_t size) {
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, size - 1));
        };
        const raster::Canvas& picture = scene_.canvas();
        at = {within(source_.x + std::clamp(dx, -1, 1) * length, picture.width()),
              within(source_.y + std::clamp(dy, -1, 1) * length, picture.height())};
    }
    return place(at);
}

Update Demonstration::slide(Slider slider, int position) {
    const int held = std::clamp(position, optics::kIndexPositionMin, optics::kIndexPositionMax);
    const std::size_t which = index(slider);
    if (held == positions_[which]) {
        return {};
    }
    positions_[which] = held;
    const bool upper = slider == Slider::N1;
    if (upper) {
        experiment_.setN1FromPosition(held);
    } else {
        experiment_.setN2FromPosition(held);
    }
    std::string label = optics::indexLabel(upper ? "n1" : "n2", held);
    std::string& shown = texts_[upper ? kLabelN1 : kLabelN2];
    std::uint32_t labels = 0;
    if (label != shown) {
        shown = std::move(label);
        labels = kIndexLabels;
    }
    Update update = frame(source_);
    update.changed |= labels;
    return update;
}

Update Demonstration::place(raster::Point at) {
    source_ = at;
    placed_ = true;
    return frame(at);
}

Update Demonstration::frame(std::optional<raster::Point> ray) {
    scene::Frame shown = scene_.frame(experiment_, ray);
    Update update;
    if (shown.changes.whole || !shown.changes.rects.empty()) {
        update.changed |= kPixels;
    }
    update.pixels = std::move(shown.changes);
    if (shown.notice != notice_) {
        notice_ = shown.notice;
        update.changed |= kNotice;
    }
    if (shown.readouts.incidence != texts_[kIncidence] ||
        shown.readouts.refraction != texts_[kRefraction]) {
        texts_[kIncidence] = std::move(shown.readouts.incidence);
        texts_[kRefraction] = std::move(shown.readouts.refraction);
        update.changed |= kReadouts;
    }
    return update;
}

bool Demonstration::atIncidence() const {
    return source_.x == experiment_.xi && source_.y == experiment_.yi;
}

std::string Demonstration::description() const {
    std::string text =
        "Source en (" + std::to_string(source_.x) + ", " + std::to_string(source_.y) + ")";
    if (atIncidence()) {
        return text + ", au point d'incidence : pas d'angle à mesurer.";
    }
    text += ". " + texts_[kIncidence] + ". " + texts_[kRefraction] + ".";
    if (notice_) {
        text += " ";
        text += kNoticeText;
        text += ".";
    }
    return text;
}

std::string Demonstration::summary() const {
    if (atIncidence()) {
        return "Source au point d’incidence : pas d’angle à mesurer";
    }
    std::string text = texts_[kIncidence] + ", " + texts_[kRefraction];
    if (notice_) {
        text += ", ";
        text += kNoticeText;
    }
    return text;
}

}  // namespace demonstration
