// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>

namespace windowtest {

// The focus frame a slider draws, told from its picture with and without
// the keyboard focus: the pixels focus changes.
struct FocusFrame {
    int pixels = 0;            // pixels focus changes
    int ofMainColour = 0;      // of those, in the colour most of them have
    QRgb colour = 0;           // that colour (the rounded corners are blends)
    double leastContrast = 0;  // of that colour with any pixel it borders
};

// Relative luminance and contrast ratio, as the accessibility guidelines
// reckon them for a focus indicator (at least 3:1).
inline double relativeLuminance(QRgb c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

inline double contrastRatio(QRgb a, QRgb b) {
    const double la = relativeLuminance(a) + 0.05;
    const double lb = relativeLuminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// Grabs `slider` with the focus, then again once `other` has it.
inline FocusFrame focusFrame(QWidget& slider, QWidget& other) {
    slider.setFocus();
    const QImage focused = slider.grab().toImage().convertToFormat(QImage::Format_RGB32);
    other.setFocus();
    const QImage plain = slider.grab().toImage().convertToFormat(QImage::Format_RGB32);
    FocusFrame frame;
    if (focused.size() != plain.size()) {
        return frame;
    }
    const auto inFrame = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < focused.width() && y < focused.height() &&
               focused.pixel(x, y) != plain.pixel(x, y);
    };
    std::map<QRgb, int> colours;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (inFrame(x, y)) {
                ++colours[focused.pixel(x, y)];
                ++frame.pixels;
            }
        }
    }
    if (colours.empty()) {
        return frame;
    }
    const auto most =
        std::max_element(colours.begin(), colours.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    frame.colour = most->first;
    frame.ofMainColour = most->second;
    frame.leastContrast = 100;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (!inFrame(x, y) || focused.pixel(x, y) != frame.colour) {
                continue;
            }
            const QPoint around[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const QPoint& p : around) {
                if (p.x() < 0 || p.y() < 0 || p.x() >= focused.width() ||
                    p.y() >= focused.height() || inFrame(p.x(), p.y())) {
                    continue;
                }
                frame.leastContrast =
                    std::min(frame.leastContrast, contrastRatio(frame.colour, focused.pixel(p)));
            }
        }
    }
    return frame;
}

}  // namespace windowtest
