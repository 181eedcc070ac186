// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/degrees.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "optics/extended.h"

namespace optics {
namespace {

// pi rounded to the 64-bit significand, 0xC90FDAA22168C234C4C6... rounded up.
Extended pi64() { return Extended::fromParts(false, 0xC90F'DAA2'2168'C235u, -62); }

// A value held as hi + lo with |lo| at most half a unit of hi's last bit:
// some 128 bits. Built on Extended's correctly rounded operations, whose
// error terms (the two-sum, the exact product error) are exact.
struct Wide {
    Extended hi;
    Extended lo;
};

Wide quickTwoSum(Extended a, Extended b) {
    const Extended s = a + b;
    return {s, b - (s - a)};
}

Wide twoSum(Extended a, Extended b) {
    const Extended s = a + b;
    const Extended bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

Wide add(Wide a, Wide b) {
    Wide s = twoSum(a.hi, b.hi);
    const Wide t = twoSum(a.lo, b.lo);
    s = quickTwoSum(s.hi, s.lo + t.hi);
    return quickTwoSum(s.hi, s.lo + t.lo);
}

Wide negate(Wide a) { return {-a.hi, -a.lo}; }

Wide mul(Wide a, Wide b) {
    const Extended p = a.hi * b.hi;
    const Extended e = productError(a.hi, b.hi) + (a.hi * b.lo + a.lo * b.hi);
    return quickTwoSum(p, e);
}

Wide div(Wide a, Wide b) {
    const Extended q1 = a.hi / b.hi;
    Wide r = add(a, negate(mul(b, {q1, {}})));
    const Extended q2 = r.hi / b.hi;
    r = add(r, negate(mul(b, {q2, {}})));
    const Extended q3 = r.hi / b.hi;
    return add(quickTwoSum(q1, q2), {q3, {}});
}

Wide sqrtWide(Wide a) {
    const Extended x = sqrt(a.hi);
    const Wide r = add(a, negate({x * x, productError(x, x)}));
    return quickTwoSum(x, r.hi / (x + x));
}

// atan(z) for 0 <= z <= 1: four halvings, atan(z) = 2 atan(z / (1 +
// sqrt(1 + z^2))), bring z below tan(pi / 64) < 0.05, where 16 terms of the
// series reach 2^-130.
Wide atanWide(Wide z) {
    const Wide one{Extended(1.0), {}};
    for (int i = 0; i < 4; ++i) {
        z = div(z, add(one, sqrtWide(add(one, mul(z, z)))));
    }
    constexpr int kTerms = 16;
    // The coefficients 1 / (2n + 1), worked out once.
    static const std::array<Wide, kTerms> kInverseOdd = [&one] {
        std::array<Wide, kTerms> inverse{};
        for (int n = 0; n < kTerms; ++n) {
            inverse[static_cast<std::size_t>(n)] =
                div(one, {Extended(std::int64_t{2 * n + 1}), {}});
        }
        return inverse;
    }();
    const Wide z2 = mul(z, z);
    Wide sum = kInverseOdd[kTerms - 1];
    for (std::size_t n = kTerms - 1; n-- > 0;) {
        sum = add(kInverseOdd[n], negate(mul(z2, sum)));
    }
    const Wide a = mul(z, sum);
    const Extended sixteen(16.0);
    return {a.hi * sixteen, a.lo * sixteen};
}

float fromRadians(Extended a) { return static_cast<float>(a * Extended(180.0f) / pi64()); }

}  // namespace

bool decidesFloat(double d) {
    if (d == 0.0) {
        return true;
    }
    if (std::fabs(d) < 0x1p-126) {
        return false;  // a subnormal float: never an angle here
    }
    // A float keeps 24 of the double's 53 significand bits; the 29 below
    // say where d lies between two floats, 2^28 being the tie.
    constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1;
    const std::uint64_t below = std::bit_cast<std::uint64_t>(d) & kBelowFloat;
    const std::uint64_t tie = std::uint64_t{1} << 28;
    const std::uint64_t distance = below > tie ? below - tie : tie - below;
    return distance > (std::uint64_t{1} << 9);  // 2^-20 of a float step
}

float degreesNearTie(Extended y, Extended x) {
    const Wide halfPi{Extended::fromParts(false, 0xC90F'DAA2'2168'C235u, -63),
                      Extended::fromParts(true, 0x3B39'9D74'7F23'E32Fu, -127)};
    if (x.isZero()) {
        return fromRadians(halfPi.hi);
    }
    // The angle from whichever of y / x and x / y is at most 1.
    if (y <= x) {
        return fromRadians(atanWide(div({y, {}}, {x, {}})).hi);
    }
    return fromRadians(add(halfPi, negate(atanWide(div({x, {}}, {y, {}})))).hi);
}

float degrees(Extended y, Extended x) {
    constexpr double kDegreesPerRadian = 57.295779513082320876798154814105170;
    const double d = std::atan2(static_cast<double>(y), static_cast<double>(x)) * kDegreesPerRadian;
    if (decidesFloat(d)) {
        return static_cast<float>(d);
    }
    return degreesNearTie(y, x);
}

}  // namespace optics
