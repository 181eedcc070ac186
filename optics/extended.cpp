// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "wide/halves.h"

namespace optics {
namespace {

// The exponent of the significand's last bit for the x87 format's normal
// range, 2^-16382 to just below 2^16384.
constexpr std::int64_t kMinExponent = -16382 - 63;
// The largest finite value has its leading bit at 2^16383, so its last bit stands 63 places lower.
constexpr std::int64_t kMaxExponent = 16383 - 63;

// The smallest normalised significand. It also replaces a significand that wrapped to 0 when
// rounded up, with the exponent raised by one: 2^64 is 2^63 times 2.
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// 128-bit unsigned integers as 64-bit halves: the same bits on every
// processor.
using U128 = wide::Halves;
using wide::less;
using wide::product;
using wide::subtract;

}  // namespace

// Shifts the significand up until its top bit is set and lowers the exponent by as much, which
// leaves the value as it was: 1 with exponent 0 becomes 2^63 with exponent -63. The sign is stored
// before the zero return, so signed zeros keep it.
Extended Extended::fromParts(bool negative, std::uint64_t significand, std::int64_t exponent) {
    Extended r;
    r.negative_ = negative;
    if (significand == 0) {
        return r;
    }
    const int shift = std::countl_zero(significand);
    exponent -= shift;
    // The range is tested after normalising because only then does the exponent show the size of
    // the value: significand 1 with exponent 16383 shifts to 16320, which is still in range.
    if (exponent > kMaxExponent) {
        return infinity(negative);
    }
    if (exponent < kMinExponent) {
        // The kind is still Zero here, so a value that is too small becomes a zero of its own
        // sign.
        return r;
    }
    r.kind_ = Kind::Finite;
    r.significand_ = significand << shift;
    r.exponent_ = static_cast<std::int32_t>(exponent);
    return r;
}

namespace {

// sign * (hi * 2^64 + lo) * 2^exponent, hi's top bit set, rounded to 64
// bits; sticky: something non-zero lies below lo.
Extended round128(bool negative, U128 v, std::int64_t exponent, bool sticky = false) {
    // The top bit of the low half is worth half a unit of the high half. With it set the value
    // rounds up if anything non-zero lies below, and on an exact tie only if the kept significand
    // is odd.
    const bool roundBit = (v.low & kTopBit) != 0;
    const bool below = (v.low << 1) != 0 || sticky;
    std::uint64_t sig = v.high;
    exponent += 64;
    if (roundBit && (below || (sig & 1u) != 0)) {
        ++sig;
        if (sig == 0) {
            sig = kTopBit;
            ++exponent;
        }
    }
    return Extended::fromParts(negative, sig, exponent);
}

// v normalised to hi's top bit set; adjusts the exponent.
U128 normalise(U128 v, std::int64_t& exponent) {
    // v must not be zero: the leading-zero count would then be 64, and a shift by 64 is undefined.
    if (v.high == 0) {
        v = {v.low, 0};
        exponent -= 64;
    }
    const int shift = std::countl_zero(v.high);
    // The guard keeps the right shift by 64 - shift below 64.
    if (shift > 0) {
        v = {(v.high << shift) | (v.low >> (64 - shift)), v.low << shift};
        exponent -= shift;
    }
    return v;
}

}  // namespace

Extended::Extended(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    negative_ = (bits >> 63) != 0;
    const auto biased = static_cast<std::int64_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        kind_ = fraction == 0 ? Kind::Infinite : Kind::NaN;
        return;
    }
    // A normal double has a hidden leading bit; a subnormal has none and uses the exponent of
    // biased value 1. The bias 1023 and the 52 fraction bits make 1075: 1.0 gives 2^52 with
    // exponent 1023 - 1075 = -52.
    const std::uint64_t sig = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    *this = fromParts(negative_, sig, (biased == 0 ? 1 : biased) - 1075);
}

Extended::Extended(float v) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    negative_ = (bits >> 31) != 0;
    const auto biased = static_cast<std::int64_t>((bits >> 23) & 0xFF);
    const std::uint64_t fraction = bits & ((std::uint32_t{1} << 23) - 1);
    if (biased == 0xFF) {
        kind_ = fraction == 0 ? Kind::Infinite : Kind::NaN;
        return;
    }
    // As for double, with bias 127 and 23 fraction bits, 150 in all: 1.5f gives 3 * 2^22 with
    // exponent -23.
    const std::uint64_t sig = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 23);
    *this = fromParts(negative_, sig, (biased == 0 ? 1 : biased) - 150);
}

