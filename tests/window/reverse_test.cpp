// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window under a right-to-left layout, as Qt's -reverse asks for it: its
// layout is fixed to the pixel round a picture that cannot be mirrored, so
// it stays as it is, readouts reading "Incidence: 39.8 °" and the sliders
// moving the way their arrow keys point.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <memory>

#include "tests/window/test_form.h"
#include "window/picture.h"
#include "window/readout.h"
#include "window/scrollbar.h"

class TestReverse : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }

    // The same press and keys give the same window, pixel for pixel, in
    // either direction.
    void sameWindowBothWays() {
        const QImage leftToRight = driven();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        const QImage rightToLeft = driven();
        QCOMPARE(rightToLeft.size(), leftToRight.size());
        int differing = 0;
        QRect where;
        for (int y = 0; y < leftToRight.height(); ++y) {
            for (int x = 0; x < leftToRight.width(); ++x) {
                if (leftToRight.pixel(x, y) != rightToLeft.pixel(x, y)) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
            }
        }
        QVERIFY2(differing == 0,
                 qPrintable(QStringLiteral("%1 pixels differ right to left, within (%2, %3) "
                                           "%4 x %5")
                                .arg(differing)
                                .arg(where.x())
                                .arg(where.y())
                                .arg(where.width())
                                .arg(where.height())));
    }

  private:
    // A press at (100, 50) in the picture, Right on n1 and Left on n2; the
    // window's picture after them.
    static QImage driven() {
        windowtest::TestForm form;
        form.show();
        if (!QTest::qWaitForWindowActive(&form)) {
            return {};
        }
        QTest::mousePress(form.pic, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseRelease(form.pic, Qt::LeftButton, {}, QPoint(100, 50));
        form.n1scroll->setFocus();
        QTest::keyClick(form.n1scroll, Qt::Key_Right);
        form.n2scroll->setFocus();
        QTest::keyClick(form.n2scroll, Qt::Key_Left);
        if (form.n1scroll->value() != 11 || form.n2scroll->value() != 14 ||
            form.etiqi->text() != QStringLiteral("Incidence: 39.8 °")) {
            return {};
        }
        return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

QTEST_MAIN(TestReverse)
#include "reverse_test.moc"
