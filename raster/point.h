// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace raster {

// A position in device pixels of a bitmap: origin top-left, x right, y down.
// Any 32-bit value is allowed; what lies outside the bitmap is clipped.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace raster
