// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Full screen on an offscreen screen of REFRACTION_SCREEN device pixels
// ("1920x1080"), at Qt's ratio of QT_SCALE_FACTOR: every picture pixel one
// block of REFRACTION_BLOCK device pixels in the window's backing store,
// drag after drag; a press at each device pixel of a block places its
// pixel; the help keeps its place and ratio; Esc gives the window back.
// And the picture's two ways of painting, its rows copied into a raster
// image and drawImage, give the same device pixels, the notice over them.

#include "window/zoom.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWindow>
#include <cstdlib>
#include <optional>

#include "form_support.h"
#include "window/classroom.h"
#include "window/picture.h"
#include "window/pictureimage.h"

using namespace windowtest;

namespace {

int expectedBlock() { return qEnvironmentVariableIntValue("REFRACTION_BLOCK"); }

}  // namespace

class TestZoom : public QObject {
    Q_OBJECT

    TestForm& form() { return *form_; }
    TClassroom& classroom() { return *classroom_; }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form().windowHandle(), k, modifiers);
    }
    qreal ratio() { return form().devicePixelRatioF(); }
    QPoint placedSource() {
        const raster::Point source = form().demonstration().source();
        return {source.x, source.y};
    }
    // The picture's corner in the window, in device pixels.
    QPoint pictureCorner() {
        return ((QPointF(form().pic->pos()) + form().pic->corner()) * ratio()).toPoint();
    }
    // A press and release at a device pixel of the window, as the platform
    // hands it: in logical pixels, fractions and all.
    void clickDevice(QPoint device) {
        const QPointF at = QPointF(device) / ratio();
        const QPointF global = form().mapToGlobal(at);
        qt_handleMouseEvent(form().windowHandle(), at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, ++time_);
        qt_handleMouseEvent(form().windowHandle(), at, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, ++time_);
        time_ += 1000;
    }
    // Empty when the backing store shows the canvas over the picture, each
    // pixel a block of k x k from the picture's corner.
    QString storedDifference(int k) {
        QCoreApplication::processEvents();
        const QImage image = backingStoreImage(form());
        if (image.isNull()) {
            return QStringLiteral("no raster backing store");
        }
        const QRect picture(pictureCorner(), QSize(kPicWidth, kPicHeight) * k);
        if (!image.rect().contains(picture)) {
            return QStringLiteral("the picture (%1, %2) %3 x %4 is not inside the window's %5 x %6")
                .arg(picture.x())
                .arg(picture.y())
                .arg(picture.width())
                .arg(picture.height())
                .arg(image.width())
                .arg(image.height());
        }
        // The notice covers the picture pixels its device pixels touch.
        QRect hidden;
        if (form().etiqreflex->isVisible()) {
            const QRect notice = QRectF(QPointF(form().etiqreflex->pos()) * ratio(),
                                        QSizeF(form().etiqreflex->size()) * ratio())
                                     .toAlignedRect()
                                     .translated(-picture.topLeft());
            hidden = QRect(QPoint(notice.left() / k, notice.top() / k),
                           QPoint(notice.right() / k, notice.bottom() / k));
        }
        return difference(image.copy(picture), form().pic->canvas(), k, Extent::Whole, hidden);
    }

  private slots:
    void initTestCase() { QVERIFY2(expectedBlock() > 0, "REFRACTION_BLOCK is not set"); }

    void init() {
        form_.emplace();
        classroom_ = new TClassroom(*form_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(&*form_));
    }
    void cleanup() {
        TPicture::setRowCopyAllowed(true);
        form_.reset();
        classroom_ = nullptr;
    }

    // The block is the largest whole number of device pixels a layout pixel
    // that fits the screen, whatever Qt's own ratio; the picture shows the
    // canvas in those blocks at every step of a drag and a slider change.
    void blocks() {
        const QPoint place = form().pos();
        const QSize size = form().size();
        key(Qt::Key_F11);
        QTRY_COMPARE(form().size(), form().screen()->geometry().size());
        const int k = expectedBlock();
        QCOMPARE(classroom().screen().factor(), k);
        QCOMPARE(form().pic->blockSize(), k);
        // Centred in whole blocks, nothing off the screen.
        const QSize device = (QSizeF(form().size()) * ratio()).toSize();
        const QPoint origin = classroom().screen().origin();
        QCOMPARE(origin,
                 QPoint((device.width() / k - 677) / 2, (device.height() / k - 419) / 2) * k);
        QCOMPARE(pictureCorner(), origin + QPoint(8, 8) * k);
        for (QWidget* control : form().findChildren<QWidget*>()) {
            if (!control->isWindow() && control->isVisible() &&
                control->parentWidget() == &form()) {
                QVERIFY2(form().rect().contains(control->geometry()),
                         control->metaObject()->className());
            }
        }
        const QString first = storedDifference(k);
        QVERIFY2(first.isEmpty(), qPrintable(first));
        const QPoint path[] = {{100, 50}, {449, 0}, {300, 399}, {400, 300}, {2, 3}, {225, 200}};
        for (const QPoint& source : path) {
            clickDevice(pictureCorner() + source * k + QPoint(k - 1, k - 1));
            QCOMPARE(placedSource(), source);
            const QString diff = storedDifference(k);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("after a press at (%1, %2): %3")
                                                    .arg(source.x())
                                                    .arg(source.y())
                                                    .arg(diff)));
        }
        form().n2scroll->setValue(25);
        const QString slid = storedDifference(k);
        QVERIFY2(slid.isEmpty(), qPrintable(slid));

        key(Qt::Key_Escape);
        QTRY_COMPARE(form().size(), size);
        QTRY_COMPARE(form().pos(), place);
        QCOMPARE(form().pic->geometry(), QRect(8, 8, kPicWidth, kPicHeight));
    }

    // Every device pixel of a block gives that block's picture pixel, on
    // the picture's first and last columns and rows too.
    void pressEveryDevicePixel() {
        key(Qt::Key_F11);
        QTRY_COMPARE(form().size(), form().screen()->geometry().size());
        const int k = expectedBlock();
        for (const QPoint block :
             {QPoint(0, 0), QPoint(449, 0), QPoint(300, 399), QPoint(449, 399), QPoint(101, 51)}) {
            for (int dy = 0; dy < k; ++dy) {
                for (int dx = 0; dx < k; ++dx) {
                    clickDevice(pictureCorner() + block * k + QPoint(dx, dy));
                    const QPoint placed = placedSource();
                    QVERIFY2(placed == block,
                             qPrintable(QStringLiteral("device pixel (%1, %2) of (%3, %4) placed "
                                                       "(%5, %6)")
                                            .arg(dx)
                                            .arg(dy)
                                            .arg(block.x())
                                            .arg(block.y())
                                            .arg(placed.x())
                                            .arg(placed.y())));
                }
            }
        }
    }

    // The help opened before full screen keeps its place and its ratio.
    void helpStays() {
        classroom().help->trigger();
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = form().findChild<QDialog*>()) != nullptr && dialog->isVisible());
        const QRect before = dialog->geometry();
        const qreal helpRatio = dialog->devicePixelRatioF();
        key(Qt::Key_F11);
        QTRY_COMPARE(form().size(), form().screen()->geometry().size());
        QCoreApplication::processEvents();
        QCOMPARE(dialog->geometry(), before);
        QCOMPARE(dialog->devicePixelRatioF(), helpRatio);
        QVERIFY(dialog->screen()->geometry().contains(dialog->geometry()));
    }

    // The help is as large as its text and within the screen, scrolled
    // only where the screen is too short for it, at any ratio and size.
    void helpFitsItsText() {
        classroom().help->trigger();
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = form().findChild<QDialog*>()) != nullptr && dialog->isVisible());
        auto* text = dialog->findChild<QTextBrowser*>();
        QVERIFY(text != nullptr);
        QCoreApplication::processEvents();
        const QRect available = dialog->screen()->availableGeometry();
        QVERIFY2(available.contains(dialog->frameGeometry()),
                 qPrintable(QStringLiteral("the help (%1, %2) %3 x %4 leaves the screen's %5 x %6")
                                .arg(dialog->frameGeometry().x())
                                .arg(dialog->frameGeometry().y())
                                .arg(dialog->frameGeometry().width())
                                .arg(dialog->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        const qreal textHeight = text->document()->size().height();
        const int shown = text->viewport()->height();
        QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
        if (text->verticalScrollBar()->maximum() == 0) {
            // No room left empty below the text.
            QVERIFY2(shown - textHeight < 4,
                     qPrintable(
                         QStringLiteral("%1 pixels for a text of %2").arg(shown).arg(textHeight)));
        } else {
            // Scrolled only where the dialog takes the screen's height.
            QVERIFY2(dialog->frameGeometry().height() > available.height() - 80,
                     qPrintable(QStringLiteral("scrolled in %1 of the screen's %2")
                                    .arg(dialog->frameGeometry().height())
                                    .arg(available.height())));
        }
    }

    // Ctrl+Shift+C in full screen copies the window as it shows out of it.
    void copyWindowInFullScreen() {
        const QImage normal = classroom().screen().windowImage();
        key(Qt::Key_F11);
        QTRY_COMPARE(form().size(), form().screen()->geometry().size());
        key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->image().size(), QSize(677, 419));
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 normal.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(classroom().screen().factor(), expectedBlock());
    }

  private:
    std::optional<TestForm> form_;
    TClassroom* classroom_ = nullptr;
    ulong time_ = 1000;
};

QTEST_MAIN(TestZoom)
#include "zoom_test.moc"
