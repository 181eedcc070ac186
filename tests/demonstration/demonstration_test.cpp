// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demonstration/demonstration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "optics/readouts.h"
#include "tests/support/expected_frame.h"

namespace demonstration {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// One thing a user does.
struct Verb {
    std::string name;
    std::function<Update(Demonstration&)> apply;
};

Verb press(std::int32_t x, std::int32_t y) {
    return {"press(" + std::to_string(x) + ", " + std::to_string(y) + ")",
            [=](Demonstration& d) { return d.press(x, y); }};
}
Verb pressAt(double x, double y) {
    return {"pressAt(" + std::to_string(x) + ", " + std::to_string(y) + ")",
            [=](Demonstration& d) { return d.pressAt(x, y); }};
}
Verb key(int dx, int dy, bool large = false) {
    return {"step(" + std::to_string(dx) + ", " + std::to_string(dy) + (large ? ", large)" : ")"),
            [=](Demonstration& d) { return d.step(dx, dy, large); }};
}
Verb slide(Slider slider, int position) {
    return {std::string(slider == Slider::N1 ? "n1" : "n2") + " to " + std::to_string(position),
            [=](Demonstration& d) { return d.slide(slider, position); }};
}

// Where a sequence of verbs leaves the demonstration.
struct Outcome {
    int n1pos = optics::kStartPositionN1;
    int n2pos = optics::kStartPositionN2;
    std::optional<raster::Point> ray;  // the source the picture's ray comes from, if any
    raster::Point source{0, 0};
    bool placed = false;
    std::string labelN1 = "n1 = 1";
    std::string labelN2 = "n2 = 1.5";
    std::uint32_t lastChanged = 0;  // what the last verb reported
};

struct Case {
    std::string name;
    std::vector<Verb> verbs;
    Outcome outcome;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A shell that shows only what each update reports: its copy of the picture
// takes the reported boxes, its texts and notice the reported changes.
struct Shell {
    raster::Canvas picture{optics::kPictureWidth, optics::kPictureHeight};
    std::array<std::string, kTextCount> texts;
    bool notice = false;

    explicit Shell(const Demonstration& d) : picture(d.canvas()), notice(d.notice()) {
        for (int t = 0; t < kTextCount; ++t) texts[t] = d.text(static_cast<Text>(t));
    }

    void show(const Demonstration& d, const Update& u) {
        if (u.changed & kPixels) {
            const raster::Canvas& from = d.canvas();
            const auto copy = [&](const scene::Rect& r) {
                for (std::int32_t y = r.top; y < r.bottom; ++y) {
                    for (std::int32_t x = r.left; x < r.right; ++x) {
                        picture.bits()[y * from.width() + x] = from.pixel(x, y);
                    }
                }
            };
            if (u.pixels.whole) {
                copy({0, 0, from.width(), from.height()});
            } else {
                for (const scene::Rect& r : u.pixels.rects) copy(r);
            }
        }
        if (u.changed & kIndexLabels) {
            texts[kLabelN1] = d.text(kLabelN1);
            texts[kLabelN2] = d.text(kLabelN2);
        }
        if (u.changed & kReadouts) {
            texts[kIncidence] = d.text(kIncidence);
            texts[kRefraction] = d.text(kRefraction);
        }
        if (u.changed & kNotice) notice = d.notice();
    }
};

bool samePixels(const raster::Canvas& a, const raster::Canvas& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
        }
    }
    return true;
}

class Sequence : public testing::TestWithParam<Case> {};