Extended::Extended(std::int64_t v) {
    const bool negative = v < 0;
    // The magnitude in unsigned arithmetic, so that INT64_MIN is 2^63.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    *this = fromParts(negative, magnitude, 0);
}

Extended Extended::infinity(bool negative) {
    Extended r;
    r.kind_ = Kind::Infinite;
    r.negative_ = negative;
    return r;
}

Extended Extended::quietNaN() {
    Extended r;
    r.kind_ = Kind::NaN;
    return r;
}

namespace {

// The bits of an IEEE binary format with `precision` significand bits and
// the largest exponent `maxExp`, for sign * sig * 2^exponent (sig's top bit
// set), rounded once to nearest with ties to even, subnormals included.
template <int precision, int maxExp, int signBit>
std::uint64_t ieeeBits(bool negative, std::uint64_t sig, std::int64_t exponent) {
    constexpr int minExp = 1 - maxExp;
    constexpr std::uint64_t infinityBits = std::uint64_t{2 * maxExp + 1} << (precision - 1);
    const std::uint64_t sign = negative ? std::uint64_t{1} << signBit : 0;
    const std::int64_t top = exponent + 63;  // exponent of the leading bit
    // A value below this limit can still reach infinity by rounding up, through the carry further
    // down.
    if (top > maxExp) {
        return sign | infinityBits;
    }
    // A subnormal result loses one bit of precision for each binade below minExp: a double whose
    // leading bit is at 2^-1023 keeps 52 bits.
    const std::int64_t keep = top >= minExp ? precision : precision - (minExp - top);
    const std::int64_t drop = 64 - keep;
    std::uint64_t kept = 0;
    // Dropping more than 64 bits means the value is below half the smallest subnormal and gives
    // zero. At exactly 64 nothing is kept, but the value can still round up to that subnormal; it
    // has its own branches because a shift by 64 is undefined.
    if (drop <= 64) {
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        const std::uint64_t rest = drop == 64 ? sig : sig & ((half << 1) - 1);
        kept = drop == 64 ? 0 : sig >> drop;
        if (rest > half || (rest == half && (kept & 1u) != 0)) {
            ++kept;
        }
    }
    // The hidden bit carries into the exponent field, and a carry out of the
    // significand into the next exponent (or infinity) by itself.
    const std::uint64_t field =
        top >= minExp ? static_cast<std::uint64_t>(top - minExp) << (precision - 1) : 0;
    // The field is one less than the biased exponent, and the hidden bit in kept supplies the
    // difference: 1.0 as a double is 1022 in the field plus 2^52, giving 1023.
    return sign | (field + kept);
}

}  // namespace

Extended::operator double() const {
    switch (kind_) {
        case Kind::Zero:
            return negative_ ? -0.0 : 0.0;
        case Kind::Infinite:
            return negative_ ? -std::numeric_limits<double>::infinity()
                             : std::numeric_limits<double>::infinity();
        case Kind::NaN:
            return std::numeric_limits<double>::quiet_NaN();
        case Kind::Finite:
            break;
    }
    return std::bit_cast<double>(ieeeBits<53, 1023, 63>(negative_, significand_, exponent_));
}

Extended::operator float() const {
    switch (kind_) {
        case Kind::Zero:
            return negative_ ? -0.0f : 0.0f;
        case Kind::Infinite:
            return negative_ ? -std::numeric_limits<float>::infinity()
                             : std::numeric_limits<float>::infinity();
        case Kind::NaN:
            return std::numeric_limits<float>::quiet_NaN();
        case Kind::Finite:
            break;
    }
    // The pattern fills only the low 32 bits. It is rounded straight from the 64-bit significand;
    // going through double would round twice and could change the float at a tie.
    return std::bit_cast<float>(
        static_cast<std::uint32_t>(ieeeBits<24, 127, 31>(negative_, significand_, exponent_)));
}

Extended operator*(Extended a, Extended b) {
    using Kind = Extended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.isNaN() || b.isNaN()) {
        return Extended::quietNaN();
    }
    if (a.isInfinite() || b.isInfinite()) {
        // Zero times infinity has no defined value, so it is NaN.
        return a.isZero() || b.isZero() ? Extended::quietNaN() : Extended::infinity(negative);
    }
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) {
        return Extended::fromParts(negative, 0, 0);
    }
    std::int64_t exponent = std::int64_t{a.exponent_} + b.exponent_;
    // Both significands are at least 2^63, so the product is at least 2^126 and normalising moves
    // it by at most one bit. For 1 * 1 it is 2^126, which becomes 2^127 with the exponent going
    // from -126 to -127.
    const U128 p = normalise(product(a.significand_, b.significand_), exponent);
    return round128(negative, p, exponent);
}

