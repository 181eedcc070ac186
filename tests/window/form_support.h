// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers of the window tests: the frames the scene draws on its own,
// to compare the window's picture with, and mouse events in picture
// coordinates sent through the window, as the platform sends them (so that
// Qt's routing and its implicit grab are part of what is tested).

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "optics/experiment.h"
#include "raster/canvas.h"
#include "tests/support/expected_frame.h"
#include "tests/window/difference.h"
#include "tests/window/test_form.h"
#include "window/picture.h"
#include "window/scrollbar.h"

namespace windowtest {

// The picture's place and size in the window, and the point of incidence:
// its centre.
inline const QPoint kPicOrigin{8, 8};
constexpr int kPicWidth = optics::kPictureWidth;
constexpr int kPicHeight = optics::kPictureHeight;
constexpr std::int32_t kXi = kPicWidth / 2;
constexpr std::int32_t kYi = kPicHeight / 2;

using Frame = testsupport::ExpectedFrame;

// What the picture holds for the slider positions n1pos, n2pos (index =
// position / 10): the empty scene, or the scene with the ray from `source`.
inline Frame expectedFrame(int n1pos, int n2pos, std::optional<QPoint> source = std::nullopt) {
    if (source) {
        return testsupport::expectedFrame(n1pos, n2pos, raster::Point{source->x(), source->y()});
    }
    return testsupport::expectedFrame(n1pos, n2pos);
}

// A fresh window for every test function: the test classes of the window
// derive from this one and reach the window through form().
class FormTest : public QObject {
    Q_OBJECT

  public:
    // Waits for the window to be active, or only exposed where the platform
    // does not activate it.
    explicit FormTest(bool waitActive = true) : waitActive_(waitActive) {}

  protected:
    TestForm& form() { return *form_; }

  private slots:
    void init() {
        form_.emplace();
        form_->show();
        if (waitActive_) {
            QVERIFY(QTest::qWaitForWindowActive(&*form_));
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(&*form_));
        }
    }
    void cleanup() { form_.reset(); }

  private:
    bool waitActive_;
    std::optional<TestForm> form_;
};

// What the picture shows when painted afresh.
inline QImage shownPicture(TPicture& pic) {
    return pic.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline int count(const raster::Canvas& canvas, raster::Color colour, int fromRow, int toRow) {
    int n = 0;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            n += canvas.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

// What the window's backing store holds now: the device pixels last painted
// (empty unless the store is a raster image).
inline QImage backingStoreImage(QWidget& window) {
    QPaintDevice* device = window.backingStore()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) {
        return {};
    }
    return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
}

// Empty when what the window's backing store holds over the picture (what was
// last painted and flushed, unlike QWidget::grab(), which paints afresh) is
// the canvas, each picture pixel a square of device pixels. Only the device
// pixels the grab returns are compared: under a device pixel ratio of 2 the
// offscreen platform of Qt 6.4 returns the window's size in device pixels,
// its top-left quarter. Where the notice shows, it covers the picture.
inline QString storedDifference(TestForm& form) {
    const int scale = static_cast<int>(form.devicePixelRatio());
    const QImage stored = form.windowHandle()
                              ->screen()
                              ->grabWindow(form.winId())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QRect picture(kPicOrigin * scale, QSize(kPicWidth, kPicHeight) * scale);
    const QRect notice = form.etiqreflex->isVisible()
                             ? form.etiqreflex->geometry().translated(-kPicOrigin)
                             : QRect();
    const QString diff = difference(stored.copy(picture & stored.rect()), form.pic->canvas(), scale,
                                    Extent::AsFarAsShown, notice);
    return diff.isEmpty() ? diff : QStringLiteral("stored picture: ") + diff;
}

// Mouse events at picture coordinates, delivered to the window. QTest keeps
// the buttons pressed through these calls and moves carry them.
inline void press(TestForm& form, Qt::MouseButton button, QPoint at) {
    QTest::mousePress(form.windowHandle(), button, {}, at + kPicOrigin);
}
inline void moveTo(TestForm& form, QPoint at) {
    QTest::mouseMove(form.windowHandle(), at + kPicOrigin);
}
inline void release(TestForm& form, Qt::MouseButton button, QPoint at) {
    QTest::mouseRelease(form.windowHandle(), button, {}, at + kPicOrigin);
}

// A left-button drag over the picture and past its edges, with an index
// change half-way, each step painted as the event loop paints it: empty when
// after every step the stored picture is the canvas, and the canvas the
// frame the scene draws.
inline QString dragDifference(TestForm& form) {
    const QPoint path[] = {{100, 50},     {101, 50},  {150, 90}, {300, 250}, {320, 260},
                           {400, 300},    {200, 60},  {2, 3},    {447, 398}, {-40, 500},
                           {1000, -1000}, {225, 200}, {225, 20}, {10, 200},  {100, 50}};
    press(form, Qt::LeftButton, path[0]);
    QCoreApplication::processEvents();
    int n1pos = 10;
    int step = 0;
    for (const QPoint& at : path) {
        if (++step == 8) {
            n1pos = 20;
            form.n1scroll->setValue(n1pos);
        }
        moveTo(form, at);
        QCoreApplication::processEvents();
        QString diff = difference(form.pic->canvas(), expectedFrame(n1pos, 15, at).canvas);
        if (diff.isEmpty()) {
            diff = storedDifference(form);
        }
        if (!diff.isEmpty()) {
            return QStringLiteral("at (%1, %2): %3").arg(at.x()).arg(at.y()).arg(diff);
        }
    }
    release(form, Qt::LeftButton, path[0]);
    return {};
}

}  // namespace windowtest

#define COMPARE_CANVAS(actual, expected)                                    \
    do {                                                                    \
        const QString diff_ = windowtest::difference((actual), (expected)); \
        QVERIFY2(diff_.isEmpty(), qPrintable(diff_));                       \
    } while (false)
