// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The index slider on its own: the wheel with the modifiers a platform hands
// on, its focus frame in a light and a dark palette, and its painting in
// strips, which shows the same pixels as painting it whole.

#include "window/scrollbar.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "focus_frame.h"

using namespace windowtest;

Q_DECLARE_METATYPE(QPalette)

namespace {

// A dark colour scheme as a KDE desktop hands it to Qt: light text on
// slate, a deep blue highlight.
QPalette darkPalette() {
    QPalette dark;
    const QColor window(42, 46, 50), text(252, 252, 252), button(64, 69, 74), base(27, 30, 32);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Button, button);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Light, button.lighter(150));
        dark.setColor(group, QPalette::Midlight, button.lighter(125));
        dark.setColor(group, QPalette::Mid, button.darker(150));
        dark.setColor(group, QPalette::Dark, button.darker(200));
        dark.setColor(group, QPalette::Shadow, Qt::black);
        dark.setColor(group, QPalette::Highlight, QColor(38, 109, 146));
        dark.setColor(group, QPalette::HighlightedText, text);
    }
    return dark;
}

// The window rendered afresh into an image, the bars painted whole.
QImage rendered(QWidget& window) {
    TScrollBar::setStripsAllowed(false);
    QImage image(window.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    window.render(&image);
    TScrollBar::setStripsAllowed(true);
    return image;
}

// The slider's states that change what the style paints.
enum class State { Plain, Focused, Hovered, ArrowPressed, ThumbDragged };

}  // namespace

Q_DECLARE_METATYPE(State)

