// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/raster/support.h"

namespace scene {

void PrintTo(const raster::Point& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The picture of the window and its point of incidence.
constexpr int kWidth = optics::kPictureWidth;
constexpr int kHeight = optics::kPictureHeight;

optics::Experiment experimentWith(float n1, float n2, std::int32_t xi = 225,
                                  std::int32_t yi = 200) {
    optics::Experiment e;
    e.n1 = n1;
    e.n2 = n2;
    e.xi = xi;
    e.yi = yi;
    return e;
}

bool onHatch(std::int64_t x, std::int64_t y) { return ((x + y) % 8 + 8) % 8 == 7; }

// ---------------------------------------------------------------- retrace

struct SceneCase {
    std::string name;
    float n1, n2;
    bool tealAbove, tealBelow;  // which medium shows the teal hatch
    int width = kWidth, height = kHeight;
    std::int32_t xi = 225, yi = 200;
};
void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.name; }

// The empty scene pixel by pixel, from the steps of the drawing, layer over
// layer: the ground, navy inside a purple outline; each medium's box, upper
// [0, yi) and lower [yi, H) in y (sorted when yi lies beyond an edge, so the
// two never share a pixel of the picture), outlined in purple with a hatch
// inside, teal over the denser medium and navy over the other; last the
// boundary and the normal in purple. A navy hatch line is invisible on the
// navy ground but not on the ground's outline, which a box reaching beyond
// the picture covers.
raster::Color expectedScenePixel(const SceneCase& c, int x, int y) {
    if (x == c.xi || y == c.yi) return raster::clPurple;
    const auto box = [x, y, &c](std::int64_t top, std::int64_t bottom,
                                bool teal) -> std::optional<raster::Color> {
        if (y < top || y >= bottom) return std::nullopt;
        if (y == top || y == bottom - 1 || x == 0 || x == c.width - 1) return raster::clPurple;
        if (onHatch(x, y)) return teal ? raster::clTeal : raster::clNavy;
        return std::nullopt;
    };
    if (const auto upper = box(std::min(0, c.yi), std::max(0, c.yi), c.tealAbove)) return *upper;
    if (const auto lower = box(std::min(c.yi, c.height), std::max(c.yi, c.height), c.tealBelow)) {
        return *lower;
    }
    const bool outline = x == 0 || x == c.width - 1 || y == 0 || y == c.height - 1;
    return outline ? raster::clPurple : raster::clNavy;
}

raster::Canvas expectedScene(const SceneCase& c) {
    raster::Canvas expected(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x)
            raster::test::put(expected, x, y, expectedScenePixel(c, x, y));
    }
    return expected;
}

class RetraceTest : public testing::TestWithParam<SceneCase> {};

TEST_P(RetraceTest, PaintsGroundHatchAndAxes) {
    const SceneCase& c = GetParam();
    raster::Canvas canvas(c.width, c.height);
    retrace(canvas, experimentWith(c.n1, c.n2, c.xi, c.yi));
    EXPECT_EQ(raster::test::pixelDiff(canvas, expectedScene(c)), "");
}

TEST_P(RetraceTest, LeavesThePenPurpleAndTheBrushANavyHatch) {
    const SceneCase& c = GetParam();
    raster::Canvas canvas(c.width, c.height);
    retrace(canvas, experimentWith(c.n1, c.n2, c.xi, c.yi));
    EXPECT_EQ(canvas.penColor(), raster::clPurple);
    EXPECT_EQ(canvas.brushColor(), raster::clNavy);
    EXPECT_EQ(canvas.brushStyle(), raster::BrushStyle::BDiagonal);
}

