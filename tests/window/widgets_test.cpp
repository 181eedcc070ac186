// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small pieces of the window layer: the picture pixel of a mouse
// position, the window's place on a screen.

#include <QTest>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "window/picture.h"
#include "window/screen.h"

class TestWidgets : public QObject {
    Q_OBJECT

  private slots:
    void picturePixels_data() {
        QTest::addColumn<double>("logical");
        QTest::addColumn<int>("pixel");
        QTest::newRow("whole") << 12.0 << 12;
        QTest::newRow("within a pixel") << 12.99 << 12;
        QTest::newRow("just left of 0") << -0.01 << -1;
        QTest::newRow("negative half") << -3.5 << -4;
        QTest::newRow("far left") << -1e300 << INT_MIN;
        QTest::newRow("far right") << 1e300 << INT_MAX;
        QTest::newRow("INT_MAX + 0.5") << 2147483647.5 << INT_MAX;
        QTest::newRow("INT_MIN exactly") << -2147483648.0 << INT_MIN;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << INT_MAX;
        QTest::newRow("NaN") << std::nan("") << 0;
    }
    void picturePixels() {
        QFETCH(double, logical);
        QFETCH(int, pixel);
        QCOMPARE(picturePixel(logical), pixel);
    }

    // Centred in the available area; where the window does not fit, its
    // top-left corner stays in the area (a panel above or left of it
    // included).
    void centredOrigin_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("fits") << QRect(0, 0, 1024, 768) << QPoint(173, 174);
        QTest::newRow("panel above") << QRect(0, 30, 1024, 738) << QPoint(173, 189);
        QTest::newRow("panel on the left") << QRect(48, 0, 976, 768) << QPoint(197, 174);
        QTest::newRow("too narrow") << QRect(0, 0, 640, 768) << QPoint(0, 174);
        QTest::newRow("too low") << QRect(0, 0, 1024, 400) << QPoint(173, 0);
        QTest::newRow("too small, under a panel") << QRect(0, 27, 640, 373) << QPoint(0, 27);
        QTest::newRow("second screen") << QRect(1920, -200, 1024, 768) << QPoint(2093, -26);
        QTest::newRow("exactly the size") << QRect(5, 6, 677, 419) << QPoint(5, 6);
    }
    void centredOrigin() {
        QFETCH(const QRect, available);
        QFETCH(const QPoint, expected);
        QCOMPARE(::centredOrigin(available, QSize(677, 419)), expected);
    }
};

QTEST_MAIN(TestWidgets)
#include "widgets_test.moc"
