// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's layout as drawn: each control is found in the window's
// picture where the layout puts it, in its face and size. Its picture with
// the control is the picture without it plus a control of the same kind
// made here from the layout's own terms (a label with the caption, the face
// and the pixel height; a bare scroll bar of the size; the logo's bitmap;
// the scene's canvas) and drawn at that place.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "requirements.h"
#include "tests/window/difference.h"
#include "tests/window/test_form.h"
#include "window/logo.h"
#include "window/panel.h"
#include "window/picture.h"
#include "window/readout.h"
#include "window/scrollbar.h"

namespace {

QImage grabbed(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A label as the layout describes it, drawn with its own face: "Times New
// Roman" (fontconfig's metric twin Liberation Serif where it is missing).
std::unique_ptr<QLabel> label(const QString& caption, int pixelHeight, bool italic, QSize box) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixelHeight);
    font.setItalic(italic);
    auto made = std::make_unique<QLabel>(caption);
    made->setFont(font);
    made->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (box.isEmpty()) {
        made->adjustSize();
    } else {
        made->resize(box);
    }
    return made;
}

// `under` with `widget` drawn over it at `at`, as a child draws on its
// parent (no background of its own unless it paints one).
QImage drawnOver(QImage under, QWidget& widget, QPoint at) {
    QPainter painter(&under);
    widget.render(&painter, at, QRegion(), QWidget::DrawChildren);
    return under;
}

using windowtest::difference;

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { windowtest::requireWindowFaces(); }

    void init() {
        form_ = std::make_unique<windowtest::TestForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // A ray from (100, 50): both readouts show an angle.
        QTest::mousePress(form_->pic, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseRelease(form_->pic, Qt::LeftButton, {}, QPoint(100, 50));
    }
    void cleanup() { form_.reset(); }

    void window() { QCOMPARE(form_->size(), QSize(677, 419)); }

    // Place (in the client area), caption and face of each label; the
    // readouts' boxes lie in the panel at (488, 152).
    void labels_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QSize>("box");  // empty: sized to its text
        QTest::newRow("etiqn1") << "etiqn1" << QPoint(520, 64) << "n1 = 1" << 19 << false
                                << QSize();
        QTest::newRow("etiqn2") << "etiqn2" << QPoint(528, 288) << "n2 = 1.5" << 19 << false
                                << QSize();
        QTest::newRow("etiqi") << "etiqi" << QPoint(488 + 23, 152 + 24) << "Incidence: 39.8 °" << 15
                               << true << QSize(138, 17);
        QTest::newRow("etiqr") << "etiqr" << QPoint(488 + 23, 152 + 72) << "Réfraction: 25.3 °"
                               << 15 << true << QSize(138, 17);
        QTest::newRow("etiqreflex, red, over the picture")
            << "etiqreflex" << QPoint(296, 160) << "Réflexion totale" << 21 << false << QSize();
    }
    void labels() {
        QFETCH(const QString, control);
        QFETCH(const QPoint, at);
        QFETCH(const QString, caption);
        QFETCH(const int, pixelHeight);
        QFETCH(const bool, italic);
        QFETCH(const QSize, box);
        QWidget* shown = form_->etiqn1;
        if (control == QLatin1String("etiqn2")) shown = form_->etiqn2;
        if (control == QLatin1String("etiqi")) shown = form_->etiqi;
        if (control == QLatin1String("etiqr")) shown = form_->etiqr;
        const auto reference = label(caption, pixelHeight, italic, box);
        if (control == QLatin1String("etiqreflex")) {
            // n1 = 2.5 reflects the ray from (100, 50): the notice shows.
            QTest::keyClick(form_->n1scroll, Qt::Key_End);
            shown = form_->etiqreflex;
            QVERIFY(shown->isVisible());
            QPalette red = reference->palette();
            red.setColor(QPalette::WindowText, QColor(255, 0, 0));
            reference->setPalette(red);
        }
        shown->hide();
        const QImage without = grabbed(*form_);
        shown->show();
        const QString diff = difference(grabbed(*form_), drawnOver(without, *reference, at));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The sliders: 177 x 17 at (488, 104) and (488, 328), drawn as bare
    // scroll bars of the same range and value (the thumb of its least
    // length, a page size of 0), each without the keyboard focus.
    void sliders_data() {
        QTest::addColumn<int>("slider");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("value");
        QTest::newRow("n1scroll") << 1 << QPoint(488, 104) << 10;
        QTest::newRow("n2scroll") << 2 << QPoint(488, 328) << 15;
    }
    void sliders() {
        QFETCH(const int, slider);
        QFETCH(const QPoint, at);
        QFETCH(const int, value);
        TScrollBar* shown = slider == 1 ? form_->n1scroll : form_->n2scroll;
        (slider == 1 ? form_->n2scroll : form_->n1scroll)->setFocus();
        QScrollBar reference(Qt::Horizontal);
        reference.setRange(10, 25);
        reference.setPageStep(0);
        reference.setValue(value);
        reference.resize(177, 17);
        shown->hide();
        const QImage without = grabbed(*form_);
        shown->show();
        const QString diff = difference(grabbed(*form_), drawnOver(without, reference, at));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The picture shows the scene's canvas, 450 x 400, at (8, 8).
    void pictureArea() {
        const raster::Canvas& canvas = form_->pic->canvas();
        QImage drawn(reinterpret_cast<const uchar*>(canvas.bits()), canvas.width(), canvas.height(),
                     canvas.width() * 4, QImage::Format_RGB32);
        QCOMPARE(drawn.size(), QSize(450, 400));
        form_->pic->hide();
        QImage expected = grabbed(*form_);
        form_->pic->show();
        QPainter(&expected).drawImage(QPoint(8, 8), drawn);
        const QString diff = difference(grabbed(*form_), expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The logo's bitmap at (616, 360), its white (the colour of the bottom-
    // left corner of the logo's white square) left out.
    void logo() {
        const QImage bitmap =
            QImage(QStringLiteral(":/zorvel.bmp")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(bitmap.size(), QSize(46, 45));
        form_->Image1->hide();
        QImage expected = grabbed(*form_);
        form_->Image1->show();
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                if (bitmap.pixel(x, y) != qRgb(255, 255, 255)) {
                    expected.setPixel(616 + x, 360 + y, bitmap.pixel(x, y));
                }
            }
        }
        const QString diff = difference(grabbed(*form_), expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The panel's bevels, its only pixels apart from the readouts, make the
    // box 177 x 113 at (488, 152).
    void panel() {
        form_->etiqi->hide();
        form_->etiqr->hide();
        const QImage with = grabbed(*form_);
        form_->Panel1->hide();
        const QImage without = grabbed(*form_);
        QRect box;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        QCOMPARE(box, QRect(488, 152, 177, 113));
    }

  private:
    std::unique_ptr<windowtest::TestForm> form_;
};

QTEST_MAIN(TestLayout)
#include "layout_test.moc"
