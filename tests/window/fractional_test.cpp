// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window at a fractional device pixel ratio (run with QT_SCALE_FACTOR
// 1.25, 1.5 or 1.75). Shown pixel for pixel, some picture pixels would be
// one device pixel wide and others two; the picture must show evenly: every
// hatch line as much ink as any other, uniform ground exact.

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>

#include "form_support.h"

using namespace windowtest;

namespace {

// The teal hatch over the navy ground: only teal carries green.
double greenInk(QRgb pixel) { return qGreen(pixel) / 128.0; }

}  // namespace

class TestFractional : public QObject {
    Q_OBJECT

  private:
    std::optional<TForm1> form_;
    TForm1& form() { return *form_; }

  private slots:
    void init() {
        form_.emplace();
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }
    void cleanup() { form_.reset(); }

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
