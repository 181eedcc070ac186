// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The index slider on its own: the wheel with the modifiers a platform hands
// on, and its focus frame in a light and a dark palette.

#include "window/scrollbar.h"

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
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

}  // namespace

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

  private:
    std::unique_ptr<QWidget> window_;
    TScrollBar* bar_ = nullptr;
    TScrollBar* other_ = nullptr;
};

QTEST_MAIN(TestScrollBar)
#include "scrollbar_test.moc"
