// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calls the page's script makes into the core, and the state of the one
// demonstration the page shows. As the desktop window does, it keeps the
// experiment and the last source and asks the scene for each frame; the
// script only hands over events and copies out what a frame changed: the
// picture's boxes as RGBA bytes (the layout of the browser's ImageData), the
// texts as UTF-8, the notice as a flag.
//
// Every call that can change the page returns what it changed, a set of the
// Changed bits; the boxes and texts stay readable until the next call.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "optics/experiment.h"
#include "optics/readouts.h"
#include "raster/canvas.h"
#include "raster/point.h"
#include "scene/scene.h"

#define REFRACTION_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

// What a call changed, as bits of its result.
enum Changed : std::uint32_t {
    kPixels = 1u << 0,       // refraction_box_count() boxes of the picture
    kIndexLabels = 1u << 1,  // the texts kLabelN1, kLabelN2
    kReadouts = 1u << 2,     // the texts kIncidence, kRefraction
    kNotice = 1u << 3,       // refraction_notice()
};

// The texts the page shows, by number.
enum Text : int { kLabelN1, kLabelN2, kIncidence, kRefraction, kTextCount };

// The sliders, by number.
enum Slider : int { kN1, kN2 };

// The picture pixel that holds a coordinate in picture pixels: its floor,
// saturated to the 32-bit range, NaN taken as 0 (as the desktop's picture
// takes its logical coordinates).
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

// 0xFFRRGGBB pixels to the bytes R, G, B, A of little-endian words, two at a
// time in 64 bits (a drag move converts some 13 000 pixels, a slider change
// all 180 000).
void toRgba(const raster::Color* from, std::uint32_t* to, std::size_t count) {
    constexpr std::uint64_t kKept = 0xFF00FF00FF00FF00u;
    constexpr std::uint64_t kLow = 0x000000FF000000FFu;
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        std::uint64_t pair = 0;
        std::memcpy(&pair, from + i, sizeof pair);
        pair = (pair & kKept) | ((pair >> 16) & kLow) | ((pair & kLow) << 16);
        std::memcpy(to + i, &pair, sizeof pair);
    }
    for (; i < count; ++i) {
        const raster::Color c = from[i];
        to[i] = (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
    }
}

class WebPage {
  public:
    // Pixels a source moves for an arrow key with Shift.
    static constexpr int kLargeStep = 10;
    // Where the first arrow key puts the source: the middle of the upper
    // left quadrant.
    static constexpr raster::Point kStartSource{112, 100};

    WebPage() {
        texts_[kLabelN1] = "n1 = 1";
        texts_[kLabelN2] = "n2 = 1.5";
        // The empty scene, with no ray until the first press, arrow key or
        // slider change.
        frame(std::nullopt);
    }

    // A press, or a move with the primary button held, at (x, y) in picture
    // pixels: the source is there.
    std::uint32_t place(double x, double y) {
        return place(raster::Point{picturePixel(x), picturePixel(y)});
    }

