// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/ellipse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "raster/exact.h"

namespace raster {

using exact::uint128;

EllipseRows::EllipseRows(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom)
    : top_(top),
      bottom_(bottom - 1),
      centreX_(left + right - 1),
      centreY_(top + bottom - 1),
      halfWidth_(right - 1 - left),
      p_(2 * (right - 1 - left) + 1),
      q_(2 * (bottom - 1 - top) + 1) {}

namespace {

// Below this P and Q, both sides of the test stay under 2^62: it is made in
// 64-bit arithmetic (the source's marker is 10 x 10, P = Q = 19).
constexpr std::int64_t kNarrow = std::int64_t{1} << 15;

}  // namespace

Span EllipseRows::row(std::int64_t y) const {
    if (y < top_ || y > bottom_) return {};
    const std::int64_t v = 2 * y - centreY_;
    if (p_ < kNarrow && q_ < kNarrow) {
        const auto q = static_cast<std::uint64_t>(q_);
        const auto spread =
            static_cast<std::uint64_t>(q_ - 2 * v) * static_cast<std::uint64_t>(q_ + 2 * v);
        const std::uint64_t bound =
            static_cast<std::uint64_t>(p_) * static_cast<std::uint64_t>(p_) * spread;
        const auto covered = [q, bound](std::int64_t u) {
            const std::uint64_t w = 2 * static_cast<std::uint64_t>(u) * q;
            return w * w < bound;
        };
        const double guess = static_cast<double>(p_) * std::sqrt(static_cast<double>(spread)) /
                             (2.0 * static_cast<double>(q_));
        return walk(covered, guess);
    }
    // Positive, since |2v| <= 2B < Q inside the box.
    const auto spread = static_cast<uint128>((q_ - 2 * v)) * static_cast<uint128>(q_ + 2 * v);
    const auto pp = static_cast<uint128>(p_) * static_cast<uint128>(p_);
    const auto covered = [&](std::int64_t u) {
        const uint128 w = 2 * static_cast<uint128>(u) * static_cast<uint128>(q_);
        return exact::productLess(w, w, pp, spread);
    };

    // u runs over the values of the parity of A (= that of Cx), from 0 or 1 up to A.
    const long double guess = static_cast<long double>(p_) *
                              std::sqrt(static_cast<long double>(spread)) /
                              (2.0L * static_cast<long double>(q_));
    return walk(covered, guess);
}

template <class Covered, class Real>
Span EllipseRows::walk(const Covered& covered, Real guess) const {
    // The guess only starts the search: the last covered u is found exactly.
    std::int64_t u =
        static_cast<std::int64_t>(std::clamp(guess, Real{0}, static_cast<Real>(halfWidth_)));
    if ((u - halfWidth_) % 2 != 0) --u;
    if (u < 0) u += 2;
    while (u + 2 <= halfWidth_ && covered(u + 2)) u += 2;
    while (u >= 0 && !covered(u)) u -= 2;
    if (u < 0) return {};
    return {(centreX_ - u) / 2, (centreX_ + u) / 2};
}

}  // namespace raster
