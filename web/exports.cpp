// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calls the page's script makes into the demonstration
// (demonstration/demonstration.h), and the pixel format it hands the page:
// the picture's changed boxes of the canvas itself, whose pixels this build
// stores as the bytes R, G, B, A of the browser's ImageData
// (raster/colors.h). Every call that can change the page returns what it changed,
// the demonstration's Changed bits; the boxes and texts stay readable until
// the next call.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "demonstration/demonstration.h"
#include "optics/experiment.h"
#include "raster/canvas.h"
#include "scene/scene.h"

#define REFRACTION_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

// The demonstration, with the boxes of its picture the last call changed.
class Page {
  public:
    // The whole picture, for the page's first.
    Page() { take({demonstration::kPixels, scene::Changes{true, {}}}); }

    demonstration::Demonstration& demonstration() { return demonstration_; }

    // Keeps the boxes the update changed of the picture, clipped to it;
    // returns its Changed bits, pixels only where a box remains.
    std::uint32_t take(const demonstration::Update& update) {
        boxes_.clear();
        if ((update.changed & demonstration::kPixels) == 0) {
            return update.changed;
        }
        const raster::Canvas& canvas = demonstration_.canvas();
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
        };
        if (update.pixels.whole) {
            copy({0, 0, w, h});
        } else {
            for (const scene::Rect& box : update.pixels.rects) {
                copy(box);
            }
        }
        const std::uint32_t pixels = boxes_.empty() ? 0 : demonstration::kPixels;
        return (update.changed & ~std::uint32_t{demonstration::kPixels}) | pixels;
    }

    // What a screen reader is to hear, kept until the next speak().
    const std::string& speak() {
        spoken_ = demonstration_.summary();
        return spoken_;
    }
    const char* spoken() const { return spoken_.data(); }

    const raster::Color* pixels() const { return demonstration_.canvas().bits(); }
    const std::int32_t* boxes() const { return boxes_.data(); }
    int boxCount() const { return static_cast<int>(boxes_.size() / 4); }

  private:
    demonstration::Demonstration demonstration_;
    std::vector<std::int32_t> boxes_;  // left, top, right, bottom for each box
    std::string spoken_;
};

Page& page() {
    static Page thePage;
    return thePage;
}

bool isText(int which) { return which >= 0 && which < demonstration::kTextCount; }

}  // namespace

// The picture's size in pixels.
REFRACTION_EXPORT(refraction_width) int refractionWidth() { return optics::kPictureWidth; }
REFRACTION_EXPORT(refraction_height) int refractionHeight() { return optics::kPictureHeight; }

// The events: a press or a drag at (x, y) in picture pixels, fractional; an
// arrow key in the direction (dx, dy), ten pixels when `large` is not 0; the
// slider 0 (n1) or 1 (n2) at the index it shows.
REFRACTION_EXPORT(refraction_place) std::uint32_t refractionPlace(double x, double y) {
    return page().take(page().demonstration().pressAt(x, y));
}
REFRACTION_EXPORT(refraction_step) std::uint32_t refractionStep(int dx, int dy, int large) {
    return page().take(page().demonstration().step(dx, dy, large != 0));
}
REFRACTION_EXPORT(refraction_slide) std::uint32_t refractionSlide(int slider, double index) {
    const std::optional<int> position = demonstration::nearestPosition(index);
    if ((slider != 0 && slider != 1) || !position) {
        return 0;
    }
    const auto which = slider == 0 ? demonstration::Slider::N1 : demonstration::Slider::N2;
    return page().take(page().demonstration().slide(which, *position));
}

// What the last call changed: the picture as RGBA bytes, the changed boxes
// (four int32 each: left, top, right, bottom), the texts (UTF-8, by the
// demonstration's Text numbers), the notice.
static_assert(raster::kRgbaBytes, "the page takes the canvas's bytes as ImageData's R, G, B, A");
REFRACTION_EXPORT(refraction_pixels) const raster::Color* refractionPixels() {
    return page().pixels();
}
REFRACTION_EXPORT(refraction_boxes) const std::int32_t* refractionBoxes() { return page().boxes(); }
REFRACTION_EXPORT(refraction_box_count) int refractionBoxCount() { return page().boxCount(); }
REFRACTION_EXPORT(refraction_text) const char* refractionText(int which) {
    return isText(which)
               ? page().demonstration().text(static_cast<demonstration::Text>(which)).data()
               : nullptr;
}
REFRACTION_EXPORT(refraction_text_length) int refractionTextLength(int which) {
    return isText(which)
               ? static_cast<int>(
                     page().demonstration().text(static_cast<demonstration::Text>(which)).size())
               : 0;
}
// The language of the texts, by its place in catalogue::kLanguages (0 for
// French); another number changes nothing. Returns the Changed bits.
REFRACTION_EXPORT(refraction_language) std::uint32_t refractionLanguage(int which) {
    if (which < 0 || which >= static_cast<int>(catalogue::kLanguages.size())) {
        return 0;
    }
    Page& shown = page();
    return shown.take(
        shown.demonstration().setLanguage(catalogue::kLanguages[static_cast<std::size_t>(which)]));
}

REFRACTION_EXPORT(refraction_notice) int refractionNotice() {
    return page().demonstration().notice() ? 1 : 0;
}

// What a screen reader is to hear once a drag or a key has ended (UTF-8):
// refraction_speak() makes the text and gives its length in bytes,
// refraction_spoken() where it is, until the next refraction_speak().
REFRACTION_EXPORT(refraction_speak) int refractionSpeak() {
    return static_cast<int>(page().speak().size());
}
REFRACTION_EXPORT(refraction_spoken) const char* refractionSpoken() { return page().spoken(); }
