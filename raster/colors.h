// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace raster {

// A pixel as stored in a canvas: 0xFFRRGGBB (the alpha byte is always 0xFF).
using Color = std::uint32_t;

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xFF000000u | (Color{r} << 16) | (Color{g} << 8) | Color{b};
}

// The palette of the picture (docs/architecture.md, section 2).
inline constexpr Color clBlack = rgb(0, 0, 0);
inline constexpr Color clWhite = rgb(255, 255, 255);
inline constexpr Color clPurple = rgb(128, 0, 128);
inline constexpr Color clNavy = rgb(0, 0, 128);
inline constexpr Color clTeal = rgb(0, 128, 128);
inline constexpr Color clRed = rgb(255, 0, 0);

}  // namespace raster