Extended productError(Extended a, Extended b) {
    if (!a.isFinite() || !b.isFinite() || a.isZero() || b.isZero()) {
        return {};
    }
    std::int64_t exponent = std::int64_t{a.exponent_} + b.exponent_;
    const bool negative = a.negative_ != b.negative_;
    const U128 p = normalise(product(a.significand_, b.significand_), exponent);
    // Repeats the steps of operator* so that the error belongs to exactly the rounding the product
    // had.
    const Extended rounded = round128(negative, p, exponent);
    // The rounded product kept hi, or hi + 1 (one unit of 2^(exponent + 64)).
    if (rounded.significand_ == p.high && rounded.exponent_ == exponent + 64) {
        // Rounded down: the error is the low half that was cut off, and its 64 bits fit a
        // significand without rounding.
        return Extended::fromParts(negative, p.low, exponent);
    }
    // Rounded up by 2^64 units of the low half: the error is low - 2^64, so the sign flips and the
    // magnitude is 2^64 - low, which the unsigned negation gives.
    return Extended::fromParts(!negative, std::uint64_t{0} - p.low, exponent);
}

Extended operator/(Extended a, Extended b) {
    using Kind = Extended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.isNaN() || b.isNaN()) {
        return Extended::quietNaN();
    }
    if (a.isInfinite()) {
        return b.isInfinite() ? Extended::quietNaN() : Extended::infinity(negative);
    }
    if (b.isInfinite()) {
        return Extended::fromParts(negative, 0, 0);
    }
    if (b.kind_ == Kind::Zero) {
        return a.kind_ == Kind::Zero ? Extended::quietNaN() : Extended::infinity(negative);
    }
    if (a.kind_ == Kind::Zero) {
        return Extended::fromParts(negative, 0, 0);
    }
    // The quotient of the significands lies in (1/2, 2): scaled by 2^63 or
    // 2^64 so that it has exactly 64 bits, and rounded from the remainder.
    const std::uint64_t sa = a.significand_;
    const std::uint64_t sb = b.significand_;
    std::int64_t exponent = std::int64_t{a.exponent_} - b.exponent_;
    std::uint64_t r = 0;
    std::uint64_t q = 0;
    if (sa >= sb) {
        // The dividend is sa * 2^63. Its high half, sa / 2, is below sb, so the quotient fits in
        // 64 bits, and as sa >= sb it is at least 2^63.
        q = wide::divideNormalised({sa >> 1, sa << 63}, sb, r);
        exponent -= 63;
    } else {
        // Here sa < sb, so the dividend can be sa * 2^64. For 1 / 1.5 the quotient is two thirds
        // of 2^64 with exponent -64.
        q = wide::divideNormalised({sa, 0}, sb, r);
        exponent -= 64;
    }
    // r < sb: compare r with sb / 2 without overflow.
    const std::uint64_t other = sb - r;
    if (r > other || (r == other && (q & 1u) != 0)) {
        ++q;
        if (q == 0) {
            q = kTopBit;
            ++exponent;
        }
    }
    return Extended::fromParts(negative, q, exponent);
}

