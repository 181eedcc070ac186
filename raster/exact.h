// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Exact integer arithmetic for the rasterisers. Coordinates are 32-bit, so
// differences need 33 bits and the products of two differences up to 66 bits:
// the line and ellipse set-ups work in 128-bit integers and, for the
// ellipse's products of four factors, in 256 bits: the wide integers of
// wide/int128.h, the compiler's own 128-bit types where it has them (GCC and
// Clang on 64-bit targets) and the portable ones elsewhere.

#include <cstdint>

#include "wide/int128.h"

namespace raster::exact {

using wide::int128;
using wide::productLess;
using wide::uint128;

// Division rounding towards minus or plus infinity; b > 0.
constexpr int128 floorDiv(int128 a, int128 b) {
    const int128 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
constexpr int128 ceilDiv(int128 a, int128 b) {
    const int128 q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

}  // namespace raster::exact
