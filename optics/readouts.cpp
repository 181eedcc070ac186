// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/readouts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace optics {
namespace {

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

std::string indexText(int position) { return fixed(indexFromPosition(position), 2, 1); }

std::string indexLabel(std::string_view name, int position) {
    std::string label(name);
    label += " = ";
    label += indexText(position);
    return label;
}

Readouts readouts(std::int64_t sdx, std::int64_t sdy, std::int64_t edx, std::int64_t edy) {
    // With the source at the point of incidence there is no incident ray to
    // measure: both readouts keep their bare captions.
    Readouts r{std::string(kIncidenceCaption), std::string(kRefractionCaption)};
    const auto incidence = angle(sdx, sdy);
    if (!incidence) {
        return r;
    }
    r.incidence += ": ";
    r.incidence += fixed(static_cast<long double>(*incidence), 3, 1);
    r.incidence += kDegreeSuffix;
    if (const auto refraction = angle(edx, edy)) {
        r.refraction += ": ";
        r.refraction += fixed(static_cast<long double>(*refraction), 3, 1);
        r.refraction += kDegreeSuffix;
    }
    return r;
}

}  // namespace optics
