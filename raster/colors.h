// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace raster {

// A pixel as stored in a canvas, one 32-bit word whose alpha byte is always
// 0xFF. The order of the other bytes is fixed when the program is built: the
// desktop's canvas holds 0xFFRRGGBB words, the layout of Qt's RGB32 images;
// the web build's holds the bytes R, G, B, A, the layout of the browser's
// ImageData (0xFFBBGGRR words on its little-endian machine), so that the page
// shows the canvas's pixels as they are. Code that needs a channel asks
// red(), green() or blue().
using Color = std::uint32_t;

#if defined(REFRACTION_PIXELS_RGBA)
inline constexpr bool kRgbaBytes = true;
#else
inline constexpr bool kRgbaBytes = false;
#endif

// Where the red and the blue byte sit in the word.
inline constexpr int kRedShift = kRgbaBytes ? 0 : 16;
inline constexpr int kBlueShift = kRgbaBytes ? 16 : 0;

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xFF000000u | (Color{r} << kRedShift) | (Color{g} << 8) | (Color{b} << kBlueShift);
}

constexpr std::uint8_t red(Color c) { return static_cast<std::uint8_t>(c >> kRedShift); }
constexpr std::uint8_t green(Color c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t blue(Color c) { return static_cast<std::uint8_t>(c >> kBlueShift); }

// The palette of the picture (docs/architecture.md, section 2).
inline constexpr Color clBlack = rgb(0, 0, 0);
inline constexpr Color clWhite = rgb(255, 255, 255);
inline constexpr Color clPurple = rgb(128, 0, 128);
inline constexpr Color clNavy = rgb(0, 0, 128);
inline constexpr Color clTeal = rgb(0, 128, 128);
inline constexpr Color clRed = rgb(255, 0, 0);

}  // namespace raster
