// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window at a fractional device pixel ratio (run with QT_SCALE_FACTOR
// 1.25, 1.5 or 1.75). Shown pixel for pixel, some picture pixels would be
// one device pixel wide and others two; the picture must show evenly: every
// hatch line as much ink as any other, uniform ground exact.

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "form_support.h"
#include "requirements.h"

using namespace windowtest;

namespace {

// The teal hatch over the navy ground: only teal carries green.
double greenInk(QRgb pixel) { return qGreen(pixel) / 128.0; }

}  // namespace

class TestFractional : public FormTest {
    Q_OBJECT

  public:
    TestFractional() : FormTest(false) {}

  private slots:
    void initTestCase() { requireWindowFaces(); }

    void scaled() {
        const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        QVERIFY(ratio > 1 && ratio < 2);
        QCOMPARE(form().devicePixelRatio(), ratio);
    }

    // Each crossing of a device row with a hatch line holds the ink of one
    // picture pixel scaled by the ratio, whichever line and row; shown pixel
    // for pixel, crossings would be one or two device pixels wide.
    void hatchLinesEven() {
        const double ratio = form().devicePixelRatio();
        const QImage shown = form().pic->grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::vector<double> inks;
        // Rows of the lower, hatched medium, away from the boundary and the
        // bottom edge; columns away from the normal and the side edges.
        const int top = static_cast<int>((kYi + 10) * ratio);
        const int bottom = static_cast<int>((kPicHeight - 10) * ratio);
        const int normalLeft = static_cast<int>((kXi - 6) * ratio);
        const int normalRight = static_cast<int>((kXi + 6) * ratio);
        for (int y = top; y < bottom; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            double ink = 0;
            int start = -1;
            for (int x = 0; x < shown.width(); ++x) {
                const bool lit = qGreen(line[x]) > 0;
                if (lit && start < 0) {
                    start = x;
                    ink = 0;
                }
                if (lit) {
                    ink += greenInk(line[x]);
                }
                if ((!lit || x + 1 == shown.width()) && start >= 0) {
                    const int end = lit ? x + 1 : x;
                    const bool clear = start > 2 && end < shown.width() - 2 &&
                                       (end < normalLeft || start > normalRight);
                    if (clear) {
                        inks.push_back(ink);
                    }
                    start = -1;
                }
            }
        }
        QVERIFY(inks.size() > 1000);
        const auto [least, most] = std::minmax_element(inks.begin(), inks.end());
        qInfo("%zu crossings, ink %.3f to %.3f device pixels (ratio %.2f)", inks.size(), *least,
              *most, ratio);
        QVERIFY2(*most - *least <= 0.35 * ratio,
                 qPrintable(QStringLiteral("hatch crossings hold %1 to %2 device pixels of ink")
                                .arg(*least)
                                .arg(*most)));
    }

    // A move repaints only what it changed, and smoothing spreads a picture
    // pixel into its neighbours' device pixels: what the window holds must
    // still be, after every step of a drag, what a whole repaint shows (the
    // old ray leaves no trace).
    void storedPictureFollowsTheDrag() {
        const double ratio = form().devicePixelRatio();
        const QPoint path[] = {{100, 50},  {101, 50}, {150, 90}, {300, 250}, {320, 260},
                               {400, 300}, {200, 60}, {2, 3},    {447, 398}, {225, 20}};
        press(form(), Qt::LeftButton, path[0]);
        QCoreApplication::processEvents();
        for (const QPoint& at : path) {
            moveTo(form(), at);
            QCoreApplication::processEvents();
            const QImage whole = form().pic->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage stored = form()
                                      .windowHandle()
                                      ->screen()
                                      ->grabWindow(form().winId())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            // The picture's device pixels wholly inside it, away from the
            // notice.
            const QPoint origin(static_cast<int>(std::ceil(kPicOrigin.x() * ratio)),
                                static_cast<int>(std::ceil(kPicOrigin.y() * ratio)));
            const QPoint offset = origin - QPoint(static_cast<int>(kPicOrigin.x() * ratio),
                                                  static_cast<int>(kPicOrigin.y() * ratio));
            const QRect notice(static_cast<int>(280 * ratio), static_cast<int>(145 * ratio),
                               static_cast<int>(160 * ratio), static_cast<int>(40 * ratio));
            const int width = std::min(whole.width() - 2, int(stored.width()) - origin.x() - 1);
            const int height = std::min(whole.height() - 2, int(stored.height()) - origin.y() - 1);
            for (int y = 1; y < height; ++y) {
                for (int x = 1; x < width; ++x) {
                    if (notice.contains(x, y)) {
                        continue;
                    }
                    const QRgb a =
                        stored.pixel(origin.x() + x - offset.x(), origin.y() + y - offset.y());
                    const QRgb b = whole.pixel(x, y);
                    const int diff =
                        std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
                    if (diff > 2) {
                        QFAIL(qPrintable(
                            QStringLiteral("at (%1, %2): device pixel (%3, %4) holds #%5, a "
                                           "whole repaint #%6")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(x)
                                .arg(y)
                                .arg(a & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                .arg(b & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
                    }
                }
            }
        }
        release(form(), Qt::LeftButton, path[0]);
    }

    // Where the picture is one colour, the smoothing leaves it exact.
    void uniformGroundExact() {
        const double ratio = form().devicePixelRatio();
        const QImage shown = form().pic->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb navy = form().pic->canvas().pixel(100, 100);
        QCOMPARE(navy, qRgb(0, 0, 128));
        for (int y = static_cast<int>(20 * ratio); y < static_cast<int>(180 * ratio); ++y) {
            for (int x = static_cast<int>(20 * ratio); x < static_cast<int>(200 * ratio); ++x) {
                QCOMPARE(shown.pixel(x, y), navy);
            }
        }
    }
};

QTEST_MAIN(TestFractional)
#include "fractional_test.moc"