// After every verb a shell that shows only what the update reports shows
// the demonstration exactly, and the update reports nothing that did not
// change; at the end the picture, the texts and the source are those the
// scene and the optics give for the outcome on their own.
TEST_P(Sequence, EndsInItsFrameAndReportsEveryChange) {
    const Case& c = GetParam();
    Demonstration d;
    Shell shell(d);
    std::uint32_t last = 0;
    for (const Verb& verb : c.verbs) {
        SCOPED_TRACE(verb.name);
        const raster::Canvas before = d.canvas();
        const Shell old = shell;
        const Update u = verb.apply(d);
        shell.show(d, u);
        EXPECT_TRUE(samePixels(shell.picture, d.canvas())) << "a changed pixel was not reported";
        if (!samePixels(before, d.canvas())) {
            EXPECT_NE(u.changed & kPixels, 0u) << "pixels changed, none reported";
        }
        for (int t = 0; t < kTextCount; ++t) {
            EXPECT_EQ(shell.texts[t], d.text(static_cast<Text>(t))) << "text " << t;
        }
        EXPECT_EQ(shell.notice, d.notice());
        EXPECT_EQ((u.changed & kIndexLabels) != 0, old.texts[kLabelN1] != d.text(kLabelN1) ||
                                                       old.texts[kLabelN2] != d.text(kLabelN2));
        EXPECT_EQ((u.changed & kReadouts) != 0, old.texts[kIncidence] != d.text(kIncidence) ||
                                                    old.texts[kRefraction] != d.text(kRefraction));
        EXPECT_EQ((u.changed & kNotice) != 0, old.notice != d.notice());
        last = u.changed;
    }

    const Outcome& o = c.outcome;
    const testsupport::ExpectedFrame expected = testsupport::expectedFrame(o.n1pos, o.n2pos, o.ray);
    EXPECT_TRUE(samePixels(d.canvas(), expected.canvas)) << "the picture is not the expected one";
    EXPECT_EQ(d.position(Slider::N1), o.n1pos);
    EXPECT_EQ(d.position(Slider::N2), o.n2pos);
    EXPECT_EQ(d.experiment().n1, optics::storedIndex(o.n1pos));
    EXPECT_EQ(d.experiment().n2, optics::storedIndex(o.n2pos));
    EXPECT_EQ(d.text(kLabelN1), o.labelN1);
    EXPECT_EQ(d.text(kLabelN2), o.labelN2);
    if (o.ray) {
        EXPECT_EQ(d.text(kIncidence), expected.ray.readouts.incidence);
        EXPECT_EQ(d.text(kRefraction), expected.ray.readouts.refraction);
        EXPECT_EQ(d.notice(), expected.ray.notice);
    } else {
        EXPECT_EQ(d.text(kIncidence), "Incidence");
        EXPECT_EQ(d.text(kRefraction), "Réfraction");
        EXPECT_FALSE(d.notice());
    }
    EXPECT_EQ(d.source().x, o.source.x);
    EXPECT_EQ(d.source().y, o.source.y);
    EXPECT_EQ(d.placed(), o.placed);
    EXPECT_EQ(last, o.lastChanged);
}

constexpr std::uint32_t kRay = kPixels | kReadouts;

