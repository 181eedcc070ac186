// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window at a device pixel ratio of 2 (run with QT_SCALE_FACTOR=2): the
// picture keeps one picture pixel per 2 × 2 device pixels, and mouse
// positions, now in half pixels, still name picture pixels.

#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <optional>

#include "form_support.h"

using namespace windowtest;

class TestHighDpi : public FormTest {
    Q_OBJECT

  public:
    TestHighDpi() : FormTest(false) {}

  private slots:
    void scaled() { QCOMPARE(form().devicePixelRatio(), 2.0); }

    // No smoothing: every device pixel is the colour of its picture pixel.
    void pictureStaysCrisp() {
        press(form(), Qt::LeftButton, {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        const QImage shown = shownPicture(*form().pic);
        QCOMPARE(shown.size(), QSize(2 * kPicWidth, 2 * kPicHeight));
        const QString diff = difference(shown, form().pic->canvas(), 2);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A move repaints only the rays it changed: what the window holds stays
    // the canvas all along the drag.
    void storedPictureFollowsTheDrag() {
        const QString diff = dragDifference(form());
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void pressThroughWindow() {
        press(form(), Qt::LeftButton, {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        QCOMPARE(form().demonstration().source().x, 100);
        QCOMPARE(form().demonstration().source().y, 50);
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(10, 15, QPoint(100, 50)).canvas);
    }

    // Both device pixels of a picture pixel, and the half pixels left of
    // and above the picture, which belong to pixel -1.
    void halfPixels_data() {
        QTest::addColumn<QPointF>("logical");
        QTest::addColumn<QPoint>("source");
        QTest::newRow("first device pixel") << QPointF(100.0, 50.0) << QPoint(100, 50);
        QTest::newRow("second device pixel") << QPointF(100.5, 50.5) << QPoint(100, 50);
        QTest::newRow("next picture pixel") << QPointF(101.0, 51.0) << QPoint(101, 51);
        QTest::newRow("half a pixel outside") << QPointF(-0.5, -0.5) << QPoint(-1, -1);
    }
    void halfPixels() {
        QFETCH(QPointF, logical);
        QFETCH(QPoint, source);
        QMouseEvent event(QEvent::MouseButtonPress, logical, form().pic->mapToGlobal(logical),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form().pic, &event);
        QCOMPARE(form().demonstration().source().x, source.x());
        QCOMPARE(form().demonstration().source().y, source.y());
    }
};

QTEST_MAIN(TestHighDpi)
#include "highdpi_test.moc"
