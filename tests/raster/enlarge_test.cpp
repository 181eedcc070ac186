// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/enlarge.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace raster
