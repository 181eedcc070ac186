// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture's two ways of painting at the whole ratio of QT_SCALE_FACTOR
// (1, 2, 3): its rows copied straight into a raster image (the window's
// backing store, an image the window is rendered into) and drawImage (any
// other device, or the copy turned off) give the same device pixels, the
// total-reflection notice over them, drag step after drag step.

#include <QImage>
#include <QTest>

#include "form_support.h"
#include "window/picture.h"

using namespace windowtest;

namespace {

// The window rendered afresh at its device pixel ratio, with the picture's
// row copy allowed or not.
QImage rendered(TestForm& form, bool rowCopy) {
    TPicture::setRowCopyAllowed(rowCopy);
    const qreal ratio = form.devicePixelRatioF();
    QImage image((QSizeF(form.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    form.render(&image);
    TPicture::setRowCopyAllowed(true);
    return image;
}

}  // namespace

class TestRowCopy : public FormTest {
    Q_OBJECT

  public:
    TestRowCopy() : FormTest(false) {}

  private slots:
    void wholeRatio() {
        const qreal ratio = form().devicePixelRatioF();
        QVERIFY(ratio == 1 || ratio == 2 || ratio == 3);
        QCOMPARE(form().pic->blockSize(), static_cast<int>(ratio));
    }

    // Rendered both ways, with the notice over the picture: the same pixels,
    // and the copy was taken.
    void bothWaysTheSame() {
        press(form(), Qt::LeftButton, {400, 300});
        release(form(), Qt::LeftButton, {400, 300});
        QVERIFY(form().etiqreflex->isVisible());
        const long long before = TPicture::rowCopies();
        const QImage copied = rendered(form(), true);
        QVERIFY(TPicture::rowCopies() > before);
        const long long after = TPicture::rowCopies();
        const QImage drawn = rendered(form(), false);
        QCOMPARE(TPicture::rowCopies(), after);
        QCOMPARE(copied.size(), drawn.size());
        QVERIFY(copied == drawn);
        // The notice's red is there, over the picture.
        const int scale = static_cast<int>(form().devicePixelRatioF());
        const QRect notice(form().etiqreflex->geometry().topLeft() * scale,
                           form().etiqreflex->size() * scale);
        int red = 0;
        for (int y = notice.top(); y <= notice.bottom(); ++y) {
            for (int x = notice.left(); x <= notice.right(); ++x) {
                red += copied.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
            }
        }
        QVERIFY2(red > 50 * scale * scale, qPrintable(QString::number(red)));
    }

    // What a drag leaves in the backing store, box by box copied, is what
    // drawImage renders of the same window, the notice coming and going.
    void dragLeavesTheSame() {
        const int scale = static_cast<int>(form().devicePixelRatioF());
        const QRect picture(kPicOrigin * scale, QSize(kPicWidth, kPicHeight) * scale);
        const QPoint path[] = {{100, 50}, {320, 260}, {400, 300}, {447, 398}, {200, 60}, {2, 3}};
        press(form(), Qt::LeftButton, {90, 40});
        for (const QPoint& at : path) {
            const long long before = TPicture::rowCopies();
            moveTo(form(), at);
            QCoreApplication::processEvents();
            QVERIFY(TPicture::rowCopies() > before);
            const QImage store = backingStoreImage(form());
            QVERIFY(!store.isNull());
            const QImage drawn = rendered(form(), false);
            QVERIFY2(store.copy(picture) == drawn.copy(picture),
                     qPrintable(QStringLiteral("at (%1, %2)").arg(at.x()).arg(at.y())));
        }
        release(form(), Qt::LeftButton, path[0]);
    }
};

QTEST_MAIN(TestRowCopy)
#include "rowcopy_test.moc"