Extended sqrt(Extended a) {
    using Kind = Extended::Kind;
    // A negative zero passes this test and is returned unchanged below.
    if (a.isNaN() || (a.negative_ && a.kind_ != Kind::Zero)) {
        return Extended::quietNaN();
    }
    if (a.kind_ != Kind::Finite) {
        return a;  // +-0, +infinity
    }
    // a = R * 2^e with R = sig * 2^64 or sig * 2^63 and e even: the root is
    // floor(sqrt(R)), in [2^63, 2^64), rounded from R's remainder.
    const bool odd = (a.exponent_ & 1) != 0;
    const U128 radicand =
        odd ? U128{a.significand_ >> 1, a.significand_ << 63} : U128{a.significand_, 0};
    // Subtracting 63 from an odd exponent or 64 from an even one leaves an even number, so the
    // halving is exact. For 4, which is 2^63 * 2^-61, R is 2^126 and the half exponent -62; the
    // root 2^63 then gives 2.
    const std::int64_t halfExponent = (std::int64_t{a.exponent_} - (odd ? 63 : 64)) / 2;

    // A double estimate good to about 2^11, one correction step in double,
    // then the exact floor by comparison.
    const double estimate =
        std::sqrt(std::ldexp(static_cast<double>(a.significand_), odd ? 63 : 64));
    // The estimate can round up to 2^64, which a 64-bit integer cannot hold, so it is capped at
    // all ones.
    std::uint64_t root =
        estimate >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
    if (root < kTopBit) {
        root = kTopBit;
    }
    {
        // One Newton step, root + (R - root^2) / (2 root). The difference is taken exactly in 128
        // bits and turned into a double only afterwards, since subtracting two nearly equal
        // doubles would lose it.
        const U128 square = product(root, root);
        const bool below = less(square, radicand);
        const U128 d = below ? subtract(radicand, square) : subtract(square, radicand);
        const double gap = static_cast<double>(d.high) * 0x1p64 + static_cast<double>(d.low);
        const double step = gap / (2.0 * static_cast<double>(root));
        const auto s = static_cast<std::uint64_t>(std::min(step, 0x1p62));  // truncated
        if (below) {
            root = root > ~std::uint64_t{0} - s ? ~std::uint64_t{0} : root + s;
        } else {
            // Cannot wrap: root is at least 2^63 and s at most 2^62.
            root = root - s < kTopBit ? kTopBit : root - s;
        }
    }
    // These two loops make the result independent of the estimate: down while root^2 exceeds R,
    // then up while (root + 1)^2 does not. The test for all ones stops root + 1 from wrapping to
    // 0, whose square would pass.
    while (less(radicand, product(root, root))) {
        --root;
    }
    while (root != ~std::uint64_t{0} && !less(radicand, product(root + 1, root + 1))) {
        ++root;
    }
    // sqrt(R) >= root + 1/2 exactly when R - root^2 > root (never equal).
    const U128 rest = subtract(radicand, product(root, root));
    std::int64_t exponent = halfExponent;
    // (root + 1/2)^2 is root^2 + root + 1/4. The remainder is an integer, so it never meets the
    // quarter and no tie can occur. It can reach 2 root, beyond 64 bits, hence the look at the
    // high half.
    if (rest.high != 0 || rest.low > root) {
        ++root;
        if (root == 0) {
            root = kTopBit;
            ++exponent;
        }
    }
    return Extended::fromParts(false, root, exponent);
}

Extended operator+(Extended a, Extended b) {
    using Kind = Extended::Kind;
    if (a.isNaN() || b.isNaN()) {
        return Extended::quietNaN();
    }
    if (a.isInfinite() || b.isInfinite()) {
        if (a.isInfinite() && b.isInfinite() && a.negative_ != b.negative_) {
            return Extended::quietNaN();
        }
        return a.isInfinite() ? a : b;
    }
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) {
        if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) {
            // The sum of two zeros is -0 only when both are negative.
            return Extended::fromParts(a.negative_ && b.negative_, 0, 0);
        }
        return a.kind_ == Kind::Zero ? b : a;
    }
    // |a| >= |b| from here.
    if (a.exponent_ < b.exponent_ ||
        (a.exponent_ == b.exponent_ && a.significand_ < b.significand_)) {
        // Comparing exponents first orders the magnitudes because both significands have their top
        // bit set. After the swap the shift is not negative, the subtraction cannot go below zero,
        // and the result takes a's sign.
        std::swap(a, b);
    }
    const std::int64_t shift = std::int64_t{a.exponent_} - b.exponent_;
    // The larger significand sits in the high half, so the exponent now refers to the last bit of
    // the low half, 64 places down.
    std::int64_t exponent = std::int64_t{a.exponent_} - 64;
    const U128 x{a.significand_, 0};
    U128 y{b.significand_, 0};
    bool sticky = false;
    if (shift >= 128) {
        y = {0, 0};
        sticky = true;
    } else if (shift >= 64) {
        const auto s = static_cast<int>(shift - 64);
        // The left shift isolates the s bits that the right shift drops. With s = 0 nothing is
        // dropped, and the shift by 64 must not be made.
        sticky = s > 0 && (b.significand_ << (64 - s)) != 0;
        y = {0, s == 0 ? b.significand_ : b.significand_ >> s};
    } else if (shift > 0) {
        const auto s = static_cast<int>(shift);
        // For shifts below 64 the whole smaller operand fits in the two halves, so nothing is
        // lost.
        y = {b.significand_ >> s, b.significand_ << (64 - s)};
    }
    // A lost part of the smaller operand is kept as a set last bit: there
    // are 63 bits below the rounding position, so this decides the rounding
    // just as the lost bits would.
    if (sticky) {
        y.low |= 1u;
    }
    if (a.negative_ == b.negative_) {
        U128 sum{x.high + y.high, x.low + y.low};
        if (sum.low < x.low) {
            ++sum.high;
        }
        // A sum smaller than one of its terms has wrapped past 2^128. For 1 + 1 the high half
        // becomes 0; the shift right puts the carry back as the top bit and the exponent rises by
        // one.
        if (less(sum, x)) {  // carry out
            // The bit shifted out is kept in the last place, so that round128 still sees that
            // something lies below a tie.
            const std::uint64_t lost = sum.low & 1u;
            sum = {(sum.high >> 1) | kTopBit, (sum.low >> 1) | (sum.high << 63) | lost};
            ++exponent;
        }
        return round128(a.negative_, sum, exponent);
    }
    U128 difference = subtract(x, y);
    if (difference.high == 0 && difference.low == 0) {
        return {};  // +0 when rounding to nearest
    }
    // Near-equal operands can cancel many leading bits, but those differences are exact. Bits are
    // lost only from a shift of 65 on, where the difference stays above 2^126 and moves up by one
    // bit at most, so the set last bit remains far below the rounding position.
    difference = normalise(difference, exponent);
    return round128(a.negative_, difference, exponent);
}

