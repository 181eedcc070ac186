// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "raster/ellipse.h"
#include "support.h"

namespace raster {
namespace {

using test::kShapes;
using test::picture;

// The extremes matter because a box or line from kMin to kMax is 2^32 - 1 pixels across, a
// difference that no longer fits in 32 bits, so the cases that use them fail if a size or distance
// is computed in the coordinate type.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Size of a picture as picture() writes it.
std::pair<int, int> sizeOf(const std::string& grid) {
    // The grid must open with a newline, end every row with one and have rows of equal length. For
    // "\n...\n...\n" the first newline after position 0 is at index 4, which gives width 3, and
    // the three newlines give height 2.
    const auto width = static_cast<int>(grid.find('\n', 1) - 1);
    const auto height = static_cast<int>(std::count(grid.begin(), grid.end(), '\n') - 1);
    return {width, height};
}

// A white canvas of the grid's size with the black pen and a brush of teal.
Canvas canvasFor(const std::string& grid, BrushStyle style = BrushStyle::Solid) {
    // The size comes from the expected picture, so a blank row or column added to a picture
    // enlarges the canvas and extends the check for stray pixels.
    const auto [width, height] = sizeOf(grid);
    Canvas canvas(width, height);
    canvas.setPenColor(clBlack);
    canvas.setBrushColor(clTeal);
    canvas.setBrushStyle(style);
    return canvas;
}

// Names the instances of a parameterised test after their case.
struct ByName {
    // A template, so that one functor serves every case struct here that has a name member.
    // GoogleTest builds the test's name from the result, so within a suite the names must be
    // unique, not empty and free of spaces and punctuation.
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& param) const {
        return param.param.name;
    }
};

TEST(CanvasStart, IsWhiteWithABlackPenAndASolidWhiteBrush) {
    const Canvas canvas(7, 3);
    EXPECT_EQ(picture(canvas, kShapes), "\n.......\n.......\n.......\n");
    EXPECT_EQ(canvas.penColor(), clBlack);
    EXPECT_EQ(canvas.brushStyle(), BrushStyle::Solid);
    EXPECT_EQ(canvas.brushColor(), clWhite);
}

// The desktop's words are 0xFFRRGGBB; the web build's are the bytes R, G, B,
// A of the browser's ImageData, on its little-endian machine 0xFFBBGGRR.
TEST(CanvasStart, StoresRowsOfPixelsWithoutPaddingInTheBuildsByteOrder) {
    // The width is odd so that rows padded to an even number of words would move the pixel away
    // from index 2 * 7 + 5 = 19.
    Canvas canvas(7, 3);
    const Color color = rgb(0x12, 0x34, 0x56);
    canvas.setPenColor(color);
    canvas.rectangle(5, 2, 6, 3);  // one pen pixel at (5, 2)
    EXPECT_EQ(canvas.bits()[2 * 7 + 5], kRgbaBytes ? 0xFF563412u : 0xFF123456u);
    if (kRgbaBytes) {
        std::array<unsigned char, 4> bytes{};
        // The word comparison above depends on the machine's byte order. Copying the four bytes
        // out checks the order in which they lie in memory.
        std::memcpy(bytes.data(), canvas.bits() + 2 * 7 + 5, bytes.size());
        EXPECT_EQ(bytes, (std::array<unsigned char, 4>{0x12, 0x34, 0x56, 0xFF}));
    }
    EXPECT_EQ((std::array{red(color), green(color), blue(color)}),
              (std::array<std::uint8_t, 3>{0x12, 0x34, 0x56}));
    EXPECT_EQ(canvas.pixel(5, 2), color);
    // 7 * 3 = 21 words make up the whole canvas, so 20 white ones mean that the rectangle touched
    // its one pixel and nothing else.
    EXPECT_EQ(std::count(canvas.bits(), canvas.bits() + 21, clWhite), 20);
}

// Only the negative side is raised to zero: the result must equal Canvas(0, 3), which keeps its
// height of 3. Each kind of drawing call is made once, because each has to cope with a canvas
// without columns.
TEST(CanvasStart, ANegativeSizeGivesAnEmptyCanvasThatIgnoresDrawing) {
    Canvas canvas(-4, 3);
    canvas.rectangle(0, 0, 10, 10);
    const std::array line{Point{0, 0}, Point{5, 5}};
    canvas.polyline(line);
    canvas.ellipse(0, 0, 10, 10);
    canvas.draw(0, 0, Canvas(3, 3));
    EXPECT_EQ(canvas.width(), 0);
    EXPECT_EQ(canvas, Canvas(0, 3));
}

// The copy is taken before the drawing. The 1 x 1 rectangle then blackens a single pixel of the
// original, which must be enough to make the two unequal and must not show through in the copy.
TEST(CanvasValue, CopiesOwnTheirPixelsAndCompareAsAWhole) {
    Canvas canvas(4, 4);
    const Canvas copy = canvas;
    canvas.rectangle(0, 0, 1, 1);
    EXPECT_NE(canvas, copy);
    EXPECT_EQ(copy, Canvas(4, 4));
}

// ---------------------------------------------------------------- Rectangle

struct ShapeCase {
    // The two corners may be given in any order, and the larger x and y are excluded. The expected
    // picture also fixes the canvas size. The rectangle and the marker tests share this struct.
    std::string name;
    std::int32_t x1, y1, x2, y2;
    std::string expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages. It has to stay in the namespace of the struct to be found.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class RectangleTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(RectangleTest, PaintsTheBorderWithThePenAndTheInsideWithTheBrush) {
    const ShapeCase& c = GetParam();
    Canvas canvas = canvasFor(c.expected);
    canvas.rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(picture(canvas, kShapes), c.expected);
}

// The 10 x 10 rectangle of docs/architecture.md (section 8), with its excluded right column and
// bottom row left white.
const std::string kBox10 = R"(
##########.
#oooooooo#.
#oooooooo#.
#oooooooo#.
#oooooooo#.
#oooooooo#.
#oooooooo#.
#oooooooo#.
#oooooooo#.
##########.
...........
)";

// Reversed corners must give the very same picture as the plain box, so the excluded edges are on
// the right and below after the corners are sorted, not at whichever corner comes second.
// FarRightEdge covers rows 1 to 3 from column 1 on. Its right border is far outside, so the middle
// row shows one pen pixel and then brush up to the canvas edge.
INSTANTIATE_TEST_SUITE_P(
    Canvas, RectangleTest,
    testing::Values(ShapeCase{"Box10x10", 0, 0, 10, 10, kBox10},
                    ShapeCase{"ReversedCorners", 10, 10, 0, 0, kBox10},
                    ShapeCase{"MixedCorners", 10, 0, 0, 10, kBox10},
                    ShapeCase{"OneWideIsAColumnOfPen", 1, 1, 2, 4, "\n...\n.#.\n.#.\n.#.\n...\n"},
                    ShapeCase{"OneTallIsARowOfPen", 1, 1, 4, 2, "\n.....\n.###.\n.....\n"},
                    ShapeCase{"TwoByTwoIsFourPenPixels", 1, 1, 3, 3, "\n....\n.##.\n.##.\n....\n"},
                    ShapeCase{"ThreeByThreeIsARingAroundOneBrushPixel", 1, 1, 4, 4,
                              "\n.....\n.###.\n.#o#.\n.###.\n.....\n"},
                    ShapeCase{"NoWidthDrawsNothing", 2, 1, 2, 4, "\n....\n....\n....\n....\n"},
                    ShapeCase{"NoHeightDrawsNothing", 0, 2, 4, 2, "\n....\n....\n....\n....\n"},
                    // Box [-3, 3] x [-2, 2]: its right column and bottom row show.
                    ShapeCase{"ClippedAtTheTopLeft", -3, -2, 4, 3,
                              "\nooo#.\nooo#.\n####.\n.....\n"},
                    ShapeCase{"FarCornersLeaveOnlyTheInsideInView", kMin, kMin, kMax, kMax,
                              "\noooo\noooo\noooo\n"},
                    ShapeCase{"FarRightEdge", 1, 1, kMax, 4, "\n....\n.###\n.#oo\n.###\n....\n"},
                    ShapeCase{"EntirelyOutside", kMax - 10, kMin, kMax, kMin + 10, "\n...\n...\n"}),
    ByName{});

// ---------------------------------------------------------------- Hatch

TEST(Hatch, PaintsTheBackwardDiagonalsOfTheBitmap) {
    // The hatch of docs/architecture.md (section 8): (x + y) % 8 == 7.
    const std::string expected = R"(
.......o.......o
......o.......o.
.....o.......o..
....o.......o...
...o.......o....
..o.......o.....
.o.......o......
o.......o.......
)";
    Canvas canvas = canvasFor(expected, BrushStyle::BDiagonal);
    canvas.rectangle(-1, -1, 17, 9);  // the inside covers the whole canvas
    EXPECT_EQ(picture(canvas, kShapes), expected);
}

