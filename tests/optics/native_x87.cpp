// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/optics/native_x87.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

// The x87 computation as the program made it before Extended: the reference
// of the comparison sweeps. Kept as it was, statement for statement.

namespace optics::native {
namespace {

using Limits32 = std::numeric_limits<std::int32_t>;

enum class Quadrant {
    None,  // on the normal or on the boundary
    UL,    // upper medium, left of the normal: n1 into n2
    UR,    // upper medium, right of the normal: n1 into n2
    LR,    // lower medium, right of the normal: n2 into n1
    LL,    // lower medium, left of the normal: n2 into n1
};

struct Incidence {
    Quadrant quadrant = Quadrant::None;
    std::int64_t dx = 0;  // |x - xi|, in pixels
    double s = 0.0;       // sine of the angle of incidence
    double t = 0.0;       // sine of the angle of refraction; >= 1: total reflection
};

long double ext(float v) { return static_cast<long double>(v); }

// Round to nearest, ties to even, into 32 bits. Saturates, and maps NaN to 0,
// so that indices outside their range (zero before the window sets them) give
// some end point rather than undefined behaviour.
std::int32_t round32(long double v) {
    const long double r = std::nearbyint(v);
    if (std::isnan(r)) {
        return 0;
    }
    if (r <= static_cast<long double>(Limits32::min())) {
        return Limits32::min();
    }
    if (r >= static_cast<long double>(Limits32::max())) {
        return Limits32::max();
    }
    return static_cast<std::int32_t>(r);
}

bool fromUpperMedium(Quadrant q) { return q == Quadrant::UL || q == Quadrant::UR; }
bool leftOfNormal(Quadrant q) { return q == Quadrant::UL || q == Quadrant::LL; }

Incidence incidence(const Experiment& e, std::int32_t x, std::int32_t y) {
    const std::int64_t ox = std::int64_t{x} - e.xi;
    const std::int64_t oy = std::int64_t{y} - e.yi;
    Incidence in;
    if (ox < 0 && oy < 0) {
        in.quadrant = Quadrant::UL;
    } else if (ox > 0 && oy < 0) {
        in.quadrant = Quadrant::UR;
    } else if (ox > 0 && oy > 0) {
        in.quadrant = Quadrant::LR;
    } else if (ox < 0 && oy > 0) {
        in.quadrant = Quadrant::LL;
    } else {
        return in;
    }
    in.dx = ox < 0 ? -ox : ox;
    const std::int64_t dy = oy < 0 ? -oy : oy;
    const long double ldx = static_cast<long double>(in.dx);
    const long double ldy = static_cast<long double>(dy);
    const long double q = ldx * ldx + ldy * ldy;
    in.s = static_cast<double>(ldx / std::sqrt(q));

    const bool upper = fromUpperMedium(in.quadrant);
    const float nFrom = upper ? e.n1 : e.n2;
    const float nTo = upper ? e.n2 : e.n1;
    in.t = static_cast<double>(ext(nFrom) * in.s / ext(nTo));
    return in;
}

// pi rounded to the 64-bit mantissa of long double.
constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr float kHalfTurnDegrees = 180.0f;
constexpr long double kSingleDistanceLimit = 2147483647.0L;  // 2^31 - 1

// The significant digits a value is first converted to; the rounding to the
// requested decimals works on these digits, not on the binary value.
constexpr int kSignificantDigits = 18;

constexpr std::string_view kDegreeSuffix = " °";

bool allZeros(const std::string& digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

// Digits of round(|value| * 10^decimals), halves away from zero, from the
// 18-significant-digit form of the value; empty for zero.
std::string scaledDigits(long double value, int decimals, bool& negative) {
    // std::to_chars ignores the locale, unlike printf.
    char buffer[64];
    const auto [end, ec] = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                         std::chars_format::scientific, kSignificantDigits - 1);
    if (ec != std::errc{}) {
        return {};
    }
    // d.ddddddddddddddddde[+-]x...
    const char* p = std::begin(buffer);
    negative = *p == '-';
    if (negative) {
        ++p;
    }
    std::string digits;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') {
            digits.push_back(*p);
        }
    }
    int exponent = 0;
    if (p != end) {
        ++p;
        if (p != end && *p == '+') {
            ++p;
        }
        std::from_chars(p, end, exponent);
    }

    // Digits to keep, counted from the first significant one.
    const std::int64_t keep = std::int64_t{exponent} + 1 + decimals;
    const std::int64_t available = static_cast<std::int64_t>(digits.size());
    if (keep < 0) {
        return {};
    }
    if (keep >= available) {
        digits.append(static_cast<std::size_t>(keep - available), '0');
        return digits;
    }
    const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        auto it = digits.rbegin();
        for (; it != digits.rend() && *it == '9'; ++it) {
            *it = '0';
        }
        if (it == digits.rend()) {
            digits.insert(digits.begin(), '1');
        } else {
            ++*it;
        }
    }
    return digits;
}

}  // namespace