int Extended::compare(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN()) {
        // The comparison operators test for -1 and 0 only, so 2 makes every one of them false when
        // a NaN is involved.
        return 2;
    }
    if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) {
        return 0;
    }
    // The order of magnitudes, then the signs.
    const auto magnitude = [](Extended v) {
        return v.kind_ == Kind::Zero ? 0 : v.kind_ == Kind::Infinite ? 2 : 1;
    };
    // A zero counts as non-negative whatever its sign, so -0 against a positive value is settled
    // by magnitude.
    const bool an = a.negative_ && a.kind_ != Kind::Zero;
    const bool bn = b.negative_ && b.kind_ != Kind::Zero;
    if (an != bn) {
        return an ? -1 : 1;
    }
    int m = 0;
    // Zero ranks below finite and finite below infinite. Two infinities of the same sign leave m
    // at 0 and compare equal.
    if (magnitude(a) != magnitude(b)) {
        m = magnitude(a) < magnitude(b) ? -1 : 1;
    } else if (a.kind_ == Kind::Finite) {
        if (a.exponent_ != b.exponent_) {
            m = a.exponent_ < b.exponent_ ? -1 : 1;
        } else if (a.significand_ != b.significand_) {
            m = a.significand_ < b.significand_ ? -1 : 1;
        }
    }
    // Among negative values the larger magnitude is the smaller number.
    return an ? -m : m;
}

std::int32_t nearestInt32(Extended v) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (v.isNaN() || v.isZero()) {
        return 0;
    }
    // The power of two of the leading bit: the magnitude is at least 2^top and below 2^(top + 1).
    const std::int64_t top = std::int64_t{v.exponent()} + 63;
    // From 2^31 on the result is the end of the range, which for -2^31 is also the exact value.
    if (v.isInfinite() || top >= 31) {
        return v.negative() ? Limits::min() : Limits::max();
    }
    if (top < -1) {
        return 0;  // below one half
    }
    const int drop = -v.exponent();  // 33 to 64 bits
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    // For 2.5, drop is 62, n is 2 and the rest is exactly half, so the even 2 stays; 3.5 gives n =
    // 3 with the same rest and goes to 4.
    const std::uint64_t rest = drop == 64 ? v.significand() : v.significand() & ((half << 1) - 1);
    std::uint64_t n = drop == 64 ? 0 : v.significand() >> drop;
    if (rest > half || (rest == half && (n & 1u) != 0)) {
        ++n;
    }
    const auto magnitude = static_cast<std::int64_t>(n);  // at most 2^31
    // Rounding up can carry n to 2^31, as for 2147483647.5: the positive side is cut to
    // 2147483647, while -2^31 is in range.
    return static_cast<std::int32_t>(v.negative()
                                         ? std::max<std::int64_t>(-magnitude, Limits::min())
                                         : std::min<std::int64_t>(magnitude, Limits::max()));
}

}  // namespace optics
