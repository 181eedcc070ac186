// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/enlarge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace raster {
namespace {

using test::kShapes;
using test::picture;

// 4 x 3: "#o.#" / ".#o." / "oo##".
Canvas source() {
    Canvas canvas(4, 3);
    const std::string rows[] = {"#o.#", ".#o.", "oo##"};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const char cell = rows[y][static_cast<std::size_t>(x)];
            test::put(canvas, x, y, cell == '#' ? clBlack : cell == 'o' ? clTeal : clWhite);
        }
    }
    return canvas;
}

// The enlarged block, written into a canvas of its size: its pixels are laid
// out as enlarge() writes them.
std::string enlarged(int left, int top, int width, int height, int scale) {
    Canvas to(width * scale, height * scale);
    enlarge(source(), left, top, width, height, scale, to.bits());
    return picture(to, kShapes);
}

TEST(Enlarge, ScaleOneCopiesTheBlock) {
    EXPECT_EQ(enlarged(1, 1, 3, 2, 1), R"(
#o.
o##
)");
}

TEST(Enlarge, ScaleTwoMakesEachPixelASquareOfFour) {
    EXPECT_EQ(enlarged(0, 0, 4, 2, 2), R"(
##oo..##
##oo..##
..##oo..
..##oo..
)");
}

TEST(Enlarge, ScaleThreeFromAnInnerBlock) {
    EXPECT_EQ(enlarged(1, 0, 2, 2, 3), R"(
ooo...
ooo...
ooo...
###ooo
###ooo
###ooo
)");
}

TEST(Enlarge, TheBottomRightCornerAtScaleFour) {
    EXPECT_EQ(enlarged(3, 2, 1, 1, 4), R"(
####
####
####
####
)");
}

// A span of one enlarged row, its ends anywhere in a block: the pixels it
// writes are those of the same columns of enlarge()'s row, and no more.
TEST(Enlarge, SpansCutAnywhereMatchTheEnlargedRow) {
    const Canvas canvas = source();
    for (int scale = 1; scale <= 4; ++scale) {
        const int wide = canvas.width() * scale;
        std::vector<Color> whole(static_cast<std::size_t>(wide * 3 * scale));
        enlarge(canvas, 0, 0, canvas.width(), canvas.height(), scale, whole.data());
        for (int row = 0; row < canvas.height(); ++row) {
            const Color* const expected =
                whole.data() + static_cast<std::size_t>(row * scale * wide);
            for (int from = 0; from <= wide; ++from) {
                for (int to = from; to <= wide; ++to) {
                    std::vector<Color> out(static_cast<std::size_t>(wide + 1), clRed);
                    enlargeSpan(canvas, row, from, to, scale, out.data());
                    const std::vector<Color> want(expected + from, expected + to);
                    EXPECT_EQ(std::vector<Color>(out.begin(), out.begin() + (to - from)), want)
                        << "scale " << scale << ", row " << row << ", columns " << from << " to "
                        << to;
                    EXPECT_EQ(out[static_cast<std::size_t>(to - from)], clRed)
                        << "written past the span at scale " << scale;
                }
            }
        }
    }
}

}  // namespace
}  // namespace raster
