// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/readouts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "optics/degrees.h"
#include "optics/extended.h"

namespace optics {
namespace {

constexpr std::int64_t kSingleDistanceLimit = 2147483647;  // 2^31 - 1

// The significant digits a value is first converted to; the rounding to the
// requested decimals works on these digits, not on the binary value.
constexpr int kSignificantDigits = 18;

constexpr std::string_view kDegreeSuffix = " °";

bool allZeros(const std::string& digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

// A non-negative integer in base 10^9, least significant limb first, large
// enough for any finite Extended value: sig * 2^16320 has 4,933 digits,
// sig * 5^16445 (the smallest value's digits) 11,514.
class Decimal {
  public:
    explicit Decimal(std::uint64_t v) {
        do {
            limbs_[size_++] = static_cast<std::uint32_t>(v % kBase);
            v /= kBase;
        } while (v != 0);
    }

    // Multiplies by factor^count, factor^chunk fitting in 31 bits.
    void multiplyByPower(std::uint32_t factor, int chunk, std::int64_t count) {
        std::uint32_t big = 1;
        for (int i = 0; i < chunk; ++i) {
            big *= factor;
        }
        while (count > 0) {
            std::uint32_t m = big;
            if (count < chunk) {
                m = 1;
                for (std::int64_t i = 0; i < count; ++i) {
                    m *= factor;
                }
            }
            count -= chunk;
            std::uint64_t carry = 0;
            for (std::size_t i = 0; i < size_; ++i) {
                const std::uint64_t v = std::uint64_t{limbs_[i]} * m + carry;
                limbs_[i] = static_cast<std::uint32_t>(v % kBase);
                carry = v / kBase;
            }
            while (carry != 0) {
                limbs_[size_++] = static_cast<std::uint32_t>(carry % kBase);
                carry /= kBase;
            }
        }
    }

    std::string digits() const {
        std::string text = std::to_string(limbs_[size_ - 1]);
        for (std::size_t i = size_ - 1; i-- > 0;) {
            const std::string limb = std::to_string(limbs_[i]);
            text.append(9 - limb.size(), '0');
            text += limb;
        }
        return text;
    }

  private:
    static constexpr std::uint32_t kBase = 1'000'000'000;
    std::array<std::uint32_t, 1290> limbs_;  // only the first size_ are set
    std::size_t size_ = 0;
};

// The value's first 18 significant digits, rounded to nearest with ties to
// even from its exact decimal expansion (a binary value is a dyadic
// rational, so the expansion ends), and the decimal exponent of the first.
// Zero gives 18 zeros and the exponent 0.
std::string significantDigits(Extended value, int& exponent) {
    exponent = 0;
    if (value.isZero()) {
        return std::string(kSignificantDigits, '0');
    }
    std::uint64_t sig = value.significand();
    std::int64_t binary = value.exponent();
    const int zeros = std::countr_zero(sig);
    sig >>= zeros;
    binary += zeros;
    // value = n / 10^shift.
    Decimal n(sig);
    std::int64_t shift = 0;
    if (binary >= 0) {
        n.multiplyByPower(2, 29, binary);
    } else {
        n.multiplyByPower(5, 13, -binary);
        shift = -binary;
    }
    std::string digits = n.digits();
    exponent = static_cast<int>(static_cast<std::int64_t>(digits.size()) - 1 - shift);
    const auto keep = static_cast<std::size_t>(kSignificantDigits);
    if (digits.size() <= keep) {
        digits.append(keep - digits.size(), '0');
        return digits;
    }
    const char next = digits[keep];
    const bool beyond = std::any_of(digits.begin() + static_cast<std::ptrdiff_t>(keep) + 1,
                                    digits.end(), [](char c) { return c != '0'; });
    const bool odd = ((digits[keep - 1] - '0') & 1) != 0;
    digits.resize(keep);
    if (next > '5' || (next == '5' && (beyond || odd))) {
        auto it = digits.rbegin();
        for (; it != digits.rend() && *it == '9'; ++it) {
            *it = '0';
        }
        if (it == digits.rend()) {
            digits.front() = '1';  // 999...9 became 1000...0
            ++exponent;
        } else {
            ++*it;
        }
    }
    return digits;
}

// Digits of round(|value| * 10^decimals), halves away from zero, from the
// 18-significant-digit form of the value; empty for zero.
std::string scaledDigits(Extended value, int decimals) {
    int exponent = 0;
    std::string digits = significantDigits(value, exponent);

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

Extended magnitude(std::int64_t v) {
    const Extended e(v);
    return e.negative() ? -e : e;
}

}  // namespace

std::optional<float> angle(std::int64_t dx, std::int64_t dy) {
    if (dx == 0 && dy == 0) {
        return std::nullopt;
    }
    // Squares of offsets below 2^32 are exact in the 64-bit significand, and
    // q is exact while it stays below 2^64.
    const Extended adx = magnitude(dx);
    const Extended ady = magnitude(dy);
    const Extended q = adx * adx + ady * ady;
    const Extended root = sqrt(q);
    // The distance is held in single precision, which fixes the last digit of
    // some readouts. That holds up to a 32-bit sum of squares; farther out a
    // single-precision distance can land on either side of |dx|, putting a
    // point of the boundary short of 90 degrees or the ratio past 1, so the
    // distance keeps its extended value there. The ratio is still held at 1
    // against the rounding of q itself.
    const Extended dist =
        q <= Extended(kSingleDistanceLimit) ? Extended(static_cast<float>(root)) : root;
    const Extended one(1.0);
    const Extended quotient = adx / dist;
    const Extended ratio = one < quotient ? one : quotient;
    return degrees(ratio, sqrt(one - ratio * ratio));
}

std::string fixed(Extended value, int width, int decimals) {
    std::string text;
    if (value.isFinite()) {
        decimals = std::max(decimals, 0);
        std::string digits = scaledDigits(value, decimals);
        const bool negative = value.negative() && !allZeros(digits);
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

std::string indexText(int position) {
    // position / 10 to one decimal is the position's own digits: no rounding
    // at all. In 64 bits, so that INT_MIN has a magnitude.
    const std::int64_t p = position;
    const std::int64_t m = p < 0 ? -p : p;
    std::string text = p < 0 ? "-" : "";
    text += std::to_string(m / 10);
    text += '.';
    text += static_cast<char>('0' + m % 10);
    return text;
}

std::string indexLabel(std::string_view name, int position) {
    std::string label(name);
    label += " = ";
    label += indexText(position);
    return label;
}

Readouts readouts(std::int64_t sdx, std::int64_t sdy, std::int64_t edx, std::int64_t edy) {
    // With the source at the point of incidence there is no incident ray to
    // measure: both readouts keep their bare captions.
    Readouts r;
    const auto incidence = angle(sdx, sdy);
    if (!incidence) {
        return r;
    }
    r.incidence += ": ";
    r.incidence += fixed(*incidence, 3, 1);
    r.incidence += kDegreeSuffix;
    if (const auto refraction = angle(edx, edy)) {
        r.refraction += ": ";
        r.refraction += fixed(*refraction, 3, 1);
        r.refraction += kDegreeSuffix;
    }
    return r;
}

}  // namespace optics
