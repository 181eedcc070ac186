// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Exact integer arithmetic for the rasterisers. Coordinates are 32-bit, so
// differences need 33 bits and the products of two differences up to 66 bits:
// the line and ellipse set-ups work in 128-bit integers and, for the
// ellipse's products of four factors, in 256 bits. The 128-bit types are the
// compiler's own where it has them (GCC and Clang on 64-bit targets) and the
// portable ones of raster/int128.h elsewhere; tests/raster checks the two
// against each other.

#include <cstdint>

#include "raster/int128.h"

namespace raster::exact {

#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 int128;
__extension__ typedef unsigned __int128 uint128;
#else
using int128 = PortableInt128;
using uint128 = PortableUint128;
#endif

// Division rounding towards minus or plus infinity; b > 0.
constexpr int128 floorDiv(int128 a, int128 b) {
    const int128 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
constexpr int128 ceilDiv(int128 a, int128 b) {
    const int128 q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// a * b < c * d, exactly, for any unsigned 128-bit factors.
bool productLess(uint128 a, uint128 b, uint128 c, uint128 d);

}  // namespace raster::exact