    // An arrow key on the picture: the source moves one pixel in the
    // direction (dx, dy), each -1, 0 or 1, or kLargeStep pixels, and stays
    // within the picture (a source dragged out comes back to its edge). The
    // first move, while no press or key has placed a source, puts it at
    // kStartSource instead. The desktop's keyboard source does the same.
    std::uint32_t step(int dx, int dy, bool large) {
        raster::Point at = kStartSource;
        if (placed_) {
            const std::int64_t length = large ? kLargeStep : 1;
            const auto within = [](std::int64_t v, std::int32_t size) {
                return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, size - 1));
            };
            at = {
                within(experiment_.xsrc + std::clamp(dx, -1, 1) * length, optics::kPictureWidth),
                within(experiment_.ysrc + std::clamp(dy, -1, 1) * length, optics::kPictureHeight)};
        }
        return place(at);
    }

    // A slider moved to `position` (clamped to the sliders' range): relabel
    // and redraw the last ray, from the picture's corner before any press.
    std::uint32_t slide(int slider, int position) {
        if (slider != kN1 && slider != kN2) {
            return 0;
        }
        const int clamped =
            std::clamp(position, optics::kIndexPositionMin, optics::kIndexPositionMax);
        const bool upper = slider == kN1;
        const std::string label = optics::indexLabel(upper ? "n1" : "n2", clamped);
        std::uint32_t changed = 0;
        if (label != texts_[upper ? kLabelN1 : kLabelN2]) {
            texts_[upper ? kLabelN1 : kLabelN2] = label;
            changed |= kIndexLabels;
        }
        positions_[upper ? 0u : 1u] = clamped;
        if (upper) {
            experiment_.setN1FromPosition(clamped);
        } else {
            experiment_.setN2FromPosition(clamped);
        }
        return changed | frame(raster::Point{experiment_.xsrc, experiment_.ysrc});
    }

    int position(int slider) const { return slider == kN1 ? positions_[0] : positions_[1]; }
    const std::string& text(int which) const { return texts_[static_cast<std::size_t>(which)]; }
    bool notice() const { return notice_; }
    const std::uint32_t* pixels() const { return rgba_.data(); }
    const std::int32_t* boxes() const { return boxes_.data(); }
    int boxCount() const { return static_cast<int>(boxes_.size() / 4); }

  private:
    // The source placed by a press or a key.
    std::uint32_t place(raster::Point source) {
        experiment_.xsrc = source.x;
        experiment_.ysrc = source.y;
        placed_ = true;
        return frame(source);
    }

    // The picture of the experiment, with the ray from `source` when there
    // is one.
    std::uint32_t frame(std::optional<raster::Point> source) {
        const scene::Frame shown = scene_.frame(experiment_, source);
        std::uint32_t changed = takePixels(shown.changes);
        if (shown.notice != notice_) {
            notice_ = shown.notice;
            changed |= kNotice;
        }
        if (shown.readouts.incidence != texts_[kIncidence] ||
            shown.readouts.refraction != texts_[kRefraction]) {
            texts_[kIncidence] = shown.readouts.incidence;
            texts_[kRefraction] = shown.readouts.refraction;
            changed |= kReadouts;
        }
        return changed;
    }

    // Copies the changed boxes, clipped to the picture, into the RGBA view.
    std::uint32_t takePixels(const scene::Changes& changes) {
        const raster::Canvas& canvas = scene_.canvas();
        boxes_.clear();
        const int w = canvas.width();
        const int h = canvas.height();
        const auto copy = [&](const scene::Rect& box) {
            const int left = std::max(box.left, 0);
            const int top = std::max(box.top, 0);
            const int right = std::min(box.right, w);
            const int bottom = std::min(box.bottom, h);
            if (left >= right || top >= bottom) {
                return;
            }
            boxes_.insert(boxes_.end(), {left, top, right, bottom});
            const raster::Color* from = canvas.bits();
            std::uint32_t* to = rgba_.data();
            const auto count = static_cast<std::size_t>(right - left);
            for (int y = top; y < bottom; ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                        static_cast<std::size_t>(left);
                toRgba(from + row, to + row, count);
            }
        };
        if (changes.whole) {
            copy({0, 0, w, h});
        } else {
            for (const scene::Rect& box : changes.rects) {
                copy(box);
            }
        }
        return boxes_.empty() ? 0 : kPixels;
    }

    optics::Experiment experiment_ = optics::startExperiment();
    scene::Scene scene_{optics::kPictureWidth, optics::kPictureHeight};
    bool placed_ = false;  // a press or a key has placed a source
    std::array<int, 2> positions_{optics::kStartPositionN1, optics::kStartPositionN2};
    std::array<std::string, kTextCount> texts_;
    bool notice_ = false;
    std::vector<std::uint32_t> rgba_ =
        std::vector<std::uint32_t>(static_cast<std::size_t>(optics::kPictureWidth) *
                                   static_cast<std::size_t>(optics::kPictureHeight));
    std::vector<std::int32_t> boxes_;  // left, top, right, bottom for each box
};

WebPage& page() {
    static WebPage thePage;
    return thePage;
}

}  // namespace

// The picture's size in pixels.
REFRACTION_EXPORT(refraction_width) int refractionWidth() { return optics::kPictureWidth; }
REFRACTION_EXPORT(refraction_height) int refractionHeight() { return optics::kPictureHeight; }

// The sliders' range and start positions: an index is a position / 10.
REFRACTION_EXPORT(refraction_position_min) int refractionPositionMin() {
    return optics::kIndexPositionMin;
}
REFRACTION_EXPORT(refraction_position_max) int refractionPositionMax() {
    return optics::kIndexPositionMax;
}
REFRACTION_EXPORT(refraction_position) int refractionPosition(int slider) {
    return page().position(slider);
}

// The events.
REFRACTION_EXPORT(refraction_place) std::uint32_t refractionPlace(double x, double y) {
    return page().place(x, y);
}
REFRACTION_EXPORT(refraction_step) std::uint32_t refractionStep(int dx, int dy, int large) {
    return page().step(dx, dy, large != 0);
}
REFRACTION_EXPORT(refraction_slide) std::uint32_t refractionSlide(int slider, int position) {
    return page().slide(slider, position);
}

// What the last call changed: the picture as RGBA words, the changed boxes
// (four int32 each: left, top, right, bottom), the texts, the notice.
REFRACTION_EXPORT(refraction_pixels) const std::uint32_t* refractionPixels() {
    return page().pixels();
}
REFRACTION_EXPORT(refraction_boxes) const std::int32_t* refractionBoxes() { return page().boxes(); }
REFRACTION_EXPORT(refraction_box_count) int refractionBoxCount() { return page().boxCount(); }
REFRACTION_EXPORT(refraction_text) const char* refractionText(int which) {
    return which >= 0 && which < kTextCount ? page().text(which).data() : nullptr;
}
REFRACTION_EXPORT(refraction_text_length) int refractionTextLength(int which) {
    return which >= 0 && which < kTextCount ? static_cast<int>(page().text(which).size()) : 0;
}
REFRACTION_EXPORT(refraction_notice) int refractionNotice() { return page().notice() ? 1 : 0; }
