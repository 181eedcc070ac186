// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "optics/experiment.h"
#include "raster/canvas.h"
#include "raster/point.h"
#include "scene/scene.h"

namespace demonstration {

// The demonstration as a user meets it, once for both shells
// (docs/architecture.md, section 5): what a press, a drag, an arrow key or a
// slider does, which texts change, what a screen reader is to hear. A shell
// turns its events into the verbs below and shows the update each answers
// with; it decides nothing of its own.

// The sliders, by number.
enum class Slider : int { N1 = 0, N2 = 1 };

// The texts a shell shows, by number: the two index labels and the two
// readouts, UTF-8, in the demonstration's language. The index labels
// ("n1 = 1.5") read alike in every language.
enum Text : int { kLabelN1, kLabelN2, kIncidence, kRefraction, kTextCount };

// What a verb changed, as bits of Update::changed.
enum Changed : std::uint32_t {
    kPixels = 1u << 0,       // the picture's pixels in Update::pixels
    kIndexLabels = 1u << 1,  // the texts kLabelN1, kLabelN2
    kReadouts = 1u << 2,     // the texts kIncidence, kRefraction
    kNotice = 1u << 3,       // whether the total-reflection notice shows
};

// The answer to one verb.
struct Update {
    std::uint32_t changed = 0;  // Changed bits
    scene::Changes pixels;      // the canvas's pixels the verb changed
};

// The labels until a slider first moves.
inline constexpr const char* kStartLabelN1 = "n1 = 1";
inline constexpr const char* kStartLabelN2 = "n2 = 1.5";

// An arrow key moves the source this many pixels, kLargeStep with Shift;
// the first, before any press or key has placed a source, puts it at
// kStartSource, the middle of the upper left quadrant.
inline constexpr int kStep = 1;
inline constexpr int kLargeStep = 10;
inline constexpr raster::Point kStartSource{112, 100};

// The picture pixel that holds a coordinate in picture pixels: its floor, so
// that every device pixel of an enlarged picture pixel gives that pixel.
// Saturated to the 32-bit range; NaN gives 0.
std::int32_t picturePixel(double coordinate);

// The index a slider position stands for, as a number (position / 10), for
// what a screen reader reads and a slider of indices shows.
double indexValue(int position);
// The slider position nearest an index, within the sliders' range; none for
// NaN.
std::optional<int> nearestPosition(double index);

// One demonstration: the experiment (indices, point of incidence), the scene
// and its canvas, the last source, the texts and the notice. Starts as the
// window does: the indices 1.0 and 1.5, the empty scene, the readouts' bare
// captions, the notice hidden, no source placed.
class Demonstration {
  public:
    Demonstration();

    // A press, or a move with the button held, at the picture pixel (x, y):
    // the source is there. Any 32-bit pixel: a drag goes on beyond the
    // picture.
    Update press(std::int32_t x, std::int32_t y);
    // The same at a position in picture pixels, fractional: picturePixel.
    Update pressAt(double x, double y);
    // An arrow key: the source moves kStep pixels in the direction
    // (dx, dy), each taken as -1, 0 or 1, or kLargeStep with `large`, and
    // stays within the picture (a source dragged out comes back to its
    // edge). The first step, while no source is placed, puts it at
    // kStartSource instead.
    Update step(int dx, int dy, bool large);
    // A slider at `position`, held within the sliders' range: relabel, and
    // the last ray again with the new index, from the picture's corner
    // before any press. The position it stands at already changes nothing.
    Update slide(Slider slider, int position);

    const raster::Canvas& canvas() const { return scene_.canvas(); }
    const optics::Experiment& experiment() const { return experiment_; }
    // The last source a ray was drawn from: (0, 0) until one is placed.
    raster::Point source() const { return source_; }
    // A press, a drag or a key has placed a source.
    bool placed() const { return placed_; }
    int position(Slider slider) const { return positions_[index(slider)]; }
    const std::string& text(Text which) const { return texts_[static_cast<std::size_t>(which)]; }
    bool notice() const { return notice_; }
    // The notice shown on total reflection, which a screen reader also hears
    // after the angles.
    const std::string& noticeText() const { return catalogue::text(language_, "notice"); }

    // The language of the texts, French from the start. A change re-words
    // the readouts; the update says so (kReadouts), and kNotice where the
    // notice shows, so that a shell sets its new text.
    catalogue::Language language() const { return language_; }
    Update setLanguage(catalogue::Language language);

    // What a screen reader is to hear once a burst of moves has ended, in
    // each shell's words: the picture's description ("Source en (113, 100).
    // Incidence: 40.4 °. Réfraction: 25.6 °.") and the page's live region
    // ("Incidence: 40.4 °, Réfraction: 25.6 °"); the notice follows the
    // angles when it shows. A source at the point of incidence has no angle,
    // and both say so.
    std::string description() const;
    std::string summary() const;

  private:
    static std::size_t index(Slider slider) { return slider == Slider::N1 ? 0 : 1; }
    // The source at `at`, placed by the user.
    Update place(raster::Point at);
    // The frame of the experiment with the ray from `ray`, when there is one.
    Update frame(std::optional<raster::Point> ray);
    bool atIncidence() const;
    // The scene's readouts in the demonstration's language.
    std::string worded(const std::string& readout, std::string_view caption) const;

    optics::Experiment experiment_ = optics::startExperiment();
    scene::Scene scene_{optics::kPictureWidth, optics::kPictureHeight};
    raster::Point source_{0, 0};
    bool placed_ = false;
    std::array<int, 2> positions_{optics::kStartPositionN1, optics::kStartPositionN2};
    std::array<std::string, kTextCount> texts_;
    optics::Readouts readouts_;  // as the scene gives them, in French
    bool notice_ = false;
    catalogue::Language language_ = catalogue::Language::French;
};

}  // namespace demonstration