class TestScrollBar : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        window_->resize(200, 60);
        bar_ = new TScrollBar("n1", window_.get());
        bar_->setGeometry(8, 8, 177, 17);
        other_ = new TScrollBar("n2", window_.get());
        other_->setGeometry(8, 32, 177, 17);
        bar_->setValue(15);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() { window_.reset(); }

    // A notch up adds a step whatever the modifiers. With Alt held, Qt's
    // X11 platform hands the turn as a horizontal one of the same sign (the
    // end-to-end demonstration test turns the real wheel so); where a
    // platform leaves it vertical it stays so.
    void wheelWithModifiers_data() {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<int>("expected");
        using K = Qt::KeyboardModifiers;
        QTest::newRow("up") << QPoint(0, 120) << K() << 16;
        QTest::newRow("down") << QPoint(0, -120) << K() << 14;
        QTest::newRow("up, Shift") << QPoint(0, 120) << K(Qt::ShiftModifier) << 16;
        QTest::newRow("up, Ctrl") << QPoint(0, 120) << K(Qt::ControlModifier) << 16;
        QTest::newRow("up, Alt, as X11 hands it") << QPoint(120, 0) << K(Qt::AltModifier) << 16;
        QTest::newRow("down, Alt, as X11 hands it") << QPoint(-120, 0) << K(Qt::AltModifier) << 14;
        QTest::newRow("up, Alt and Ctrl, as X11 hands it")
            << QPoint(120, 0) << K(Qt::AltModifier | Qt::ControlModifier) << 16;
        QTest::newRow("up, Alt, left vertical") << QPoint(0, 120) << K(Qt::AltModifier) << 16;
        QTest::newRow("to the right, no Alt") << QPoint(-120, 0) << K() << 16;
    }
    void wheelWithModifiers() {
        QFETCH(const QPoint, angle);
        QFETCH(const Qt::KeyboardModifiers, keys);
        QFETCH(const int, expected);
        QSignalSpy changes(bar_, &QScrollBar::valueChanged);
        const QPointF at(bar_->width() / 2.0, bar_->height() / 2.0);
        QWheelEvent event(at, bar_->mapToGlobal(at), QPoint(), angle, Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar_, &event);
        QVERIFY(event.isAccepted());
        QCOMPARE(bar_->value(), expected);
        QCOMPARE(changes.count(), 1);
    }

    // The focus frame stands out at least 3:1 from every pixel it borders
    // (tests/window/focus_frame.h), in the light palette the window starts
    // with and in a dark one.
    void focusFrameContrast_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light, the style's own") << QApplication::palette();
        QTest::newRow("dark, highlight (38, 109, 146) on a slate button") << darkPalette();
    }
    void focusFrameContrast() {
        QFETCH(const QPalette, palette);
        window_->setPalette(palette);
        const FocusFrame frame = focusFrame(*bar_, *other_);
        QVERIFY2(frame.pixels >= 40, "no focus frame drawn");
        QVERIFY2(frame.ofMainColour * 10 >= frame.pixels * 8, "the frame is mostly blends");
        qInfo("focus frame #%06x, least contrast with its neighbours %.2f:1",
              frame.colour & 0xFFFFFF, frame.leastContrast);
        QVERIFY2(frame.leastContrast >= 3.0,
                 qPrintable(QStringLiteral("contrast %1:1").arg(frame.leastContrast)));
    }

    // Painted in strips into the window's backing store, the bars show what
    // they show painted whole (the window rendered into an image), whatever
    // the state, the position and the palette.
    void stripsShowTheSame_data() {
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("value");
        QTest::addColumn<QPalette>("palette");
        const QPalette light = QApplication::palette();
        QTest::newRow("plain, in the middle") << State::Plain << 15 << light;
        QTest::newRow("plain, at the start") << State::Plain << 10 << light;
        QTest::newRow("focused, at the end") << State::Focused << 25 << light;
        QTest::newRow("focused, dark") << State::Focused << 17 << darkPalette();
        QTest::newRow("thumb hovered") << State::Hovered << 20 << light;
        QTest::newRow("thumb hovered, dark") << State::Hovered << 12 << darkPalette();
        QTest::newRow("left arrow pressed") << State::ArrowPressed << 18 << light;
        QTest::newRow("thumb dragged") << State::ThumbDragged << 14 << light;
    }
    void stripsShowTheSame() {
        QFETCH(const State, state);
        QFETCH(const int, value);
        QFETCH(const QPalette, palette);
        window_->setPalette(palette);
        bar_->setValue(value);
        (state == State::Focused ? bar_ : other_)->setFocus();
        QStyleOptionSlider option;
        option.initFrom(bar_);
        option.orientation = Qt::Horizontal;
        option.minimum = bar_->minimum();
        option.maximum = bar_->maximum();
        option.sliderPosition = bar_->sliderPosition();
        option.sliderValue = bar_->value();
        option.singleStep = bar_->singleStep();
        const QPoint thumb =
            bar_->style()
                ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar_)
                .center();
        switch (state) {
            case State::Hovered:
                QTest::mouseMove(bar_, thumb);
                break;
            case State::ArrowPressed:
                QTest::mousePress(bar_, Qt::LeftButton, {}, QPoint(4, bar_->height() / 2));
                break;
            case State::ThumbDragged:
                QTest::mousePress(bar_, Qt::LeftButton, {}, thumb);
                QTest::mouseMove(bar_, thumb + QPoint(9, 0));
                break;
            default:
                break;
        }
        QCoreApplication::processEvents();
        const QImage whole = rendered(*window_);

        // What the window's backing store holds once the bars are repainted.
        QPaintDevice* device = window_->backingStore()->paintDevice();
        QVERIFY(device != nullptr && device->devType() == QInternal::Image);
        auto* store = static_cast<QImage*>(device);
        for (TScrollBar* painted : {bar_, other_}) {
            // Magenta first, so that a column no strip painted shows.
            QPainter(store).fillRect(painted->geometry(), Qt::magenta);
            const long long before = TScrollBar::strips();
            painted->repaint();
            QCOMPARE(TScrollBar::strips(), before + 3);  // 64, 64 and 49 columns
            const QRect box = painted->geometry();
            QVERIFY(store->convertToFormat(QImage::Format_RGB32).copy(box) == whole.copy(box));
        }
        if (state == State::ArrowPressed || state == State::ThumbDragged) {
            QTest::mouseRelease(bar_, Qt::LeftButton, {}, thumb);
        }
    }

  private:
    std::unique_ptr<QWidget> window_;
    TScrollBar* bar_ = nullptr;
    TScrollBar* other_ = nullptr;
};

QTEST_MAIN(TestScrollBar)
#include "scrollbar_test.moc"
