#include "drawing/scene.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "support.h"

namespace drawing {

void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The picture of the window and its point of incidence.
constexpr int kWidth = 450;
constexpr int kHeight = 400;

optics::Experiment experimentWith(float n1, float n2, std::int32_t xi = 225, std::int32_t yi = 200) {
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

// The empty scene pixel by pixel, from the steps of the drawing: the outlines
// of the ground and of both media (so the rows yi - 1 and yi), the boundary
// and the normal in purple; hatch lines inside each medium's outline; navy
// elsewhere. A navy hatch line on the navy ground is invisible, and with equal
// indices the navy hatch covers the teal one.
Color expectedScenePixel(const SceneCase& c, int x, int y) {
    const bool purple = x == 0 || x == c.width - 1 || x == c.xi || y == 0 || y == c.height - 1 || y == c.yi - 1 ||
                        y == c.yi;
    if (purple) return clPurple;
    const bool above = y < c.yi - 1;
    const bool below = y > c.yi;
    if (onHatch(x, y) && ((above && c.tealAbove) || (below && c.tealBelow))) return clTeal;
    return clNavy;
}

class RetraceTest : public testing::TestWithParam<SceneCase> {};

TEST_P(RetraceTest, PaintsGroundHatchAndAxes) {
    const SceneCase& c = GetParam();
    Canvas canvas(c.width, c.height);
    retrace(canvas, experimentWith(c.n1, c.n2, c.xi, c.yi));
    Canvas expected(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) test::put(expected, x, y, expectedScenePixel(c, x, y));
    }
    EXPECT_EQ(test::pixelDiff(canvas, expected), "");
}

TEST_P(RetraceTest, LeavesThePenPurpleAndTheBrushANavyHatch) {
    const SceneCase& c = GetParam();
    Canvas canvas(c.width, c.height);
    retrace(canvas, experimentWith(c.n1, c.n2, c.xi, c.yi));
    EXPECT_EQ(canvas.penColor(), clPurple);
    EXPECT_EQ(canvas.brushColor(), clNavy);
    EXPECT_EQ(canvas.brushStyle(), BrushStyle::BDiagonal);
}

TEST_P(RetraceTest, RepaintsEverythingWhateverWasThereBefore) {
    const SceneCase& c = GetParam();
    Canvas fresh(c.width, c.height);
    retrace(fresh, experimentWith(c.n1, c.n2, c.xi, c.yi));
    Canvas used(c.width, c.height);
    used.setPenColor(clRed);
    used.setBrushColor(clTeal);
    used.ellipse(-20, -30, c.width / 2, c.height);
    optics::Experiment other = experimentWith(c.n2, c.n1, c.xi, c.yi);
    retrace(used, other);
    rayon(used, other, 10, 20, c.xi, c.yi);
    retrace(used, experimentWith(c.n1, c.n2, c.xi, c.yi));
    EXPECT_EQ(used, fresh);
}

INSTANTIATE_TEST_SUITE_P(Drawing, RetraceTest, testing::Values(
    SceneCase{"StartUpDenserBelow", 1.0f, 1.5f, false, true},
    SceneCase{"DenserAbove", 2.5f, 1.0f, true, false},
    SceneCase{"EqualIndicesShowNoTeal", 1.5f, 1.5f, false, false},
    SceneCase{"SmallPicture", 1.0f, 2.0f, false, true, 40, 30, 20, 15}),
    [](const testing::TestParamInfo<SceneCase>& param) { return param.param.name; });

TEST(Retrace, StartUpSceneSpotChecks) {
    Canvas canvas(kWidth, kHeight);
    retrace(canvas, experimentWith(1.0f, 1.5f));
    EXPECT_EQ(canvas.pixel(227, 300), clTeal);    // 527 % 8 == 7
    EXPECT_EQ(canvas.pixel(226, 300), clNavy);    // between two hatch lines
    EXPECT_EQ(canvas.pixel(225, 300), clPurple);  // the normal
    EXPECT_EQ(canvas.pixel(7, 200), clPurple);    // the boundary
    EXPECT_EQ(canvas.pixel(7, 199), clPurple);    // the bottom of the upper medium's outline
    EXPECT_EQ(canvas.pixel(6, 201), clTeal);      // first row inside the lower medium, 207 % 8 == 7
    EXPECT_EQ(canvas.pixel(100, 99), clNavy);     // 199 % 8 == 7: a navy hatch line on navy
    EXPECT_EQ(canvas.pixel(449, 399), clPurple);  // the ground's outline
}

// ---------------------------------------------------------------- rayon

// The marker grid of the pixel rules for the 10 x 10 box: '#' outline,
// 'o' inside.
constexpr std::array<std::string_view, 10> kMarker{
    "...####...", "..#oooo#..", ".#oooooo#.", "#oooooooo#", "#oooooooo#",
    "#oooooooo#", "#oooooooo#", ".#oooooo#.", "..#oooo#..", "...####...",
};

struct RayCase {
    std::string name;
    std::int32_t x, y;
    // Worked out by hand where given; otherwise the frame is checked against
    // the optics model's own end point and texts only.
    std::optional<Point> end;
    std::string incidence, refraction;
};
void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }

class RayonTest : public testing::TestWithParam<RayCase> {
protected:
    static constexpr std::int32_t kXi = 225;
    static constexpr std::int32_t kYi = 200;
    optics::Experiment experiment = experimentWith(1.0f, 1.5f);
};

// The frame as the rules paint it: the scene, the two segments of the ray
// from the reference rasteriser, then the marker from its grid, its inside
// filled with the navy hatch only.
Canvas expectedFrame(const optics::Experiment& e, std::int32_t x, std::int32_t y) {
    Canvas frame(kWidth, kHeight);
    retrace(frame, e);
    const Point source{x, y};
    const Point incidence{e.xi, e.yi};
    const Point end{e.emergex(x, y), e.emergey(x, y)};
    test::windowedSegment(frame, source, incidence, clRed);
    test::windowedSegment(frame, incidence, end, clRed);
    for (std::int64_t row = 0; row < 10; ++row) {
        for (std::int64_t col = 0; col < 10; ++col) {
            const std::int64_t px = std::int64_t{x} - 5 + col;
            const std::int64_t py = std::int64_t{y} - 5 + row;
            const char cell = kMarker[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (cell == '#') test::put(frame, px, py, clRed);
            if (cell == 'o' && onHatch(px, py)) test::put(frame, px, py, clNavy);
        }
    }
    return frame;
}

TEST_P(RayonTest, DrawsTheRayAndTheMarkerOverTheScene) {
    const RayCase& c = GetParam();
    Canvas canvas(kWidth, kHeight);
    retrace(canvas, experiment);
    rayon(canvas, experiment, c.x, c.y, kXi, kYi);
    EXPECT_EQ(test::pixelDiff(canvas, expectedFrame(experiment, c.x, c.y)), "");
    EXPECT_EQ(canvas.penColor(), clRed);
    EXPECT_EQ(canvas.brushColor(), clNavy);
    EXPECT_EQ(canvas.brushStyle(), BrushStyle::BDiagonal);
    if (c.end) {
        EXPECT_EQ((Point{experiment.emergex(c.x, c.y), experiment.emergey(c.x, c.y)}), *c.end);
    }
}

TEST_P(RayonTest, ShowsTheNoticeOnlyWhenTheEndStaysAtTheSourcesHeight) {
    const RayCase& c = GetParam();
    Canvas canvas(kWidth, kHeight);
    retrace(canvas, experiment);
    const RayFrame frame = rayon(canvas, experiment, c.x, c.y, kXi, kYi);
    EXPECT_EQ(frame.reflexVisible, experiment.emergey(c.x, c.y) == c.y);
}

TEST_P(RayonTest, RemembersTheSourceAndLeavesTheRestOfTheExperiment) {
    const RayCase& c = GetParam();
    Canvas canvas(kWidth, kHeight);
    retrace(canvas, experiment);
    rayon(canvas, experiment, c.x, c.y, kXi, kYi);
    EXPECT_EQ(experiment.xsrc, c.x);
    EXPECT_EQ(experiment.ysrc, c.y);
    EXPECT_EQ(experiment.n1, 1.0f);
    EXPECT_EQ(experiment.n2, 1.5f);
    EXPECT_EQ(experiment.xi, kXi);
    EXPECT_EQ(experiment.yi, kYi);
}

TEST_P(RayonTest, ReadsOutTheAnglesOfTheIncidentAndTheEmergentRay) {
    const RayCase& c = GetParam();
    Canvas canvas(kWidth, kHeight);
    retrace(canvas, experiment);
    const RayFrame frame = rayon(canvas, experiment, c.x, c.y, kXi, kYi);
    const std::int64_t ex = experiment.emergex(c.x, c.y);
    const std::int64_t ey = experiment.emergey(c.x, c.y);
    const optics::Readouts expected =
        optics::readouts(std::int64_t{c.x} - kXi, std::int64_t{c.y} - kYi, ex - kXi, ey - kYi);
    EXPECT_EQ(frame.readouts.incidence, expected.incidence);
    EXPECT_EQ(frame.readouts.refraction, expected.refraction);
    if (!c.incidence.empty()) {
        EXPECT_EQ(frame.readouts.incidence, c.incidence);
    }
    if (!c.refraction.empty()) {
        EXPECT_EQ(frame.readouts.refraction, c.refraction);
    }
}

// Texts in Windows-1252: 0xE9 is 'é', 0xB0 '°'.
INSTANTIATE_TEST_SUITE_P(Drawing, RayonTest, testing::Values(
    RayCase{"FromAboveLeft", 100, 50, Point{353, 471}, "Incidence: 39.8 \xB0", "R\xE9" "fraction: 25.3 \xB0"},
    RayCase{"TotallyReflected", 400, 300, Point{50, 300}, "Incidence: 60.3 \xB0", "R\xE9" "fraction: 60.3 \xB0"},
    // The end lies left of the picture; (-288, -84) from the point of
    // incidence, 300 long: arcsin(288 / 300) = 73.7 degrees.
    RayCase{"EndClippedAtTheLeftEdge", 350, 350, Point{-63, 116}, "Incidence: 39.8 \xB0", "R\xE9" "fraction: 73.7 \xB0"},
    RayCase{"FromTheTopLeftCorner", 0, 0, std::nullopt, "", ""},
    RayCase{"AtThePointOfIncidence", 225, 200, std::nullopt, "Incidence", "R\xE9" "fraction"},
    RayCase{"FarOutside", -1000000000, 1000000000, std::nullopt, "", ""},
    RayCase{"FarRight", 2000000000, 150, std::nullopt, "", ""},
    RayCase{"Int32MinMin", kMin, kMin, std::nullopt, "", ""},
    RayCase{"Int32MaxMax", kMax, kMax, std::nullopt, "", ""},
    RayCase{"Int32MinMax", kMin, kMax, std::nullopt, "", ""},
    RayCase{"Int32MaxMin", kMax, kMin, std::nullopt, "", ""}),
    [](const testing::TestParamInfo<RayCase>& param) { return param.param.name; });

TEST(Rayon, TheNoticeComesAndGoesWithTheSource) {
    optics::Experiment e = experimentWith(1.0f, 1.5f);
    Canvas canvas(kWidth, kHeight);
    retrace(canvas, e);
    EXPECT_FALSE(rayon(canvas, e, 100, 50, 225, 200).reflexVisible);
    retrace(canvas, e);
    EXPECT_TRUE(rayon(canvas, e, 400, 300, 225, 200).reflexVisible);
    retrace(canvas, e);
    EXPECT_FALSE(rayon(canvas, e, 100, 50, 225, 200).reflexVisible);
    // Nothing of the reflected ray stays behind.
    EXPECT_EQ(test::pixelDiff(canvas, expectedFrame(e, 100, 50)), "");
}

TEST(Rayon, LeavesOutTheEndPointOfTheRay) {
    optics::Experiment e = experimentWith(1.0f, 1.5f);
    Canvas canvas(kWidth, kHeight);
    retrace(canvas, e);
    rayon(canvas, e, 400, 300, 225, 200);
    EXPECT_EQ(canvas.pixel(225, 200), clRed);     // the second segment starts there
    EXPECT_EQ(canvas.pixel(51, 299), clRed);      // 200 + 174 * 100 / 175 = 299.4
    EXPECT_EQ(canvas.pixel(50, 300), clNavy);     // the end: the ground shows, 350 % 8 != 7
}

}  // namespace
}  // namespace drawing