TEST_P(RetraceTest, RepaintsEverythingWhateverWasThereBefore) {
    const SceneCase& c = GetParam();
    raster::Canvas fresh(c.width, c.height);
    retrace(fresh, experimentWith(c.n1, c.n2, c.xi, c.yi));
    raster::Canvas used(c.width, c.height);
    used.setPenColor(raster::clRed);
    used.setBrushColor(raster::clTeal);
    used.ellipse(-20, -30, c.width / 2, c.height);
    optics::Experiment other = experimentWith(c.n2, c.n1, c.xi, c.yi);
    retrace(used, other);
    rayon(used, other, 10, 20);
    retrace(used, experimentWith(c.n1, c.n2, c.xi, c.yi));
    EXPECT_EQ(used, fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, RetraceTest,
    testing::Values(SceneCase{"StartUpDenserBelow", 1.0f, 1.5f, false, true},
                    SceneCase{"DenserAbove", 2.5f, 1.0f, true, false},
                    SceneCase{"EqualIndicesShowNoTeal", 1.5f, 1.5f, false, false},
                    SceneCase{"SmallPicture", 1.0f, 2.0f, false, true, 40, 30, 20, 15}),
    [](const testing::TestParamInfo<SceneCase>& param) { return param.param.name; });

// For all 16 x 16 pairs of slider positions, on the window's picture and on
// small ones whose boundary lies on, next to or beyond an edge, retrace paints
// the picture its steps describe, whichever passes it leaves out as changing
// no pixel, and leaves the same pen and brush.
TEST(Retrace, PaintsThePictureOfItsStepsForEveryPairOfIndices) {
    struct Geometry {
        int width, height;
        std::int32_t xi, yi;
    };
    const Geometry geometries[] = {{kWidth, kHeight, 225, 200},
                                   {40, 30, 20, 15},
                                   {40, 30, 20, 0},
                                   {40, 30, 20, 1},
                                   {40, 30, 20, 2},
                                   {40, 30, 20, 28},
                                   {40, 30, 20, 29},
                                   {40, 30, 20, 30},
                                   {40, 30, 20, -1},
                                   {40, 30, 20, 31},
                                   {40, 30, 20, -9},
                                   {40, 30, 20, 45},
                                   {3, 3, 1, 1},
                                   {2, 5, 1, 2},
                                   {1, 1, 0, 0}};
    for (const Geometry& g : geometries) {
        for (int p1 = optics::kIndexPositionMin; p1 <= optics::kIndexPositionMax; ++p1) {
            for (int p2 = optics::kIndexPositionMin; p2 <= optics::kIndexPositionMax; ++p2) {
                // Positions, not the stored floats, say which medium is denser.
                const SceneCase c{"", 0.0f, 0.0f, p1 > p2, p2 > p1, g.width, g.height, g.xi, g.yi};
                const optics::Experiment e =
                    experimentWith(optics::storedIndex(p1), optics::storedIndex(p2), g.xi, g.yi);
                raster::Canvas canvas(g.width, g.height);
                retrace(canvas, e);
                const std::string diff = raster::test::pixelDiff(canvas, expectedScene(c));
                const bool tools = canvas.penColor() == raster::clPurple &&
                                   canvas.brushColor() == raster::clNavy &&
                                   canvas.brushStyle() == raster::BrushStyle::BDiagonal;
                if (!diff.empty() || !tools) {
                    ADD_FAILURE() << g.width << " x " << g.height << ", yi " << g.yi
                                  << ", positions " << p1 << " and " << p2 << ": " << diff
                                  << (tools ? "" : " (pen or brush differ)");
                    return;
                }
            }
        }
    }
}

TEST(Retrace, StartUpSceneSpotChecks) {
    raster::Canvas canvas(kWidth, kHeight);
    retrace(canvas, experimentWith(1.0f, 1.5f));
    EXPECT_EQ(canvas.pixel(227, 300), raster::clTeal);    // 527 % 8 == 7
    EXPECT_EQ(canvas.pixel(226, 300), raster::clNavy);    // between two hatch lines
    EXPECT_EQ(canvas.pixel(225, 300), raster::clPurple);  // the normal
    EXPECT_EQ(canvas.pixel(7, 200), raster::clPurple);    // the boundary
    EXPECT_EQ(canvas.pixel(7, 199), raster::clPurple);  // the bottom of the upper medium's outline
    EXPECT_EQ(canvas.pixel(6, 201),
              raster::clTeal);  // first row inside the lower medium, 207 % 8 == 7
    EXPECT_EQ(canvas.pixel(100, 99), raster::clNavy);     // 199 % 8 == 7: a navy hatch line on navy
    EXPECT_EQ(canvas.pixel(449, 399), raster::clPurple);  // the ground's outline
}

// Empty when every pixel that differs between the two frames lies in one of
// the boxes, and every box lies inside the canvas.
std::string uncovered(const raster::Canvas& before, const raster::Canvas& after,
                      const std::vector<Rect>& boxes) {
    std::ostringstream out;
    for (const Rect& r : boxes) {
        if (r.left < 0 || r.top < 0 || r.right > after.width() || r.bottom > after.height() ||
            r.right <= r.left || r.bottom <= r.top) {
            out << "box (" << r.left << ", " << r.top << ") - (" << r.right << ", " << r.bottom
                << ") is empty or outside";
            return out.str();
        }
    }
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y)) continue;
            const bool covered = std::any_of(boxes.begin(), boxes.end(), [x, y](const Rect& r) {
                return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            });
            if (!covered) {
                out << "(" << x << ", " << y << ") changed outside the boxes";
                return out.str();
            }
        }
    }
    return out.str();
}

