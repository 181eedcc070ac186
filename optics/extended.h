// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <limits>

namespace optics {

// The arithmetic of the ray is pinned to the x87 extended format's roundings
// (docs/architecture.md, section 4). Extended computes them in integers, so
// that every processor and compiler gives the same bits whatever its own
// `long double` is (x87, binary128 or plain double).
//
// A value is sign * significand * 2^exponent with a 64-bit significand whose
// top bit is set, as in the x87 format. Products, quotients, square roots,
// sums and differences are rounded to 64 bits, to nearest with ties to even;
// conversions to double and float round that once more, as an x87 store
// does. Zeros, infinities and a quiet NaN follow IEEE 754. The exponent has
// the x87 range: a result beyond it becomes infinity, and one below the
// smallest normal value (2^-16382) becomes zero where x87 would make a
// subnormal; the optics' values stay hundreds of binades away from either.
//
// The conversions to and from float and double rely on their IEEE 754
// layout; the estimates inside the square root rely on double arithmetic
// being IEEE 754 rounded to nearest (checked below).
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "optics::Extended needs IEEE 754 float and double");
static_assert(std::numeric_limits<double>::round_style == std::round_to_nearest,
              "optics::Extended needs double arithmetic rounded to nearest");
static_assert(std::numeric_limits<std::uint64_t>::digits == 64 && sizeof(std::uint64_t) == 8,
              "optics::Extended needs 64-bit integers");

class Extended {
  public:
    constexpr Extended() = default;  // +0
    // Exact conversions.
    Extended(float v);   // NOLINT(google-explicit-constructor): exact, like a widening
    Extended(double v);  // NOLINT(google-explicit-constructor)
    explicit Extended(std::int64_t v);

    // sign * significand * 2^exponent, exactly; a significand of 0 gives a
    // zero of that sign. Beyond the exponent range: infinity or zero.
    static Extended fromParts(bool negative, std::uint64_t significand, std::int64_t exponent);
    static Extended infinity(bool negative = false);
    static Extended quietNaN();

    // Rounded to nearest, ties to even.
    explicit operator double() const;
    explicit operator float() const;

    bool isNaN() const { return kind_ == Kind::NaN; }
    bool isInfinite() const { return kind_ == Kind::Infinite; }
    bool isFinite() const { return kind_ == Kind::Zero || kind_ == Kind::Finite; }
    bool isZero() const { return kind_ == Kind::Zero; }
    bool negative() const { return negative_; }
    // For finite non-zero values: the significand (top bit set) and the
    // exponent of its last bit.
    std::uint64_t significand() const { return significand_; }
    std::int32_t exponent() const { return exponent_; }

    friend Extended operator-(Extended a) {
        a.negative_ = !a.negative_;
        return a;
    }
    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b) { return a + -b; }
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend Extended sqrt(Extended a);

    // a * b - (a * b rounded), exactly (the rounding error of a product),
    // for finite a and b.
    friend Extended productError(Extended a, Extended b);

    // IEEE comparisons: NaN is unordered, -0 equals +0.
    friend bool operator==(Extended a, Extended b) { return compare(a, b) == 0; }
    friend bool operator<(Extended a, Extended b) { return compare(a, b) == -1; }
    friend bool operator<=(Extended a, Extended b) {
        const int c = compare(a, b);
        return c == -1 || c == 0;
    }
    friend bool operator>(Extended a, Extended b) { return b < a; }
    friend bool operator>=(Extended a, Extended b) { return b <= a; }

  private:
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };

    // -1, 0, 1, or 2 when unordered.
    static int compare(Extended a, Extended b);

    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
    Kind kind_ = Kind::Zero;
    bool negative_ = false;
};

// Nearest integer, ties to even, saturated to the 32-bit range; NaN gives 0.
std::int32_t nearestInt32(Extended v);

}  // namespace optics
