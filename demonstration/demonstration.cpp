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
    // NaN has to leave first: it fails both comparisons below and would reach the cast, where
    // converting it is undefined.
    if (std::isnan(coordinate)) {
        return 0;
    }
    // The floor, not the cast's rounding toward zero: -0.5 gives -1, where a bare cast would give
    // 0 and make that pixel column twice as wide.
    const double pixel = std::floor(coordinate);
    // The limits are compared as doubles, which hold both exactly, before the cast, since casting
    // a value out of range is undefined. Infinities end here too.
    if (pixel <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    if (pixel >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<std::int32_t>(pixel);
}

// The divisor is a double, so position 15 gives 1.5 and not 1.
double indexValue(int position) { return position / kPositionsPerUnit; }

std::optional<int> nearestPosition(double index) {
    if (std::isnan(index)) {
        return std::nullopt;
    }
    // Clamped before rounding, so that a huge or infinite index ends at a limit and the conversion
    // to int cannot overflow. Within the range, 1.46 becomes 14.6 and then 15.
    const double position = std::clamp(index * kPositionsPerUnit, double{optics::kIndexPositionMin},
                                       double{optics::kIndexPositionMax});
    return static_cast<int>(std::lround(position));
}

Demonstration::Demonstration() {
    texts_[kLabelN1] = kStartLabelN1;
    texts_[kLabelN2] = kStartLabelN2;
    // frame re-words the readouts only when they differ from those held, so both texts are filled
    // here first.
    texts_[kIncidence] = worded(readouts_.incidence, optics::kIncidenceCaption);
    texts_[kRefraction] = worded(readouts_.refraction, optics::kRefractionCaption);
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
        // 64 bits wide, so that the sum below cannot overflow for a source dragged to the edge of
        // the 32-bit range.
        const std::int64_t length = large ? kLargeStep : kStep;
        const auto within = [](std::int64_t v, std::int32_t size) {
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, size - 1));
        };
        const raster::Canvas& picture = scene_.canvas();
        // Moved first, clamped after: from x = 5 a large step left gives -5, then 0; from x = -500
        // a small step right gives -499, also 0.
        at = {within(source_.x + std::clamp(dx, -1, 1) * length, picture.width()),
              within(source_.y + std::clamp(dy, -1, 1) * length, picture.height())};
    }
    return place(at);
}

Update Demonstration::slide(Slider slider, int position) {
    const int held = std::clamp(position, optics::kIndexPositionMin, optics::kIndexPositionMax);
    const std::size_t which = index(slider);
    // Compared after clamping, so pushing past an end where the slider already stands draws
    // nothing.
    if (held == positions_[which]) {
        return {};
    }
    positions_[which] = held;
    const bool upper = slider == Slider::N1;
    // The experiment takes the new index before frame is called, which draws from it.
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
    // Goes to frame directly and not through place, so placed_ stays false before any press and
    // the next arrow key still starts at kStartSource.
    Update update = frame(source_);
    // Added to the bits frame has already set, which an assignment would lose.
    update.changed |= labels;
    return update;
}

Update Demonstration::place(raster::Point at) {
    source_ = at;
    placed_ = true;
    return frame(at);
}

// Each redraw passes through here: the scene's new frame is compared with the notice and readouts
// held, and only the differences set bits.
Update Demonstration::frame(std::optional<raster::Point> ray) {
    scene::Frame shown = scene_.frame(experiment_, ray);
    Update update;
    if (shown.changes.whole || !shown.changes.rects.empty()) {
        update.changed |= kPixels;
    }
    // Moved only after the test above has read the rectangles.
    update.pixels = std::move(shown.changes);
    if (shown.notice != notice_) {
        notice_ = shown.notice;
        update.changed |= kNotice;
    }
    // Both sides are the scene's own wording, so the language in use never makes them differ.
    if (shown.readouts.incidence != readouts_.incidence ||
        shown.readouts.refraction != readouts_.refraction) {
        readouts_ = std::move(shown.readouts);
        texts_[kIncidence] = worded(readouts_.incidence, optics::kIncidenceCaption);
        texts_[kRefraction] = worded(readouts_.refraction, optics::kRefractionCaption);
        update.changed |= kReadouts;
    }
    return update;
}

std::string Demonstration::worded(const std::string& readout, std::string_view caption) const {
    // The optics word a readout in French: its caption, then the angle.
    if (readout.compare(0, caption.size(), caption) != 0) {
        // A readout that doesn't begin with the caption is shown as it came; past this point the
        // substr below cannot start beyond the end.
        return readout;
    }
    const std::string_view key =
        caption == optics::kIncidenceCaption ? "readout.incidence" : "readout.refraction";
    return catalogue::text(language_, key) + readout.substr(caption.size());
}

Update Demonstration::setLanguage(catalogue::Language language) {
    Update update;
    if (language == language_) {
        return update;
    }
    language_ = language;
    // Worded afresh from the scene's readouts, not from the texts shown, so changing from German
    // to Italian works as well as from French. Nothing is redrawn.
    texts_[kIncidence] = worded(readouts_.incidence, optics::kIncidenceCaption);
    texts_[kRefraction] = worded(readouts_.refraction, optics::kRefractionCaption);
    update.changed = kReadouts | (notice_ ? kNotice : 0u);
    return update;
}

bool Demonstration::atIncidence() const {
    return source_.x == experiment_.xi && source_.y == experiment_.yi;
}

std::string Demonstration::description() const {
    const std::string x = std::to_string(source_.x);
    const std::string y = std::to_string(source_.y);
    if (atIncidence()) {
        return catalogue::format(catalogue::text(language_, "description.at_incidence"), {x, y});
    }
    // Both patterns get the same arguments: %1 and %2 are the source, %3 and %4 the angles, %5 the
    // spoken notice.
    return catalogue::format(
        catalogue::text(language_, notice_ ? "description.notice" : "description"),
        {x, y, texts_[kIncidence], texts_[kRefraction],
         catalogue::text(language_, "notice.spoken")});
}

std::string Demonstration::summary() const {
    if (atIncidence()) {
        return catalogue::text(language_, "summary.at_incidence");
    }
    // Without the source's coordinates the numbers shift: %1 and %2 are the angles here, %3 the
    // spoken notice.
    return catalogue::format(
        catalogue::text(language_, notice_ ? "summary.notice" : "summary"),
        {texts_[kIncidence], texts_[kRefraction], catalogue::text(language_, "notice.spoken")});
}

}  // namespace demonstration