TEST(Hatch, IsAnchoredToTheBitmapAndKeepsWhatLiesBetweenItsLines) {
    // Eight shifts take the rectangle through one full period of the hatch. Lines anchored to the
    // rectangle would move along with it and miss the fixed (x + y) % 8 == 7 positions in all
    // shifts but those that happen to agree.
    for (std::int32_t shift = 0; shift < 8; ++shift) {
        Canvas canvas(24, 16);
        canvas.setPenColor(clBlack);
        canvas.setBrushColor(clRed);
        // The ground has to be painted while the brush is still solid, and its border falls just
        // outside the 24 x 16 canvas. Red that survives inside the second rectangle then shows
        // that the hatch leaves the pixels between its lines alone.
        canvas.rectangle(-1, -1, 25, 17);  // a red ground
        canvas.setBrushStyle(BrushStyle::BDiagonal);
        canvas.setBrushColor(clTeal);
        canvas.rectangle(2 + shift, 1, 15 + shift, 2 * shift + 3);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 24; ++x) {
                // The limits are inclusive, one less than the excluded corner: 15 + shift becomes
                // 14 + shift and 2 * shift + 3 becomes 2 * shift + 2. At shift 0 the rectangle has
                // only its two border rows and no inside. At shift 7 its bottom border would be
                // row 16, just below the canvas.
                const bool border =
                    ((x == 2 + shift || x == 14 + shift) && y >= 1 && y <= 2 * shift + 2) ||
                    ((y == 1 || y == 2 * shift + 2) && x >= 2 + shift && x <= 14 + shift);
                const bool inside = x > 2 + shift && x < 14 + shift && y > 1 && y < 2 * shift + 2;
                const Color expected = border                       ? clBlack
                                       : inside && (x + y) % 8 == 7 ? clTeal
                                                                    : clRed;
                ASSERT_EQ(canvas.pixel(x, y), expected)
                    << "shift " << shift << " at (" << x << ", " << y << ")";
            }
        }
    }
}