Outcome at(raster::Point source, std::uint32_t changed = kRay) {
    Outcome o;
    o.ray = source;
    o.source = source;
    o.placed = true;
    o.lastChanged = changed;
    return o;
}
Outcome with(Outcome o, int n1pos, int n2pos, const char* labelN1, const char* labelN2) {
    o.n1pos = n1pos;
    o.n2pos = n2pos;
    o.labelN1 = labelN1;
    o.labelN2 = labelN2;
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, Sequence,
    testing::Values(
        Case{"Start", {}, Outcome{}}, Case{"Press", {press(100, 50)}, at({100, 50})},
        // Far out to the lower left the light is reflected, far up to the
        // right refracted again.
        Case{"DragBeyondThePicture",
             {press(100, 50), press(-5000, 300), press(kMax, kMin)},
             at({kMax, kMin}, kRay | kNotice)},
        // A second press at the same pixel puts the same pixels back: the
        // texts stay.
        Case{"PressTwice", {press(100, 50), press(100, 50)}, at({100, 50}, kPixels)},
        Case{"TotalReflectionAndBack",
             {press(400, 300), press(100, 50)},
             at({100, 50}, kRay | kNotice)},
        Case{"TotalReflection", {press(400, 300)}, at({400, 300}, kRay | kNotice)},
        Case{"Grazing", {press(100, 200)}, at({100, 200}, kRay | kNotice)},
        Case{"AtThePointOfIncidence", {press(100, 50), press(225, 200)}, at({225, 200})},
        // The first key puts the source in the middle of the upper left
        // quadrant, whatever its direction and step.
        Case{"FirstKey", {key(1, 0)}, at({112, 100})},
        Case{"FirstKeyWithShift", {key(0, 1, true)}, at({112, 100})},
        Case{"KeysAfterTheFirst", {key(1, 0), key(1, 0), key(0, -1, true)}, at({113, 90})},
        Case{"KeyAfterAPress", {press(100, 50), key(-1, 0, true)}, at({90, 50})},
        // Any direction counts as one step of its sign.
        Case{"KeyDirectionsAreSigns", {press(100, 50), key(7, -3)}, at({101, 49})},
        // From beyond the picture the keys bring the source to its edge.
        Case{"KeyFromFarLeft", {press(-5000, 300), key(0, -1)}, at({0, 299})},
        Case{"KeyFromFarOut", {press(kMax, kMin), key(-1, 0)}, at({449, 0})},
        Case{"KeyAtTheLastPixel", {press(449, 399), key(1, 1, true)}, at({449, 399}, kPixels)},
        Case{"KeyAtTheFirstPixel", {press(0, 0), key(-1, -1, true)}, at({0, 0}, kPixels)},
        // Positions in picture pixels: the pixel that holds them.
        Case{"PressAtAFraction", {pressAt(100.99, 50.01)}, at({100, 50})},
        Case{"PressAtJustLeftOfThePicture", {pressAt(-0.25, -0.0)}, at({-1, 0})},
        Case{"PressAtNaN", {pressAt(std::nan(""), 50.5)}, at({0, 50})},
        Case{"PressAtFarOut", {pressAt(1e300, -1e300)}, at({kMax, kMin})},
        // A slider before any press draws the ray from the picture's corner,
        // and leaves the first key its start.
        Case{"SliderBeforeAPress",
             {slide(Slider::N1, 11)},
             [] {
                 Outcome o = with(at({0, 0}, kRay | kIndexLabels), 11, 15, "n1 = 1.1", "n2 = 1.5");
                 o.placed = false;
                 return o;
             }()},
        Case{"KeyAfterASlider",
             {slide(Slider::N2, 20), key(-1, 0)},
             with(at({112, 100}), 10, 20, "n1 = 1", "n2 = 2.0")},
        Case{"SliderRedrawsTheLastRay",
             {press(100, 50), slide(Slider::N2, 25)},
             with(at({100, 50}, kRay | kIndexLabels), 10, 25, "n1 = 1", "n2 = 2.5")},
        // Back at its start, a label gives its one decimal.
        Case{"SliderBackToItsStart",
             {slide(Slider::N1, 11), slide(Slider::N1, 10), slide(Slider::N2, 16),
              slide(Slider::N2, 15)},
             [] {
                 Outcome o = with(at({0, 0}, kRay | kIndexLabels), 10, 15, "n1 = 1.0", "n2 = 1.5");
                 o.placed = false;
                 return o;
             }()},
        // At n1 = 2.5 the source (300, 100) is reflected (t is exactly 1 at
        // n2 = 1.5), and stays so at n2 = 1.0: the readouts stay.
        Case{"SliderHeldInItsRange",
             {press(300, 100), slide(Slider::N1, 99), slide(Slider::N2, -4)},
             with(at({300, 100}, kPixels | kIndexLabels), 25, 10, "n1 = 2.5", "n2 = 1.0")},
        Case{"SliderWhereItStands",
             {press(100, 50), slide(Slider::N1, 10), slide(Slider::N2, 15)},
             at({100, 50}, 0)},
        Case{"EqualIndices",
             {slide(Slider::N1, 15), press(350, 350)},
             with(at({350, 350}), 15, 15, "n1 = 1.5", "n2 = 1.5")}),
    [](const testing::TestParamInfo<Case>& c) { return c.param.name; });

