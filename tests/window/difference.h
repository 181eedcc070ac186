// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLatin1Char>
#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>

namespace windowtest {

// How much of the expected picture a comparison covers: all of it, or as
// much as the actual image holds.
enum class Extent { Whole, AsFarAsShown };

// The one image comparison of the window tests: empty when `actual` shows
// `expected`, each pixel of `expected` a square of scale x scale pixels of
// `actual`, otherwise where the first difference is. The pixels of
// `expected` inside `hidden` are not compared. For anything with width(),
// height() and a 32-bit pixel(x, y): canvases and QImages.
template <class Actual, class Expected>
QString difference(const Actual& actual, const Expected& expected, int scale = 1,
                   Extent extent = Extent::Whole, QRect hidden = {}) {
    const int width = expected.width() * scale;
    const int height = expected.height() * scale;
    if (extent == Extent::Whole && (actual.width() != width || actual.height() != height)) {
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(width)
            .arg(height);
    }
    for (int y = 0; y < std::min(height, static_cast<int>(actual.height())); ++y) {
        for (int x = 0; x < std::min(width, static_cast<int>(actual.width())); ++x) {
            const QPoint at(x / scale, y / scale);
            if (hidden.contains(at) || actual.pixel(x, y) == expected.pixel(at.x(), at.y())) {
                continue;
            }
            return QStringLiteral("pixel (%1, %2) is #%3, expected #%4 (of (%5, %6))")
                .arg(x)
                .arg(y)
                .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                .arg(expected.pixel(at.x(), at.y()), 8, 16, QLatin1Char('0'))
                .arg(at.x())
                .arg(at.y());
        }
    }
    return {};
}

}  // namespace windowtest
