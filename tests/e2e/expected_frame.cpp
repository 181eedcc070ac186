// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// expected_frame <n1 position> <n2 position> <out.ppm> [<x> <y>]
//
// Writes the picture the window should show as a binary PPM: the scene for
// the slider positions (index = position / 10) and, when a source is given,
// the ray from it (tests/support/expected_frame.h). Prints "notice 1" when
// the total-reflection notice should show over it, "notice 0" otherwise.

#include "tests/support/expected_frame.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "raster/canvas.h"

namespace {

std::optional<std::int32_t> number(const char* text) {
    std::int32_t value = 0;
    const char* end = text + std::strlen(text);
    const auto [last, error] = std::from_chars(text, end, value);
    if (error != std::errc{} || last != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr,
                     "usage: expected_frame <n1 position> <n2 position> <out.ppm> [<x> <y>]\n");
        return 2;
    }
    const auto n1pos = number(argv[1]);
    const auto n2pos = number(argv[2]);
    const auto x = argc == 6 ? number(argv[4]) : std::optional<std::int32_t>{0};
    const auto y = argc == 6 ? number(argv[5]) : std::optional<std::int32_t>{0};
    if (!n1pos || !n2pos || !x || !y) {
        std::fprintf(stderr, "expected_frame: the positions and coordinates are integers\n");
        return 2;
    }

    const testsupport::ExpectedFrame frame =
        argc == 6 ? testsupport::expectedFrame(*n1pos, *n2pos, raster::Point{*x, *y})
                  : testsupport::expectedFrame(*n1pos, *n2pos);
    const raster::Canvas& canvas = frame.canvas;
    const bool notice = argc == 6 && frame.ray.notice;

    std::ofstream out(argv[3], std::ios::binary);
    out << "P6\n" << canvas.width() << ' ' << canvas.height() << "\n255\n";
    for (int row = 0; row < canvas.height(); ++row) {
        for (int column = 0; column < canvas.width(); ++column) {
            const raster::Color c = canvas.pixel(column, row);
            const char rgb[3] = {static_cast<char>((c >> 16) & 0xFF),
                                 static_cast<char>((c >> 8) & 0xFF), static_cast<char>(c & 0xFF)};
            out.write(rgb, 3);
        }
    }
    if (!out) {
        std::fprintf(stderr, "expected_frame: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("notice %d\n", notice ? 1 : 0);
    return 0;
}