// Anchors worked by hand (docs/architecture.md, section 5): the texts of
// the start and of the press at (100, 50).
TEST(Texts, StartAndTheWorkedPress) {
    Demonstration d;
    EXPECT_EQ(d.text(kLabelN1), "n1 = 1");
    EXPECT_EQ(d.text(kLabelN2), "n2 = 1.5");
    EXPECT_EQ(d.text(kIncidence), "Incidence");
    EXPECT_EQ(d.text(kRefraction), "Réfraction");
    EXPECT_FALSE(d.placed());
    d.press(100, 50);
    EXPECT_EQ(d.text(kIncidence), "Incidence: 39.8 °");
    EXPECT_EQ(d.text(kRefraction), "Réfraction: 25.3 °");
}

// What a screen reader hears once the moves stop, in the picture's
// description and in the page's live region.
struct Spoken {
    std::string name;
    std::vector<Verb> verbs;
    std::string description;
    std::string summary;
};
void PrintTo(const Spoken& c, std::ostream* out) { *out << c.name; }

class Announcement : public testing::TestWithParam<Spoken> {};

TEST_P(Announcement, SaysTheSourceAndItsAngles) {
    Demonstration d;
    for (const Verb& verb : GetParam().verbs) verb.apply(d);
    EXPECT_EQ(d.description(), GetParam().description);
    EXPECT_EQ(d.summary(), GetParam().summary);
}

// The angles of (113, 100), (100, 210) and (225, 300) from the optics'
// readouts: (-112, -100) to the end (193, 129); (-125, 10), reflected;
// straight down.
INSTANTIATE_TEST_SUITE_P(
    Verbs, Announcement,
    testing::Values(
        Spoken{"Refracted",
               {key(1, 0), key(1, 0)},
               "Source en (113, 100). Incidence: 48.2 °. Réfraction: 29.8 °.",
               "Incidence: 48.2 °, Réfraction: 29.8 °"},
        Spoken{"Reflected",
               {press(100, 200), key(0, 1, true)},
               "Source en (100, 210). Incidence: 85.4 °. Réfraction: 85.4 °. Réflexion totale.",
               "Incidence: 85.4 °, Réfraction: 85.4 °, Réflexion totale"},
        Spoken{"OnTheNormal",
               {press(225, 300)},
               "Source en (225, 300). Incidence: 0.0 °. Réfraction: 0.0 °.",
               "Incidence: 0.0 °, Réfraction: 0.0 °"},
        Spoken{"FarOut",
               {press(-5000, kMin)},
               "Source en (-5000, -2147483648). Incidence: 0.0 °. Réfraction: 0.0 °.",
               "Incidence: 0.0 °, Réfraction: 0.0 °"},
        // The readouts show their bare captions there: no angle to read.
        Spoken{"AtThePointOfIncidence",
               {press(225, 210), key(0, -1, true)},
               "Source en (225, 200), au point d'incidence : pas d'angle à mesurer.",
               "Source au point d’incidence : pas d’angle à mesurer"}),
    [](const testing::TestParamInfo<Spoken>& c) { return c.param.name; });

TEST(Index, PositionsAndTheirIndices) {
    EXPECT_EQ(indexValue(10), 1.0);
    EXPECT_EQ(indexValue(15), 1.5);
    EXPECT_EQ(indexValue(25), 2.5);
    const struct {
        double index;
        std::optional<int> position;
    } cases[] = {
        {1.0, 10},
        {1.5, 15},
        {1.54, 15},
        {1.56, 16},
        {2.5, 25},
        {0.0, 10},
        {9.0, 25},
        {-3.0, 10},
        {std::numeric_limits<double>::infinity(), 25},
        {-std::numeric_limits<double>::infinity(), 10},
        {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nearestPosition(c.index), c.position) << c.index;
    }
    // Each position's index gives it back.
    for (int p = optics::kIndexPositionMin; p <= optics::kIndexPositionMax; ++p) {
        EXPECT_EQ(nearestPosition(indexValue(p)), p);
    }
}

