#pragma once

// Helpers of the window tests: the frames the drawing code makes on its own,
// to compare the window's picture with, and mouse events in picture
// coordinates sent through the window, as the platform sends them (so that
// Qt's routing and its implicit grab are part of what is tested).

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWindow>

#include <cstdint>
#include <optional>

#include "drawing/canvas.h"
#include "drawing/scene.h"
#include "optics/experiment.h"
#include "optics/readouts.h"
#include "window/form1.h"
#include "window/picture.h"

namespace windowtest {

// The picture's place and size in the window, and the point of incidence
// they give: half the picture's size.
inline const QPoint kPicOrigin{8, 8};
constexpr int kPicWidth = 450;
constexpr int kPicHeight = 400;
constexpr std::int32_t kXi = 225;
constexpr std::int32_t kYi = 200;

struct Frame {
    drawing::Canvas canvas{kPicWidth, kPicHeight};
    drawing::RayFrame ray;
};

// What the picture holds for the slider positions n1pos, n2pos (index =
// position / 10): the empty scene, or the scene with the ray from `source`.
inline Frame expectedFrame(int n1pos, int n2pos, std::optional<QPoint> source = std::nullopt) {
    optics::Experiment experiment;
    experiment.n1 = static_cast<float>(optics::indexFromPosition(n1pos));
    experiment.n2 = static_cast<float>(optics::indexFromPosition(n2pos));
    experiment.xi = kXi;
    experiment.yi = kYi;
    Frame frame;
    drawing::retrace(frame.canvas, experiment);
    if (source) {
        frame.ray = drawing::rayon(frame.canvas, experiment, source->x(), source->y(), kXi, kYi);
    }
    return frame;
}

// Empty when equal, otherwise where the first difference is.
inline QString difference(const drawing::Canvas& actual, const drawing::Canvas& expected) {
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

inline int count(const drawing::Canvas& canvas, drawing::Color colour, int fromRow, int toRow) {
    int n = 0;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            n += canvas.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

// Mouse events at picture coordinates, delivered to the window. QTest keeps
// the buttons pressed through these calls and moves carry them.
inline void press(TForm1& form, Qt::MouseButton button, QPoint at) {
    QTest::mousePress(form.windowHandle(), button, {}, at + kPicOrigin);
}
inline void moveTo(TForm1& form, QPoint at) {
    QTest::mouseMove(form.windowHandle(), at + kPicOrigin);
}
inline void release(TForm1& form, Qt::MouseButton button, QPoint at) {
    QTest::mouseRelease(form.windowHandle(), button, {}, at + kPicOrigin);
}

}  // namespace windowtest

#define COMPARE_CANVAS(actual, expected)                                    \
    do {                                                                    \
        const QString diff_ = windowtest::difference((actual), (expected)); \
        QVERIFY2(diff_.isEmpty(), qPrintable(diff_));                       \
    } while (false)