// ---------------------------------------------------------------- Polyline

TEST(Polyline, PaintsEachSegmentWithoutItsLastPoint) {
    // (0,0) (1,0) (2,1) (3,1) (4,2) (5,2) (6,1) (7,1) (8,0): the example of
    // docs/architecture.md (section 8); (5, 2) is painted once, by the second segment, and (9, 0)
    // not at all.
    const std::string expected = R"(
##......#.
..##..##..
....##....
)";
    // On the first segment y is 0.4, 0.8, 1.2 and 1.6 at x = 1 to 4, which rounds to 0, 1, 1 and
    // 2. On the second it is 1.5, 1 and 0.5 at x = 6 to 8, and the halves go down, giving 1, 1 and
    // 0.
    Canvas canvas = canvasFor(expected);
    const std::array points{Point{0, 0}, Point{5, 2}, Point{9, 0}};
    canvas.polyline(points);
    EXPECT_EQ(picture(canvas, kShapes), expected);
}

// A segment leaves out its last point, so one whose ends coincide has nothing left to paint. An
// empty list and a single point contain no segment at all.
TEST(Polyline, FewerThanTwoPointsOrAZeroLengthSegmentPaintNothing) {
    Canvas canvas(5, 5);
    canvas.polyline({});
    const std::array one{Point{2, 2}};
    canvas.polyline(one);
    const std::array same{Point{2, 2}, Point{2, 2}};
    canvas.polyline(same);
    EXPECT_EQ(canvas, Canvas(5, 5));
}

struct LineCase {
    std::string name;
    std::int32_t dx, dy;  // from (4, 4)
    std::string expected;
};
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class OctantTest : public testing::TestWithParam<LineCase> {};

// The slopes are 1:2 and 2:1, so every other step falls on an exact half,
// which goes to the smaller coordinate.
TEST_P(OctantTest, StepsTheMajorAxisAndRoundsHalvesToTheSmallerCoordinate) {
    // RightShallowDown runs from (4, 4) to (8, 6): y is 4.5 at x = 5 and becomes 4, is 5 at x = 6,
    // and is 5.5 at x = 7 and becomes 5. LeftShallowUp has y = 3.5 at x = 3, which becomes 3, so
    // the half goes to the smaller coordinate whichever way the line travels.
    const LineCase& c = GetParam();
    Canvas canvas = canvasFor(c.expected);
    const std::array points{Point{4, 4}, Point{4 + c.dx, 4 + c.dy}};
    canvas.polyline(points);
    EXPECT_EQ(picture(canvas, kShapes), c.expected);
}