TEST(PicturePixel, IsTheFloorSaturated) {
    const struct {
        double coordinate;
        std::int32_t pixel;
    } cases[] = {
        {0.0, 0},
        {0.999, 0},
        {-0.001, -1},
        {449.5, 449},
        {-2147483648.5, kMin},
        {2147483647.5, kMax},
        {1e300, kMax},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picturePixel(c.coordinate), c.pixel) << c.coordinate;
    }
}

// A language re-words the readouts, the notice and what a screen reader
// hears, and keeps every angle, label and pixel; French gives back the very
// texts the demonstration started with.
TEST(Language, RewordsTheTextsAndKeepsTheAngles) {
    using catalogue::Language;
    struct Words {
        Language language;
        const char* incidence;
        const char* refraction;
        const char* notice;
        const char* spoken;  // the notice unabridged
        const char* description;
    };
    const Words cases[] = {
        {Language::English, "Incidence: 60.3 °", "Refraction: 60.3 °", "Total reflection",
         "Total internal reflection",
         "Source at (400, 300). Incidence: 60.3 °. Refraction: 60.3 °. Total internal reflection."},
        {Language::Spanish, "Incidencia: 60.3 °", "Refracción: 60.3 °", "Reflexión total",
         "Reflexión total",
         "Fuente en (400, 300). Incidencia: 60.3 °. Refracción: 60.3 °. Reflexión total."},
        {Language::German, "Einfall: 60.3 °", "Brechung: 60.3 °", "Totalreflexion",
         "Totalreflexion",
         "Quelle bei (400, 300). Einfall: 60.3 °. Brechung: 60.3 °. Totalreflexion."},
        {Language::Italian, "Incidenza: 60.3 °", "Rifrazione: 60.3 °", "Rifless. totale",
         "Riflessione totale",
         "Sorgente in (400, 300). Incidenza: 60.3 °. Rifrazione: 60.3 °. Riflessione totale."},
    };
    for (const Words& w : cases) {
        SCOPED_TRACE(std::string(catalogue::code(w.language)));
        Demonstration d;
        // The bare captions before any ray.
        Update update = d.setLanguage(w.language);
        EXPECT_EQ(update.changed, std::uint32_t{kReadouts});
        EXPECT_EQ(d.text(kIncidence),
                  std::string(w.incidence).substr(0, d.text(kIncidence).size()));
        update = d.press(400, 300);
        EXPECT_TRUE(d.notice());
        EXPECT_EQ(d.text(kIncidence), w.incidence);
        EXPECT_EQ(d.text(kRefraction), w.refraction);
        EXPECT_EQ(d.text(kLabelN1), "n1 = 1");
        EXPECT_EQ(d.noticeText(), w.notice);
        EXPECT_EQ(d.description(), w.description);
        EXPECT_EQ(d.summary(), std::string(w.incidence) + ", " + w.refraction + ", " + w.spoken);
        const raster::Canvas pixels = d.canvas();

        // Back to French: today's texts, the notice to be re-worded too.
        update = d.setLanguage(Language::French);
        EXPECT_EQ(update.changed, std::uint32_t{kReadouts | kNotice});
        EXPECT_EQ(d.text(kIncidence), "Incidence: 60.3 °");
        EXPECT_EQ(d.text(kRefraction), "Réfraction: 60.3 °");
        EXPECT_EQ(d.noticeText(), "Réflexion totale");
        EXPECT_EQ(d.description(),
                  "Source en (400, 300). Incidence: 60.3 °. Réfraction: 60.3 °. Réflexion totale.");
        EXPECT_TRUE(d.canvas() == pixels);
        EXPECT_EQ(d.setLanguage(Language::French).changed, 0u);

        // At the point of incidence: no angle, said in the language.
        d.setLanguage(w.language);
        d.press(d.experiment().xi, d.experiment().yi);
        EXPECT_EQ(d.summary(), catalogue::text(w.language, "summary.at_incidence"));
        EXPECT_NE(d.summary(), catalogue::text(Language::French, "summary.at_incidence"));
    }
}

}  // namespace
}  // namespace demonstration
