// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "optics/extended.h"

namespace optics {

// The readouts' angle in degrees from its sine and cosine, y and x (both at
// least 0, not both 0): atan2(y, x) rounded to a 64-bit significand, times
// 180, divided by pi rounded to 64 bits (each step rounded to 64 bits), the
// result rounded to float. These are the x87 roundings of atan2l and the two
// operations after it; the float sees nothing of atan2's last bits unless
// the value lies within a few units of its 64th bit of a float tie.
//
// Most angles are decided in double: its error, below 2^-50 relative (2^-26
// of a float step), cannot move the float unless the value lies within
// 2^-20 of a float step of a tie. The rest (about one angle in 500,000, at
// some 15 us each) goes to degreesNearTie.
float degrees(Extended y, Extended x);

// The same angle evaluated with about 125 bits (pairs of Extended), whatever
// its distance from a tie. Exposed for the tests.
float degreesNearTie(Extended y, Extended x);

// True when the double d, within 2^-26 of a float step of the exact value,
// decides its rounding to float. Exposed for the tests.
bool decidesFloat(double d);

}  // namespace optics