Trace trace(const Experiment& e, std::int32_t x, std::int32_t y) {
    const std::int32_t xi = e.xi;
    const std::int32_t yi = e.yi;
    const float n1 = e.n1;
    const float n2 = e.n2;
    const Incidence in = incidence(e, x, y);
    if (in.quadrant == Quadrant::None) {
        if (y == yi && x != xi) {
            return {x, y, Outcome::AlongBoundary};
        }
        const std::int64_t straight = round32(ext(kRayLength));
        return {x, saturate32(y > yi ? std::int64_t{yi} - straight : std::int64_t{yi} + straight),
                Outcome::Refracted};
    }
    // The emergent ray never ends on the source's side of the normal.
    const std::int64_t side = leftOfNormal(in.quadrant) ? 1 : -1;

    // t is positive (or NaN while an index is zero), so t >= 1 is the one
    // test; t t >= 1 would say the same.
    if (in.t >= 1.0) {
        // Mirror image of the source across the normal, at the source's
        // height. Far out it can leave the 32-bit range; the saturated x
        // keeps the ray on the right side.
        return {saturate32(std::int64_t{xi} + side * in.dx), y, Outcome::Reflected};
    }
    // The upper right case forms (300 n1) s / n2 afresh instead of reading
    // the stored t, which can differ from it in the last bits.
    const long double run = in.quadrant == Quadrant::UR ? ext(kRayLength) * ext(n1) * in.s / ext(n2)
                                                        : ext(kRayLength) * in.t;
    const long double tt = static_cast<long double>(in.t) * in.t;
    const std::int64_t c = round32(ext(kRayLength) * std::sqrt(1.0L - tt));
    return {saturate32(std::int64_t{xi} + side * round32(run)),
            saturate32(fromUpperMedium(in.quadrant) ? std::int64_t{yi} + c : std::int64_t{yi} - c),
            Outcome::Refracted};
}

std::optional<float> angle(std::int64_t dx, std::int64_t dy) {
    if (dx == 0 && dy == 0) {
        return std::nullopt;
    }
    // Squares of offsets below 2^32 are exact in the 64-bit mantissa, and q
    // is exact while it stays below 2^64.
    const long double adx = std::fabs(static_cast<long double>(dx));
    const long double ady = std::fabs(static_cast<long double>(dy));
    const long double q = adx * adx + ady * ady;
    const long double root = std::sqrt(q);
    // The distance is held in single precision, which fixes the last digit of
    // some readouts. That holds up to a 32-bit sum of squares; farther out a
    // single-precision distance can land on either side of |dx|, putting a
    // point of the boundary short of 90 degrees or the ratio past 1, so the
    // distance keeps its extended value there. The ratio is still held at 1
    // against the rounding of q itself.
    const long double dist =
        q <= kSingleDistanceLimit ? static_cast<long double>(static_cast<float>(root)) : root;
    const long double ratio = std::min(adx / dist, 1.0L);
    const long double a = std::atan2(ratio, std::sqrt(1.0L - ratio * ratio));
    return static_cast<float>(a * static_cast<long double>(kHalfTurnDegrees) / kPi);
}

std::string fixed(long double value, int width, int decimals) {
    std::string text;
    if (std::isfinite(value)) {
        decimals = std::max(decimals, 0);
        bool negative = false;
        std::string digits = scaledDigits(value, decimals, negative);
        negative = negative && !allZeros(digits);
        const std::size_t minDigits = static_cast<std::size_t>(decimals) + 1;
        if (digits.size() < minDigits) {
            digits.insert(0, minDigits - digits.size(), '0');
        }
        if (decimals > 0) {
            digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
        }
        text = negative ? "-" + digits : digits;
    }
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

float degrees(long double y, long double x) {
    const long double a = std::atan2(y, x);
    return static_cast<float>(a * static_cast<long double>(kHalfTurnDegrees) / kPi);
}

Extended fromNative(long double v) {
    if (std::isnan(v)) {
        return Extended::quietNaN();
    }
    if (std::isinf(v)) {
        return Extended::infinity(v < 0);
    }
    int e = 0;
    const long double m = std::frexp(std::fabs(v), &e);  // [0.5, 1)
    const auto sig = static_cast<std::uint64_t>(std::ldexp(m, 64));
    return Extended::fromParts(std::signbit(v), sig, std::int64_t{e} - 64);
}

long double toNative(Extended v) {
    if (v.isNaN()) {
        return std::numeric_limits<long double>::quiet_NaN();
    }
    if (v.isInfinite()) {
        return v.negative() ? -std::numeric_limits<long double>::infinity()
                            : std::numeric_limits<long double>::infinity();
    }
    const long double m =
        v.isZero() ? 0.0L : std::ldexp(static_cast<long double>(v.significand()), v.exponent());
    return v.negative() ? -m : m;
}

}  // namespace optics::native