// ---------------------------------------------------------------- rayon

// The marker grid of docs/architecture.md (section 8) for the 10 x 10 box: '#' outline,
// 'o' inside.
constexpr std::array<std::string_view, 10> kMarker{
    "...####...", "..#oooo#..", ".#oooooo#.", "#oooooooo#", "#oooooooo#",
    "#oooooooo#", "#oooooooo#", ".#oooooo#.", "..#oooo#..", "...####...",
};

struct RayCase {
    std::string name;
    std::int32_t x, y;
    // Worked out by hand where given; otherwise the frame is checked against
    // the optics model's end point. The notice and the readouts are worked
    // out by hand for every case: the angles from the offsets, the refracted
    // one from the law of refraction, to the tenth of a degree.
    std::optional<raster::Point> end;
    bool notice;
    std::string incidence, refraction;
};
void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }

class RayonTest : public testing::TestWithParam<RayCase> {
  protected:
    optics::Experiment experiment = experimentWith(1.0f, 1.5f);
};

// The frame as docs/architecture.md paints it: the scene, the two segments of the ray
// from the reference rasteriser, then the marker from its grid, its inside
// filled with the navy hatch only.
raster::Canvas expectedFrame(const optics::Experiment& e, std::int32_t x, std::int32_t y) {
    raster::Canvas frame(kWidth, kHeight);
    retrace(frame, e);
    const raster::Point source{x, y};
    const raster::Point incidence{e.xi, e.yi};
    const raster::Point end{e.emergex(x, y), e.emergey(x, y)};
    raster::test::windowedSegment(frame, source, incidence, raster::clRed);
    raster::test::windowedSegment(frame, incidence, end, raster::clRed);
    for (std::int64_t row = 0; row < 10; ++row) {
        for (std::int64_t col = 0; col < 10; ++col) {
            const std::int64_t px = std::int64_t{x} - 5 + col;
            const std::int64_t py = std::int64_t{y} - 5 + row;
            const char cell = kMarker[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (cell == '#') raster::test::put(frame, px, py, raster::clRed);
            if (cell == 'o' && onHatch(px, py)) raster::test::put(frame, px, py, raster::clNavy);
        }
    }
    return frame;
}

TEST_P(RayonTest, DrawsTheRayAndTheMarkerOverTheScene) {
    const RayCase& c = GetParam();
    raster::Canvas canvas(kWidth, kHeight);
    retrace(canvas, experiment);
    rayon(canvas, experiment, c.x, c.y);
    EXPECT_EQ(raster::test::pixelDiff(canvas, expectedFrame(experiment, c.x, c.y)), "");
    EXPECT_EQ(canvas.penColor(), raster::clRed);
    EXPECT_EQ(canvas.brushColor(), raster::clNavy);
    EXPECT_EQ(canvas.brushStyle(), raster::BrushStyle::BDiagonal);
    if (c.end) {
        EXPECT_EQ((raster::Point{experiment.emergex(c.x, c.y), experiment.emergey(c.x, c.y)}),
                  *c.end);
    }
}

// Whatever brush the canvas was left with, the marker gets its navy hatch;
// the frame's boxes hold every pixel the ray and its marker changed.
TEST_P(RayonTest, SetsItsOwnBrushAndReportsWhatItChanged) {
    const RayCase& c = GetParam();
    raster::Canvas canvas(kWidth, kHeight);
    retrace(canvas, experiment);
    const raster::Canvas before = canvas;
    canvas.setBrushStyle(raster::BrushStyle::Solid);
    canvas.setBrushColor(raster::clTeal);
    const Frame frame = rayon(canvas, experiment, c.x, c.y);
    EXPECT_EQ(raster::test::pixelDiff(canvas, expectedFrame(experiment, c.x, c.y)), "");
    EXPECT_FALSE(frame.changes.whole);
    EXPECT_EQ(uncovered(before, canvas, frame.changes.rects), "");
}

TEST_P(RayonTest, ShowsTheNoticeWhenNoLightEntersTheOtherMedium) {
    const RayCase& c = GetParam();
    raster::Canvas canvas(kWidth, kHeight);
    retrace(canvas, experiment);
    const Frame frame = rayon(canvas, experiment, c.x, c.y);
    EXPECT_EQ(frame.notice, c.notice);
}

TEST_P(RayonTest, ReadsOutTheAnglesOfTheIncidentAndTheEmergentRay) {
    const RayCase& c = GetParam();
    raster::Canvas canvas(kWidth, kHeight);
    retrace(canvas, experiment);
    const Frame frame = rayon(canvas, experiment, c.x, c.y);
    EXPECT_EQ(frame.readouts.incidence, c.incidence);
    EXPECT_EQ(frame.readouts.refraction, c.refraction);
}

// The refraction readout
// measures the end point, which is rounded to whole pixels first. Far out the
// offsets are diagonal to within a millionth of a degree: 45.0 from the
// normal; entering the denser medium, asin(sin 45 / 1.5) = 28.13 puts the end
// at (141.4, 264.6) from the point of incidence, rounded (141, 265): 28.0.
INSTANTIATE_TEST_SUITE_P(
    Drawing, RayonTest,
    testing::Values(RayCase{"FromAboveLeft", 100, 50, raster::Point{353, 471}, false,
                            "Incidence: 39.8 °", "Réfraction: 25.3 °"},
                    RayCase{"TotallyReflected", 400, 300, raster::Point{50, 300}, true,
                            "Incidence: 60.3 °", "Réfraction: 60.3 °"},
                    // The end lies left of the picture; (-288, -84) from the point of
                    // incidence, 300 long: arcsin(288 / 300) = 73.7 degrees.
                    RayCase{"EndClippedAtTheLeftEdge", 350, 350, raster::Point{-63, 116}, false,
                            "Incidence: 39.8 °", "Réfraction: 73.7 °"},
                    // atan(225 / 200) = 48.4; asin(sin 48.4 / 1.5) = 29.9 puts the
                    // end at (149.48, 260.11), rounded (149, 260): 29.8.
                    RayCase{"FromTheTopLeftCorner", 0, 0, std::nullopt, false, "Incidence: 48.4 °",
                            "Réfraction: 29.8 °"},
                    // Grazing: the ray lies along the boundary, back to the source.
                    RayCase{"OnTheBoundary", 100, 200, raster::Point{100, 200}, true,
                            "Incidence: 90.0 °", "Réfraction: 90.0 °"},
                    RayCase{"AtThePointOfIncidence", 225, 200, std::nullopt, false, "Incidence",
                            "Réfraction"},
                    RayCase{"FarOutside", -1000000000, 1000000000, std::nullopt, true,
                            "Incidence: 45.0 °", "Réfraction: 45.0 °"},
                    // Grazing from far right: 90.0, then the critical angle
                    // asin(1 / 1.5) = 41.8.
                    RayCase{"FarRight", 2000000000, 150, std::nullopt, false, "Incidence: 90.0 °",
                            "Réfraction: 41.8 °"},
                    RayCase{"Int32MinMin", kMin, kMin, std::nullopt, false, "Incidence: 45.0 °",
                            "Réfraction: 28.0 °"},
                    RayCase{"Int32MaxMax", kMax, kMax, std::nullopt, true, "Incidence: 45.0 °",
                            "Réfraction: 45.0 °"},
                    RayCase{"Int32MinMax", kMin, kMax, std::nullopt, true, "Incidence: 45.0 °",
                            "Réfraction: 45.0 °"},
                    RayCase{"Int32MaxMin", kMax, kMin, std::nullopt, false, "Incidence: 45.0 °",
                            "Réfraction: 28.0 °"}),
    [](const testing::TestParamInfo<RayCase>& param) { return param.param.name; });

TEST(Rayon, TheNoticeComesAndGoesWithTheSource) {
    optics::Experiment e = experimentWith(1.0f, 1.5f);
    raster::Canvas canvas(kWidth, kHeight);
    retrace(canvas, e);
    EXPECT_FALSE(rayon(canvas, e, 100, 50).notice);
    retrace(canvas, e);
    EXPECT_TRUE(rayon(canvas, e, 400, 300).notice);
    retrace(canvas, e);
    EXPECT_FALSE(rayon(canvas, e, 100, 50).notice);
    // Nothing of the reflected ray stays behind.
    EXPECT_EQ(raster::test::pixelDiff(canvas, expectedFrame(e, 100, 50)), "");
}

TEST(Rayon, LeavesOutTheEndPointOfTheRay) {
    optics::Experiment e = experimentWith(1.0f, 1.5f);
    raster::Canvas canvas(kWidth, kHeight);
    retrace(canvas, e);
    rayon(canvas, e, 400, 300);
    EXPECT_EQ(canvas.pixel(225, 200), raster::clRed);  // the second segment starts there
    EXPECT_EQ(canvas.pixel(51, 299), raster::clRed);   // 200 + 174 * 100 / 175 = 299.4
    EXPECT_EQ(canvas.pixel(50, 300), raster::clNavy);  // the end: the ground shows, 350 % 8 != 7
}

// ------------------------------------------------------------- the scene

// One frame of a window: the scene for these values, with the ray from the
// source when there is one.
struct Step {
    float n1 = 1.0f, n2 = 1.5f;
    std::int32_t xi = 225, yi = 200;
    std::optional<raster::Point> source;
};

struct SequenceCase {
    std::string name;
    std::vector<Step> steps;
};
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

Step at(std::int32_t x, std::int32_t y) { return {.source = raster::Point{x, y}}; }
Step inverted(std::int32_t x, std::int32_t y) {
    return {.n1 = 1.5f, .n2 = 1.0f, .source = raster::Point{x, y}};
}

class SceneSequenceTest : public testing::TestWithParam<SequenceCase> {};

// Frame after frame, the scene draws what the free functions draw on a
// canvas of its own, pen and brush included, shows what they show, and
// reports every pixel it changed; it repaints everything exactly when the
// scene's values change.
TEST_P(SceneSequenceTest, DrawsWhatRetraceAndRayonDrawAndReportsWhatChanged) {
    Scene scene(kWidth, kHeight);
    const Step* previous = nullptr;
    for (std::size_t k = 0; k < GetParam().steps.size(); ++k) {
        const Step& step = GetParam().steps[k];
        SCOPED_TRACE("step " + std::to_string(k));
        const raster::Canvas before = scene.canvas();
        const optics::Experiment e = experimentWith(step.n1, step.n2, step.xi, step.yi);
        const Frame shown = scene.frame(e, step.source);

        raster::Canvas reference(kWidth, kHeight);
        retrace(reference, e);
        Frame expected;
        expected.readouts = {"Incidence", "Réfraction"};
        if (step.source) {
            expected = rayon(reference, e, step.source->x, step.source->y);
        }
        const raster::Canvas& canvas = scene.canvas();
        EXPECT_EQ(raster::test::pixelDiff(canvas, reference), "");
        EXPECT_EQ(canvas.penColor(), reference.penColor());
        EXPECT_EQ(canvas.brushStyle(), reference.brushStyle());
        EXPECT_EQ(canvas.brushColor(), reference.brushColor());
        EXPECT_EQ(shown.notice, expected.notice);
        EXPECT_EQ(shown.readouts.incidence, expected.readouts.incidence);
        EXPECT_EQ(shown.readouts.refraction, expected.readouts.refraction);

        const bool sameScene = previous != nullptr && previous->n1 == step.n1 &&
                               previous->n2 == step.n2 && previous->xi == step.xi &&
                               previous->yi == step.yi;
        EXPECT_EQ(shown.changes.whole, !sameScene);
        if (!shown.changes.whole) {
            EXPECT_EQ(uncovered(before, canvas, shown.changes.rects), "");
        }
        previous = &step;
    }
}

constexpr std::int32_t kFar = 1000000000;

INSTANTIATE_TEST_SUITE_P(
    Drawing, SceneSequenceTest,
    testing::Values(
        SequenceCase{"AlongADrag",
                     {at(100, 50), at(101, 50), at(102, 51), at(150, 90), at(300, 120),
                      at(400, 300), at(401, 300), at(100, 50)}},
        // From the denser medium: refracted near the normal, reflected far from it.
        SequenceCase{"ReflectionAndRefraction",
                     {inverted(200, 150), inverted(30, 180), inverted(210, 120), inverted(440, 190),
                      inverted(220, 10), inverted(5, 199)}},
        SequenceCase{"FarSources",
                     {at(-kFar, kFar), at(kFar, -kFar), at(kMin, kMax), at(kMax, kMin),
                      at(kMin, kMin), at(kMax, kMax), at(100, 50), inverted(-kFar, 150),
                      inverted(kMax, 199), inverted(kMin, 0)}},
        SequenceCase{"AxesAndThePointOfIncidence",
                     {at(225, 200), at(225, 50), at(100, 200), at(225, 350), at(400, 200),
                      inverted(225, 200), inverted(10, 200), inverted(225, 0)}},
        // Markers cut by each edge and corner of the picture.
        SequenceCase{"SourcesAtTheEdges",
                     {at(2, 3), at(447, 398), at(-3, 200), at(450, 10), at(0, 0), at(449, 399),
                      at(-5, -5), at(454, 404), at(-6, 100), at(225, 404)}},
        SequenceCase{"IndexChangesInBetween",
                     {at(100, 50),
                      {.n1 = 1.5f, .n2 = 1.0f, .source = raster::Point{100, 50}},
                      {.n1 = 1.5f, .n2 = 1.5f, .source = raster::Point{100, 50}},
                      {.n1 = 1.5f, .n2 = 1.5f, .source = raster::Point{120, 60}},
                      at(120, 60),
                      at(130, 70),
                      {.n1 = 2.5f, .n2 = 1.0f, .source = raster::Point{0, 0}}}},
        SequenceCase{"PointOfIncidenceMoves",
                     {at(100, 50),
                      {.xi = 100, .yi = 300, .source = raster::Point{100, 50}},
                      {.xi = 100, .yi = 300, .source = raster::Point{50, 50}},
                      at(50, 50)}},
        // The empty scene between rays and after them.
        SequenceCase{"EmptySceneBetweenRays",
                     {{},
                      at(100, 50),
                      {},
                      {},
                      at(100, 50),
                      at(400, 300),
                      at(-kFar, kFar),
                      at(225, 200),
                      at(0, 0),
                      at(300, 300),
                      {}}}),
    [](const testing::TestParamInfo<SequenceCase>& param) { return param.param.name; });

// A scene of another size than the window's draws its frames on a canvas of
// that size, the first one whole.
TEST(Scene, DrawsOnACanvasOfItsOwnSize) {
    const optics::Experiment e = experimentWith(1.0f, 2.0f, 30, 20);
    Scene scene(60, 40);
    EXPECT_EQ(scene.canvas().width(), 60);
    EXPECT_EQ(scene.canvas().height(), 40);
    EXPECT_TRUE(scene.frame(e, raster::Point{10, 5}).changes.whole);
    EXPECT_FALSE(scene.frame(e, raster::Point{50, 35}).changes.whole);
    raster::Canvas expected(60, 40);
    retrace(expected, e);
    rayon(expected, e, 50, 35);
    EXPECT_EQ(raster::test::pixelDiff(scene.canvas(), expected), "");
}

}  // namespace
}  // namespace scene