// Each direction leaves out a different end, so the missing end is added to each before they are
// compared. The rest agrees only because halves are settled by coordinate. Rounding them towards
// or away from the start would separate the two directions at every half step.
TEST_P(OctantTest, BackwardsPaintsTheSamePixelsApartFromTheLeftOutEnd) {
    const LineCase& c = GetParam();
    const Point a{4, 4};
    const Point b{4 + c.dx, 4 + c.dy};
    Canvas forward = canvasFor(c.expected);
    const std::array ab{a, b};
    forward.polyline(ab);
    forward.rectangle(b.x, b.y, b.x + 1, b.y + 1);  // one pen pixel
    Canvas backward = canvasFor(c.expected);
    const std::array ba{b, a};
    backward.polyline(ba);
    backward.rectangle(a.x, a.y, a.x + 1, a.y + 1);
    EXPECT_EQ(picture(forward, kShapes), picture(backward, kShapes));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Canvas, OctantTest,
    testing::Values(
        LineCase{"RightShallowDown", 4, 2, R"(
.........
.........
.........
.........
....##...
......##.
.........
.........
.........
)"},
        LineCase{"DownSteepRight", 2, 4, R"(
.........
.........
.........
.........
....#....
....#....
.....#...
.....#...
.........
)"},
        LineCase{"DownSteepLeft", -2, 4, R"(
.........
.........
.........
.........
....#....
...#.....
...#.....
..#......
.........
)"},
        LineCase{"LeftShallowDown", -4, 2, R"(
.........
.........
.........
.........
...##....
.##......
.........
.........
.........
)"},
        LineCase{"LeftShallowUp", -4, -2, R"(
.........
.........
.#.......
..##.....
....#....
.........
.........
.........
.........
)"},
        LineCase{"UpSteepLeft", -2, -4, R"(
.........
..#......
...#.....
...#.....
....#....
.........
.........
.........
.........
)"},
        LineCase{"UpSteepRight", 2, -4, R"(
.........
.....#...
.....#...
....#....
....#....
.........
.........
.........
.........
)"},
        LineCase{"RightShallowUp", 4, -2, R"(
.........
.........
.......#.
.....##..
....#....
.........
.........
.........
.........
)"},
        LineCase{"Right", 4, 0, R"(
.........
.........
.........
.........
....####.
.........
.........
.........
.........
)"},
        LineCase{"Down", 0, 4, R"(
.........
.........
.........
.........
....#....
....#....
....#....
....#....
.........
)"},
        LineCase{"Left", -4, 0, R"(
.........
.........
.........
.........
.####....
.........
.........
.........
.........
)"},
        LineCase{"Up", 0, -4, R"(
.........
....#....
....#....
....#....
....#....
.........
.........
.........
.........
)"},
        LineCase{"Diagonal", 3, -3, R"(
.........
.........
......#..
.....#...
....#....
.........
.........
.........
.........
)"}),
    ByName{});
// clang-format on

// ---------------------------------------------------------------- Line clipping

// Segments whose ends lie outside a 64 x 48 canvas, compared with a reference
// that steps the whole line. Half of them pass through a point of the canvas.
TEST(LineClipping, KeepsExactlyTheVisiblePixelsOfTheWholeLine) {
    // A fixed seed makes a failure repeatable. The standard leaves the mapping of
    // uniform_int_distribution to the library, so another library may try other lines. The
    // comparison with the reference holds for whichever lines come up.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::int32_t> far(-5000, 5000);
    std::uniform_int_distribution<std::int32_t> inX(0, 63);
    std::uniform_int_distribution<std::int32_t> inY(0, 47);
    for (int i = 0; i < 1500; ++i) {
        const Point a{far(random), far(random)};
        const Point through{inX(random), inY(random)};
        // Mirroring a in the chosen pixel makes that pixel the exact midpoint of the segment. For
        // a = (-5000, 100) and through = (10, 20), b is (5020, -60). The other half of the lines
        // are arbitrary and may miss the canvas altogether.
        const Point b = i % 2 == 0 ? Point{2 * through.x - a.x, 2 * through.y - a.y}
                                   : Point{far(random), far(random)};
        Canvas actual(64, 48);
        const std::array ab{a, b};
        actual.polyline(ab);
        Canvas expected(64, 48);
        test::bruteForceSegment(expected, a, b, clBlack);
        ASSERT_EQ(test::pixelDiff(actual, expected), "")
            << "(" << a.x << ", " << a.y << ") -> (" << b.x << ", " << b.y << ")";
    }
}

// The same over the whole 32-bit range, where the reference visits only the
// major-axis positions inside the canvas.
TEST(LineClipping, IsExactForEndsAnywhereInThe32BitRange) {
    std::mt19937 random(7);
    // The margin of 128 keeps the mirrored end in range. The largest 2 * through.x is 126, and 126
    // - (kMin + 128) = 2^31 - 2, which still fits, whereas starting from kMin itself would
    // overflow.
    std::uniform_int_distribution<std::int32_t> far(kMin + 128, kMax - 128);
    std::uniform_int_distribution<std::int32_t> inX(0, 63);
    std::uniform_int_distribution<std::int32_t> inY(0, 47);
    for (int i = 0; i < 1500; ++i) {
        Point a{far(random), far(random)};
        // With a.y between 0 and 77 and the midpoint on the canvas, the ends differ by at most 154
        // rows over a width that can reach billions of columns. Such slopes are where a small
        // error in the clipped starting position would show. For odd i the start row lies between
        // 30 and 77, so it can be below the canvas.
        if (i % 3 == 1) a.y = inY(random) + (i % 2 == 0 ? 0 : 30);  // mostly horizontal
        if (i % 3 == 2) a.x = inX(random);                          // mostly vertical
        const Point through{inX(random), inY(random)};
        const Point b{2 * through.x - a.x, 2 * through.y - a.y};
        Canvas actual(64, 48);
        const std::array ab{a, b};
        actual.polyline(ab);
        Canvas expected(64, 48);
        test::windowedSegment(expected, a, b, clBlack);
        ASSERT_EQ(test::pixelDiff(actual, expected), "")
            << "(" << a.x << ", " << a.y << ") -> (" << b.x << ", " << b.y << ")";
    }
}

struct FarLineCase {
    std::string name;
    // Both ends must lie outside the canvas. The test expects one picture for both directions, and
    // a visible end would be left out in only one of them.
    Point a, b;
    std::string expected;
};
void PrintTo(const FarLineCase& c, std::ostream* out) { *out << c.name; }

class FarLineTest : public testing::TestWithParam<FarLineCase> {};

TEST_P(FarLineTest, PaintsTheVisiblePartInBothDirections) {
    const FarLineCase& c = GetParam();
    Canvas forward = canvasFor(c.expected);
    const std::array ab{c.a, c.b};
    forward.polyline(ab);
    EXPECT_EQ(picture(forward, kShapes), c.expected);
    Canvas backward = canvasFor(c.expected);
    const std::array ba{c.b, c.a};
    backward.polyline(ba);
    EXPECT_EQ(picture(backward, kShapes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, FarLineTest,
    testing::Values(
        // y = x exactly.
        FarLineCase{"CornerToCorner", {kMin, kMin}, {kMax, kMax}, "\n#....\n.#...\n..#..\n...#.\n"},
        // The exact y at x is (x + 2^31) / (2^32 - 1): just below 1/2 at x = -1,
        // just above it at x = 0, so the whole visible row is y = 1.
        FarLineCase{"RisesPastTheHalfAtTheOrigin", {kMin, 0}, {kMax, 1}, "\n.....\n#####\n.....\n"},
        FarLineCase{"FullColumn", {2, kMin}, {2, kMax}, "\n..#..\n..#..\n..#..\n"},
        FarLineCase{"MissesTheBitmap", {kMin, kMin}, {kMax, kMin + 10}, "\n.....\n.....\n"}),
    ByName{});

// The first segment covers columns 0 to 2 of row 1 and stops before (3, 1). The second starts on
// that pixel and goes down, which adds (3, 1) and (3, 2).
TEST(LineClipping, AFarStartLeavesOutTheEndInside) {
    Canvas canvas(5, 3);
    const std::array points{Point{kMin, 1}, Point{3, 1}, Point{3, kMax}};
    canvas.polyline(points);
    EXPECT_EQ(picture(canvas, kShapes), "\n.....\n####.\n...#.\n");
}

// ---------------------------------------------------------------- Ellipse

// The marker grid of docs/architecture.md (section 8): 24 outline pixels, 52 inside.
const std::string kMarker = R"(
...####....
..#oooo#...
.#oooooo#..
#oooooooo#.
#oooooooo#.
#oooooooo#.
#oooooooo#.
.#oooooo#..
..#oooo#...
...####....
...........
)";

class MarkerTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(MarkerTest, PaintsTheGridOfTheTenByTenBox) {
    const ShapeCase& c = GetParam();
    Canvas canvas = canvasFor(c.expected);
    canvas.ellipse(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(picture(canvas, kShapes), c.expected);
}

// In ClippedAtTheTopLeft the box is moved by (-5, -5), so canvas pixel (0, 0) shows cell (5, 5) of
// the marker and the picture is its lower right quarter. The reversed and mixed corners must give
// the unmoved marker, as they do for rectangles.
INSTANTIATE_TEST_SUITE_P(
    Canvas, MarkerTest,
    testing::Values(ShapeCase{"Box", 0, 0, 10, 10, kMarker},
                    ShapeCase{"ReversedCorners", 10, 10, 0, 0, kMarker},
                    ShapeCase{"MixedCorners", 0, 10, 10, 0, kMarker},
                    ShapeCase{"ClippedAtTheTopLeft", -5, -5, 5, 5,
                              "\noooo#.\noooo#.\nooo#..\noo#...\n##....\n"},
                    ShapeCase{"NoWidthDrawsNothing", 2, 0, 2, 3, "\n...\n...\n...\n"},
                    ShapeCase{"OneWideIsAColumnOfPen", 1, 0, 2, 3, "\n.#.\n.#.\n.#.\n"},
                    ShapeCase{"TwoByTwoIsFourPenPixels", 0, 0, 2, 2, "\n##\n##\n"},
                    // Far too big to walk: the visible corner lies deep inside.
                    ShapeCase{"FarCorners", kMin, kMin, kMax, kMax, "\noooo\noooo\noooo\n"},
                    // Flat and four billion pixels wide: near its middle the top and bottom
                    // rows are outline, the rows between inside.
                    ShapeCase{"FarLeftAndRight", kMin, 0, kMax, 4,
                              "\n####\noooo\noooo\n####\n....\n"},
                    ShapeCase{"EntirelyOutside", kMax - 10, kMax - 10, kMax, kMax, "\n...\n...\n"}),
    ByName{});

// The order shows at cells such as (9, 6): it belongs to the outline, and 9 + 6 = 15 also puts it
// on a hatch line. It must end up black, so the outline has to be painted last.
TEST(Ellipse, FillsWithTheHatchFirstThenDrawsTheOutlineOverIt) {
    Canvas canvas(11, 11);
    canvas.setBrushColor(clRed);
    canvas.rectangle(-1, -1, 12, 12);  // a red ground
    canvas.setPenColor(clBlack);
    canvas.setBrushStyle(BrushStyle::BDiagonal);
    canvas.setBrushColor(clTeal);
    canvas.ellipse(0, 0, 10, 10);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            // The 1 skips the leading newline, and each row takes 12 characters, 11 cells and a
            // newline. Cell (9, 6) is therefore at 1 + 6 * 12 + 9 = 82.
            const char cell = kMarker[1 + static_cast<std::size_t>(y * 12 + x)];
            const Color expected = cell == '#'                       ? clBlack
                                   : cell == 'o' && (x + y) % 8 == 7 ? clTeal
                                                                     : clRed;
            EXPECT_EQ(canvas.pixel(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

// Any box: the pixels stay inside it, are symmetric about both middle lines,
// and a box's transposition paints the transposed pixels; the outline is a
// closed ring, so no inside pixel touches the outside.
TEST(Ellipse, StaysInsideItsBoxAndIsSymmetric) {
    // Boxes start at 1 and reach 24 at most, so a white margin stays at 0 and at 25. It catches
    // paint outside the box and lets the neighbour check below read x - 1 and x + 1 without
    // leaving the canvas.
    constexpr int kSize = 26;
    for (int w = 1; w <= 24; ++w) {
        for (int h = 1; h <= 24; ++h) {
            Canvas canvas(kSize, kSize);
            canvas.setBrushColor(clTeal);
            canvas.ellipse(1, 1, 1 + w, 1 + h);
            Canvas transposed(kSize, kSize);
            transposed.setBrushColor(clTeal);
            transposed.ellipse(1, 1, 1 + h, 1 + w);
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    const Color c = canvas.pixel(x, y);
                    const bool inBox = x >= 1 && x <= w && y >= 1 && y <= h;
                    ASSERT_TRUE(inBox || c == clWhite)
                        << w << "x" << h << " at (" << x << ", " << y << ")";
                    if (!inBox) continue;
                    // Column x mirrors to w + 1 - x because the box begins at 1: for w = 4,
                    // columns 1 and 4 pair up, as do 2 and 3.
                    ASSERT_EQ(c, canvas.pixel(w + 1 - x, y))
                        << w << "x" << h << " at (" << x << ", " << y << ")";
                    ASSERT_EQ(c, canvas.pixel(x, h + 1 - y))
                        << w << "x" << h << " at (" << x << ", " << y << ")";
                    ASSERT_EQ(c, transposed.pixel(y, x))
                        << w << "x" << h << " at (" << x << ", " << y << ")";
                    // White is outside, black is outline and teal is inside, so a teal pixel next
                    // to a white one means a gap in the ring. Only the four direct neighbours
                    // count; a diagonal contact is allowed.
                    if (c == clTeal) {
                        for (const auto& [nx, ny] :
                             {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                            ASSERT_NE(canvas.pixel(nx, ny), clWhite)
                                << w << "x" << h << " at (" << x << ", " << y << ")";
                        }
                    }
                }
            }
        }
    }
}

// Each row's run against the covering rule itself, pixel by pixel (both sides
// stay under 2^61 for these boxes): for every box up to 40 pixels and for
// boxes on either side of 16384 pixels, where the rows go from 64-bit to the
// wide arithmetic.
TEST(Ellipse, RowsFollowTheCoveringRuleOnBothSidesOfTheWideArithmetic) {
    using Wide = std::int64_t;
    // Here u and v are twice the distances from the box's centre, which keeps them whole for even
    // sizes. In row 0 of a 10 x 10 box p = q = 19 and v = -9, so the rule is 1444 * u * u < 361 *
    // 37 * 1 = 13357. That holds for u = -3, -1, 1 and 3, which are columns 3 to 6, the top row of
    // the marker grid.
    const auto check = [](std::int64_t w, std::int64_t h, std::int64_t y) {
        const std::int64_t left = -7;
        const std::int64_t top = 3;
        const Wide p = 2 * (w - 1) + 1;
        const Wide q = 2 * (h - 1) + 1;
        const Wide v = 2 * (top + y) - (2 * top + h - 1);
        // A row can have no covered pixel: in row 0 of a 2 x 3 box the rule compares 100 with 81
        // and fails for both columns. The span then keeps its default ends, and row() must return
        // those same values.
        Span expected;
        for (std::int64_t x = left; x < left + w; ++x) {
            const Wide u = 2 * x - (2 * left + w - 1);
            if ((2 * u * q) * (2 * u * q) < p * p * (q - 2 * v) * (q + 2 * v)) {
                // The left end is set only at the first covered pixel, while the right end follows
                // each one, so right is the last covered column itself and not the one after it.
                if (expected.empty()) expected.left = x;
                expected.right = x;
            }
        }
        const Span got = EllipseRows(left, top, left + w, top + h).row(top + y);
        EXPECT_EQ(got.left, expected.left) << w << "x" << h << " row " << y;
        EXPECT_EQ(got.right, expected.right) << w << "x" << h << " row " << y;
    };
    for (std::int64_t w = 1; w <= 40; ++w) {
        for (std::int64_t h = 1; h <= 40; ++h) {
            for (std::int64_t y = 0; y < h; ++y) check(w, h, y);
        }
    }
    for (const std::int64_t w : {16383, 16384, 16385}) {
        for (const std::int64_t h : {1, 2, 16383, 16384, 16385}) {
            // Each check walks the full width, so tall boxes are sampled at the two outermost rows
            // on either side and at the middle. For h = 1 the list also yields the rows 1 and -1,
            // which the condition below drops.
            for (const std::int64_t y : {std::int64_t{0}, std::int64_t{1}, h / 2, h - 2, h - 1}) {
                if (y >= 0 && y < h) check(w, h, y);
            }
        }
    }
}

// ---------------------------------------------------------------- Clipping of shapes

// A shape drawn across the edges of a small canvas paints exactly the pixels
// it paints, 20 pixels further, in the middle of a big one.
struct ClipCase {
    std::string name;
    std::int32_t x1, y1, x2, y2;
};
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

class ShapeClippingTest : public testing::TestWithParam<ClipCase> {
  protected:
    // The big canvas is 56 pixels on a side. For it to hold a shape uncut, the shape's pixels must
    // lie between -20 and 35 before the shift, and a new case has to respect that or both canvases
    // clip.
    static constexpr int kSmall = 16;
    static constexpr int kShift = 20;

    template <typename Draw>
    void expectUnmoved(Draw draw) {
        for (const BrushStyle style : {BrushStyle::Solid, BrushStyle::BDiagonal}) {
            Canvas small(kSmall, kSmall);
            Canvas big(kSmall + 2 * kShift, kSmall + 2 * kShift);
            // The loop goes over pointers because a list of the canvases themselves would hold
            // copies, and the brush settings would be lost with them.
            for (Canvas* canvas : {&small, &big}) {
                canvas->setBrushStyle(style);
                canvas->setBrushColor(clTeal);
            }
            draw(small, 0);
            draw(big, kShift);
            Canvas window(kSmall, kSmall);
            // Drawing the big canvas at (-20, -20) brings its pixel (20, 20) to (0, 0), so the
            // window holds exactly the part that the small canvas should show.
            window.draw(-kShift, -kShift, big);
            // The hatch is anchored to each bitmap; the shifts add up to 40, a
            // multiple of its period.
            ASSERT_EQ(test::pixelDiff(small, window), "");
        }
    }
};

TEST_P(ShapeClippingTest, Rectangle) {
    const ClipCase& c = GetParam();
    expectUnmoved(
        [&](Canvas& canvas, int d) { canvas.rectangle(c.x1 + d, c.y1 + d, c.x2 + d, c.y2 + d); });
}

TEST_P(ShapeClippingTest, Ellipse) {
    const ClipCase& c = GetParam();
    expectUnmoved(
        [&](Canvas& canvas, int d) { canvas.ellipse(c.x1 + d, c.y1 + d, c.x2 + d, c.y2 + d); });
}

// The three points give a slanted segment and then a horizontal one running back from x2 to x1, so
// the clipping is tried in both horizontal directions. The final point stays unpainted on both
// canvases.
TEST_P(ShapeClippingTest, Polyline) {
    const ClipCase& c = GetParam();
    expectUnmoved([&](Canvas& canvas, int d) {
        const std::array points{Point{c.x1 + d, c.y1 + d}, Point{c.x2 + d, c.y2 + d},
                                Point{c.x1 + d, c.y2 + d}};
        canvas.polyline(points);
    });
}

INSTANTIATE_TEST_SUITE_P(Canvas, ShapeClippingTest,
                         testing::Values(ClipCase{"AcrossTheTopLeft", -7, -5, 6, 9},
                                         ClipCase{"AcrossTheBottomRight", 9, 11, 22, 19},
                                         ClipCase{"AcrossAllEdges", -6, -3, 19, 21},
                                         ClipCase{"InsideOnly", 3, 4, 12, 11}),
                         ByName{});

// ---------------------------------------------------------------- Copying a bitmap

// A 4 x 3 bitmap: a pen ring around two brush pixels.
Canvas smallBitmap() {
    // The ring and the two inner pixels have different colours, so a copy that is shifted or cut
    // at the wrong edge gives a different picture.
    Canvas bitmap(4, 3);
    bitmap.setPenColor(clBlack);
    bitmap.setBrushColor(clTeal);
    bitmap.rectangle(0, 0, 4, 3);
    return bitmap;
}

struct DrawCase {
    std::string name;
    std::int32_t x, y;
    std::string expected;
};
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class DrawTest : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawTest, CopiesTheBitmapClipped) {
    const DrawCase& c = GetParam();
    Canvas canvas = canvasFor(c.expected);
    canvas.draw(c.x, c.y, smallBitmap());
    EXPECT_EQ(picture(canvas, kShapes), c.expected);
}

// In OverTheTopLeft canvas pixel (0, 0) shows bitmap pixel (2, 1), a brush pixel, and two columns
// and two rows remain visible. In FarRight x + 4 exceeds the 32-bit range, so a right edge
// computed in that type would wrap round.
INSTANTIATE_TEST_SUITE_P(
    Canvas, DrawTest,
    testing::Values(DrawCase{"Inside", 1, 1, "\n......\n.####.\n.#oo#.\n.####.\n......\n"},
                    DrawCase{"OverTheTopLeft", -2, -1, "\no#....\n##....\n......\n"},
                    DrawCase{"OverTheBottomRight", 4, 2, "\n......\n......\n....##\n....#o\n"},
                    DrawCase{"FarLeft", kMin, 0, "\n......\n......\n"},
                    DrawCase{"FarRight", kMax, kMax, "\n......\n......\n"}),
    ByName{});

TEST(Draw, TheLogoLeavesAWhiteMarginOnTheRightAndBelow) {
    // Pen and brush share one colour, which makes the logo a plain block. The bitmap is copied at
    // its own size and not stretched, so columns 46 to 49 and rows 45 to 49 keep the white of the
    // control.
    Canvas logo(46, 45);
    logo.setPenColor(clNavy);
    logo.setBrushColor(clNavy);
    logo.rectangle(0, 0, 46, 45);
    Canvas control(50, 50);
    control.draw(0, 0, logo);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            ASSERT_EQ(control.pixel(x, y), x < 46 && y < 45 ? clNavy : clWhite)
                << "at (" << x << ", " << y << ")";
        }
    }
}

// Source and destination overlap by all but one row and column. Copying forwards in place would
// read pixels that were already overwritten and repeat them along the diagonal. White pixels are
// copied as well, which is why the old top row and left column of the ring disappear.
TEST(Draw, OntoItselfCopiesThePixelsAsTheyWereBefore) {
    Canvas canvas(6, 5);
    canvas.draw(1, 1, smallBitmap());
    canvas.draw(1, 1, canvas);
    EXPECT_EQ(picture(canvas, kShapes), "\n......\n......\n..####\n..#oo#\n..####\n");
}

}  // namespace
}  // namespace raster
