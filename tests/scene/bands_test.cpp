// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scene/bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace scene {

void PrintTo(const Rect& r, std::ostream* out) {
    *out << "[" << r.left << ", " << r.right << ") x [" << r.top << ", " << r.bottom << ")";
}

namespace {

struct BandsCase {
    std::string name;
    std::vector<Rect> boxes;
    int margin;
    std::vector<Rect> expected;  // worked out on squared paper
};
void PrintTo(const BandsCase& c, std::ostream* out) { *out << c.name; }

class BandsTest : public testing::TestWithParam<BandsCase> {};

TEST_P(BandsTest, GivesTheUnionInBandsTopToBottomLeftToRight) {
    EXPECT_EQ(bands(GetParam().boxes, GetParam().margin), GetParam().expected);
}

// Rect fields: left, top, right, bottom.
INSTANTIATE_TEST_SUITE_P(
    Region, BandsTest,
    testing::Values(
        BandsCase{"Nothing", {}, 0, {}}, BandsCase{"OneBox", {{3, 4, 9, 6}}, 0, {{3, 4, 9, 6}}},
        BandsCase{"EmptyBoxesCountForNothing", {{5, 5, 5, 9}, {2, 3, 6, 3}}, 1, {}},
        // Two overlapping squares: above, across both, below.
        BandsCase{"Overlapping",
                  {{0, 0, 10, 10}, {5, 5, 15, 15}},
                  0,
                  {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
        BandsCase{"TouchingSideBySideMerge", {{5, 0, 10, 5}, {0, 0, 5, 5}}, 0, {{0, 0, 10, 5}}},
        BandsCase{"StackedWithTheSameSpanMerge", {{0, 5, 5, 9}, {0, 0, 5, 5}}, 0, {{0, 0, 5, 9}}},
        BandsCase{"ContainedBoxAddsNothing", {{0, 0, 8, 8}, {2, 2, 4, 4}}, 0, {{0, 0, 8, 8}}},
        // The band of both keeps the gap between them.
        BandsCase{
            "AGapInX", {{0, 0, 2, 4}, {6, 2, 8, 4}}, 0, {{0, 0, 2, 2}, {0, 2, 2, 4}, {6, 2, 8, 4}}},
        // Apart in y by one row: the row between belongs to neither.
        BandsCase{"AGapInY", {{0, 0, 3, 2}, {0, 3, 3, 5}}, 0, {{0, 0, 3, 2}, {0, 3, 3, 5}}},
        BandsCase{"MarginGrowsEachSide", {{3, 3, 4, 4}}, 1, {{2, 2, 5, 5}}},
        // Apart by two pixels, grown by one: they touch and merge.
        BandsCase{"MarginJoinsNeighbours", {{0, 0, 2, 2}, {4, 0, 6, 2}}, 1, {{-1, -1, 7, 3}}},
        // A ray's pieces down a diagonal: one band per distinct edge.
        BandsCase{"AStaircase",
                  {{0, 0, 4, 4}, {3, 3, 7, 7}},
                  0,
                  {{0, 0, 4, 3}, {0, 3, 7, 4}, {3, 4, 7, 7}}}),
    [](const testing::TestParamInfo<BandsCase>& param) { return param.param.name; });

// Where the bands break the promise for these boxes, or empty: the same
// pixels as the union, disjoint, in bands (boxes of a band share their top
// and bottom, run left to right and do not touch), bands top to bottom, and
// no band that would merge with the one just above.
std::string broken(const std::vector<Rect>& boxes, const std::vector<Rect>& banded) {
    constexpr int kSize = 40;
    std::vector<int> union_(kSize * kSize, 0);
    std::vector<int> covered(kSize * kSize, 0);
    for (const Rect& r : boxes) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) union_[y * kSize + x] = 1;
        }
    }
    for (const Rect& r : banded) {
        if (r.left < 0 || r.top < 0 || r.right > kSize || r.bottom > kSize || r.right <= r.left ||
            r.bottom <= r.top) {
            return "a box is empty or outside";
        }
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) ++covered[y * kSize + x];
        }
    }
    for (int at = 0; at < kSize * kSize; ++at) {
        if (covered[at] != union_[at]) {
            std::ostringstream out;
            out << "pixel (" << at % kSize << ", " << at / kSize << ") covered " << covered[at]
                << " times, in the union " << union_[at];
            return out.str();
        }
    }
    // Bands: runs of boxes with one top and bottom.
    std::vector<std::vector<Rect>> rows;
    for (const Rect& r : banded) {
        if (rows.empty() || rows.back().front().top != r.top) {
            rows.push_back({r});
            continue;
        }
        const Rect& before = rows.back().back();
        if (r.bottom != before.bottom) return "a band's boxes differ in height";
        if (r.left <= before.right) return "a band's boxes are out of order or touch";
        rows.back().push_back(r);
    }
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const Rect& above = rows[k - 1].front();
        const Rect& here = rows[k].front();
        if (here.top < above.bottom) return "bands out of order";
        const bool sameSpans = std::equal(
            rows[k].begin(), rows[k].end(), rows[k - 1].begin(), rows[k - 1].end(),
            [](const Rect& a, const Rect& b) { return a.left == b.left && a.right == b.right; });
        if (here.top == above.bottom && sameSpans) return "two bands that should be one";
    }
    return {};
}

TEST(Bands, KeepTheirPromiseForRandomBoxes) {
    std::mt19937 random(18);
    std::uniform_int_distribution<int> count(1, 24);
    std::uniform_int_distribution<int> corner(0, 39);
    for (int round = 0; round < 2000; ++round) {
        std::vector<Rect> boxes(static_cast<std::size_t>(count(random)));
        for (Rect& r : boxes) {
            const int x0 = corner(random);
            const int x1 = corner(random);
            const int y0 = corner(random);
            const int y1 = corner(random);
            r = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
        }
        const std::string fault = broken(boxes, bands(boxes));
        if (!fault.empty()) {
            ADD_FAILURE() << "round " << round << ": " << fault;
            return;
        }
    }
}

}  // namespace
}  // namespace scene
