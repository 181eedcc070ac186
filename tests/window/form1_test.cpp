// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window driven as a user drives it: real widgets on the offscreen
// platform, mouse events through the window, keys to the focused slider. The
// picture is compared with what the scene draws of the same
// experiment on its own.

#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "focus_frame.h"
#include "form_support.h"
#include "link_recorder.h"
#include "raster/colors.h"
#include "requirements.h"
#include "window/logo.h"
#include "window/panel.h"
#include "window/scrollbar.h"
#include "window_model.h"

using namespace windowtest;

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

class TestForm1 : public FormTest {
    Q_OBJECT

  private slots:
    void initTestCase() { requireWindowFaces(); }
    void startUp() {
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(10, 15).canvas);
        // n2 > n1: the teal hatch lies over the lower medium only.
        QVERIFY(count(form().pic->canvas(), raster::clTeal, kYi + 1, kPicHeight) > 0);
        QCOMPARE(count(form().pic->canvas(), raster::clTeal, 0, kYi), 0);
        QVERIFY(form().etiqreflex->isHidden());
        QCOMPARE(form().etiqn1->text(), QStringLiteral("n1 = 1"));
        QCOMPARE(form().etiqn2->text(), QStringLiteral("n2 = 1.5"));
        QCOMPARE(form().etiqi->text(), QStringLiteral("Incidence"));
        QCOMPARE(form().etiqr->text(), QStringLiteral("Réfraction"));
        QCOMPARE(form().experiment().n1, 1.0f);
        QCOMPARE(form().experiment().n2, 1.5f);
        QCOMPARE(form().experiment().xi, kXi);
        QCOMPARE(form().experiment().yi, kYi);
        QCOMPARE(form().demonstration().source().x, 0);
        QCOMPARE(form().demonstration().source().y, 0);
        QCOMPARE(QApplication::focusWidget(), form().n1scroll);
    }

    // What is painted on the screen is the canvas, one to one.
    void pictureShowsCanvas() {
        press(form(), Qt::LeftButton, {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        const QImage shown = shownPicture(*form().pic);
        QCOMPARE(shown.size(), QSize(kPicWidth, kPicHeight));
        COMPARE_CANVAS(shown, form().pic->canvas());
    }

    // A move repaints only the rays it changed: what the window holds stays
    // the canvas all along the drag.
    void storedPictureFollowsTheDrag() {
        const QString diff = dragDifference(form());
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void window() {
        QCOMPARE(form().windowTitle(), QStringLiteral("Réfraction"));
        QCOMPARE(form().size(), QSize(677, 419));
        QCOMPARE(form().minimumSize(), form().maximumSize());
        QVERIFY(!form().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(form().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(form().windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // Centred up to the frame, which the window manager adds later (the
        // offscreen platform puts a few pixels around the client area).
        const QPoint offCentre =
            form().frameGeometry().center() - form().screen()->geometry().center();
        QVERIFY2(
            std::abs(offCentre.x()) <= 4 && std::abs(offCentre.y()) <= 4,
            qPrintable(QStringLiteral("%1, %2 off centre").arg(offCentre.x()).arg(offCentre.y())));
    }

    // An outer bevel raised (light above and left), an inner one lowered.
    void panelBevels() {
        const QImage panel = form().Panel1->grab().toImage();
        const QPalette& palette = form().Panel1->palette();
        const int right = panel.width() - 1;
        const int bottom = panel.height() - 1;
        const auto colour = [&panel](int x, int y) { return panel.pixel(x, y); };
        QCOMPARE(colour(0, 0), palette.color(QPalette::Light).rgb());
        QCOMPARE(colour(right, bottom), palette.color(QPalette::Dark).rgb());
        QCOMPARE(colour(1, 1), palette.color(QPalette::Dark).rgb());
        QCOMPARE(colour(right - 1, bottom - 1), palette.color(QPalette::Light).rgb());
        QCOMPARE(colour(panel.width() / 2, 10), palette.color(QPalette::Window).rgb());
    }

    void noticeIsRedOverPicture() {
        QCOMPARE(form().etiqreflex->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!form().etiqreflex->autoFillBackground());
        // Created after the picture: on top of it.
        QVERIFY(form().children().indexOf(form().etiqreflex) >
                form().children().indexOf(form().pic));
    }

    // Before any press the remembered source is (0, 0).
    void sliderStepBeforePress() {
        QTest::keyClick(form().n1scroll, Qt::Key_Right);
        QCOMPARE(form().etiqn1->text(), QStringLiteral("n1 = 1.1"));
        QCOMPARE(form().etiqn1->size(), form().etiqn1->sizeHint());  // it sizes itself to its text
        QCOMPARE(form().experiment().n1, 1.1f);
        const Frame expected = expectedFrame(11, 15, QPoint(0, 0));
        COMPARE_CANVAS(form().pic->canvas(), expected.canvas);
        // The offset (-225, -200) from the point of incidence:
        // asin(225 / sqrt(225² + 200²)) = 48.37°.
        QCOMPARE(form().etiqi->text(), QStringLiteral("Incidence: 48.4 °"));
        QCOMPARE(form().etiqr->text(), QString::fromUtf8(expected.ray.readouts.refraction));
        QCOMPARE(form().etiqreflex->isHidden(), !expected.ray.notice);
    }

    // n1 = 1.0, n2 = 1.5: beyond the critical angle asin(1 / 1.5) = 41.8°, a
    // ray from the lower medium is reflected.
    void pressAndDrag() {
        struct Step {
            QPoint at;
            bool notice;
        };
        const Step path[] = {
            {{100, 50}, false},
            {{314, 300}, false},  // 41.7° from the normal
            {{315, 300}, true},   // 42.0°
            {{400, 300}, true},
            {{350, 165}, false},  // over the notice's box: the picture holds the mouse
            {{-5, -5}, false},    // beyond the picture
            {{655, 405}, true},   // from the lower medium, 64.5°
            {{100, 50}, false},
        };
        press(form(), Qt::LeftButton, path[0].at);
        for (std::size_t i = 0; i < std::size(path); ++i) {
            const Step& step = path[i];
            if (i > 0) {
                moveTo(form(), step.at);
            }
            const Frame expected = expectedFrame(10, 15, step.at);
            COMPARE_CANVAS(form().pic->canvas(), expected.canvas);
            QCOMPARE(form().demonstration().source().x, step.at.x());
            QCOMPARE(form().demonstration().source().y, step.at.y());
            QVERIFY2(expected.ray.notice == step.notice,
                     qPrintable(QStringLiteral("step %1: the scene disagrees").arg(i)));
            QCOMPARE(form().etiqreflex->isHidden(), !step.notice);
            QCOMPARE(form().etiqi->text(), QString::fromUtf8(expected.ray.readouts.incidence));
            QCOMPARE(form().etiqr->text(), QString::fromUtf8(expected.ray.readouts.refraction));
        }
        release(form(), Qt::LeftButton, path[0].at);
    }

    // The worked example: incidence asin(125 / sqrt(125² + 150²)) = 39.8°,
    // the ray ends at (353, 471), asin(128 / sqrt(128² + 271²)) = 25.3°; from
    // (400, 300) the reflected ray makes 60.3° with the normal, both ways.
    void readoutTexts() {
        press(form(), Qt::LeftButton, {100, 50});
        QCOMPARE(form().etiqi->text(), QStringLiteral("Incidence: 39.8 °"));
        QCOMPARE(form().etiqr->text(), QStringLiteral("Réfraction: 25.3 °"));
        moveTo(form(), {400, 300});
        QCOMPARE(form().etiqi->text(), QStringLiteral("Incidence: 60.3 °"));
        QCOMPARE(form().etiqr->text(), QStringLiteral("Réfraction: 60.3 °"));
        release(form(), Qt::LeftButton, {400, 300});
        // Fixed boxes: a longer text would be clipped, not make room.
        QCOMPARE(form().etiqi->geometry(), QRect(23, 24, 138, 17));
        QCOMPARE(form().etiqr->geometry(), QRect(23, 72, 138, 17));
    }

    // A press on the shown notice reaches the notice, not the picture.
    void noticeTakesThePress() {
        press(form(), Qt::LeftButton, {400, 300});
        release(form(), Qt::LeftButton, {400, 300});
        QVERIFY(!form().etiqreflex->isHidden());
        const raster::Canvas before = form().pic->canvas();
        const QPoint onNotice = form().etiqreflex->geometry().center() - kPicOrigin;
        press(form(), Qt::LeftButton, onNotice);
        moveTo(form(), {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        COMPARE_CANVAS(form().pic->canvas(), before);
        QCOMPARE(form().demonstration().source().x, 400);
        QCOMPARE(form().demonstration().source().y, 300);
    }

    // Only a held left button places the source.
    void otherButtonsChangeNothing_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
        QTest::newRow("none") << Qt::NoButton;
    }
    void otherButtonsChangeNothing() {
        QFETCH(Qt::MouseButton, button);
        if (button != Qt::NoButton) {
            press(form(), button, {100, 50});
        }
        moveTo(form(), {400, 300});
        moveTo(form(), {120, 60});
        if (button != Qt::NoButton) {
            release(form(), button, {120, 60});
        }
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(10, 15).canvas);
        QCOMPARE(form().demonstration().source().x, 0);
        QCOMPARE(form().demonstration().source().y, 0);
        QCOMPARE(form().etiqi->text(), QStringLiteral("Incidence"));
    }

    // The second press of a double click draws once more, and only once.
    void doubleClick() {
        // Whether each press came as a double click, and the buttons it
        // reported: the watch has seen the event before the picture does.
        const DoubleClickWatch watch(*form().pic);
        std::vector<std::pair<bool, Qt::MouseButtons>> downs;
        const QObject receiver;
        connect(form().pic, &TPicture::mouseDown, &receiver,
                [&](Qt::MouseButtons buttons, std::int32_t, std::int32_t) {
                    downs.emplace_back(watch.lastPressDouble(), buttons);
                });
        QTest::mouseDClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(100, 50) + kPicOrigin);
        QCOMPARE(downs.size(), std::size_t{2});
        QVERIFY(!downs.at(0).first);
        QVERIFY(downs.at(1).first);
        QVERIFY(downs.at(1).second.testFlag(Qt::LeftButton));
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(10, 15, QPoint(100, 50)).canvas);
    }

    // A drag far beyond the screen still gives a source, saturated to 32 bits.
    void farPositionsSaturate() {
        press(form(), Qt::LeftButton, {100, 50});
        QMouseEvent far(QEvent::MouseMove, QPointF(-1e12, 3e12), QPointF(-1e12, 3e12), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form().pic, &far);
        QCOMPARE(form().demonstration().source().x, INT_MIN);
        QCOMPARE(form().demonstration().source().y, INT_MAX);
        COMPARE_CANVAS(form().pic->canvas(),
                       expectedFrame(10, 15, QPoint(INT_MIN, INT_MAX)).canvas);
        release(form(), Qt::LeftButton, {100, 50});
    }

    // Equal indices: no teal, and the ray from (100, 50) goes on straight;
    // its end point is rounded to whole pixels, hence 39.9° for 39.8°.
    void equalSliders() {
        form().n1scroll->setFocus();
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(form().n1scroll, Qt::Key_Right);
        }
        QCOMPARE(form().n1scroll->value(), form().n2scroll->value());
        press(form(), Qt::LeftButton, {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        COMPARE_CANVAS(form().pic->canvas(), expectedFrame(15, 15, QPoint(100, 50)).canvas);
        QCOMPARE(count(form().pic->canvas(), raster::clTeal, 0, kPicHeight), 0);
        QCOMPARE(form().etiqi->text(), QStringLiteral("Incidence: 39.8 °"));
        QCOMPARE(form().etiqr->text(), QStringLiteral("Réfraction: 39.9 °"));
    }

    // The slider's keys (window/scrollbar.h), each change firing the change
    // handler once; a key that cannot move the slider fires nothing.
    void keys_data() {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Right adds a step") << 1 << 10 << int(Qt::Key_Right) << 11;
        QTest::newRow("Down adds a step") << 1 << 10 << int(Qt::Key_Down) << 11;
        QTest::newRow("Left takes a step") << 1 << 15 << int(Qt::Key_Left) << 14;
        QTest::newRow("Up takes a step") << 1 << 15 << int(Qt::Key_Up) << 14;
        QTest::newRow("PageDown adds 10") << 1 << 10 << int(Qt::Key_PageDown) << 20;
        QTest::newRow("PageUp takes 10") << 1 << 25 << int(Qt::Key_PageUp) << 15;
        QTest::newRow("PageDown stops at the end") << 1 << 20 << int(Qt::Key_PageDown) << 25;
        QTest::newRow("PageUp stops at the start") << 1 << 14 << int(Qt::Key_PageUp) << 10;
        QTest::newRow("Home") << 1 << 17 << int(Qt::Key_Home) << 10;
        QTest::newRow("End") << 1 << 17 << int(Qt::Key_End) << 25;
        QTest::newRow("Left at the start") << 1 << 10 << int(Qt::Key_Left) << 10;
        QTest::newRow("End at the end") << 1 << 25 << int(Qt::Key_End) << 25;
        QTest::newRow("n2 Right") << 2 << 15 << int(Qt::Key_Right) << 16;
        QTest::newRow("n2 Up") << 2 << 15 << int(Qt::Key_Up) << 14;
        QTest::newRow("n2 PageUp") << 2 << 15 << int(Qt::Key_PageUp) << 10;
    }
    void keys() {
        QFETCH(int, slider);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        TScrollBar* scroll = slider == 1 ? form().n1scroll : form().n2scroll;
        QLabel* label = slider == 1 ? form().etiqn1 : form().etiqn2;
        scroll->setValue(start);
        scroll->setFocus();
        const QString before = label->text();
        QSignalSpy changes(scroll, &QScrollBar::valueChanged);
        QTest::keyClick(scroll, Qt::Key(key));
        QCOMPARE(scroll->value(), expected);
        QCOMPARE(changes.count(), expected == start ? 0 : 1);
        const float index = static_cast<float>(optics::indexFromPosition(expected));
        QCOMPARE(slider == 1 ? form().experiment().n1 : form().experiment().n2, index);
        QCOMPARE(
            label->text(),
            expected == start
                ? before
                : QStringLiteral("n%1 = %2.%3").arg(slider).arg(expected / 10).arg(expected % 10));
    }

    // One wheel notch (120) is one step, upward or to the right adding it;
    // partial notches add up; a turn against an end leaves nothing owing.
    // `turns` are the vertical angles of successive events, `horizontal`
    // sends them as the horizontal angle instead.
    void wheel_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("changes");
        using L = QList<int>;
        QTest::newRow("one notch up") << 10 << L{120} << false << false << 11 << 1;
        QTest::newRow("one notch down") << 15 << L{-120} << false << false << 14 << 1;
        QTest::newRow("three notches at once") << 10 << L{360} << false << false << 13 << 1;
        QTest::newRow("ten notches up") << 10 << L(10, 120) << false << false << 20 << 10;
        QTest::newRow("eight eighths make a notch") << 10 << L(8, 15) << false << false << 11 << 1;
        QTest::newRow("seven eighths make none") << 10 << L(7, 15) << false << false << 10 << 0;
        QTest::newRow("partial turns add up both ways")
            << 15 << L{90, -60, 90, -200} << false << false << 15 << 2;
        QTest::newRow("down at the start") << 10 << L{-120} << false << false << 10 << 0;
        QTest::newRow("past the end, then back at once")
            << 24 << L{300, -120} << false << false << 24 << 2;
        QTest::newRow("a half notch past the end is dropped")
            << 25 << L{60, -60} << false << false << 25 << 0;
        QTest::newRow("huge turn") << 10 << L{INT_MAX, INT_MIN} << false << false << 10 << 2;
        QTest::newRow("turned to the right") << 15 << L{-120} << true << false << 16 << 1;
        QTest::newRow("turned to the left") << 15 << L{120} << true << false << 14 << 1;
        QTest::newRow("inverted by the platform") << 15 << L{120} << false << true << 14 << 1;
    }
    void wheel() {
        QFETCH(const int, start);
        QFETCH(const QList<int>, turns);
        QFETCH(const bool, horizontal);
        QFETCH(const bool, inverted);
        QFETCH(const int, expected);
        QFETCH(const int, changes);
        TScrollBar& scroll = *form().n2scroll;
        scroll.setValue(start);
        QSignalSpy spy(&scroll, &QScrollBar::valueChanged);
        const QPointF at(scroll.width() / 2.0, scroll.height() / 2.0);
        for (const int turn : turns) {
            const QPoint angle = horizontal ? QPoint(turn, 0) : QPoint(0, turn);
            QWheelEvent event(at, scroll.mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, inverted);
            QApplication::sendEvent(&scroll, &event);
            QVERIFY(event.isAccepted());
        }
        QCOMPARE(scroll.value(), expected);
        QCOMPARE(spy.count(), changes);
        QCOMPARE(form().experiment().n2, static_cast<float>(optics::indexFromPosition(expected)));
    }

    // A click on the track moves by the large change, toward the click.
    void trackClick() {
        TScrollBar& scroll = *form().n1scroll;
        QSignalSpy changes(&scroll, &QScrollBar::valueChanged);
        const QPoint nearRightEnd =
            scroll.geometry().topLeft() + QPoint(scroll.width() - 24, scroll.height() / 2);
        const QPoint nearLeftEnd = scroll.geometry().topLeft() + QPoint(24, scroll.height() / 2);
        QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, nearRightEnd);
        QCOMPARE(scroll.value(), 20);
        QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, nearRightEnd);
        QCOMPARE(scroll.value(), 25);
        QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, nearLeftEnd);
        QCOMPARE(scroll.value(), 15);
        QCOMPARE(changes.count(), 3);
        QCOMPARE(form().etiqn1->text(), QStringLiteral("n1 = 1.5"));
    }

    // Tab goes round the two sliders only.
    void tabOrder() {
        QCOMPARE(QApplication::focusWidget(), form().n1scroll);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form().n2scroll);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form().n1scroll);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form().n2scroll);
    }

    void accessibility() {
        QAccessibleInterface* n1 = QAccessible::queryAccessibleInterface(form().n1scroll);
        QVERIFY(n1 != nullptr);
        QCOMPARE(n1->role(), QAccessible::Slider);
        QCOMPARE(n1->text(QAccessible::Value), QStringLiteral("n1 = 1.0"));
        QVERIFY(n1->valueInterface() != nullptr);
        // The index itself, not the slider's position.
        QCOMPARE(n1->valueInterface()->currentValue().toDouble(), 1.0);
        QCOMPARE(n1->valueInterface()->minimumValue().toDouble(), 1.0);
        QCOMPARE(n1->valueInterface()->maximumValue().toDouble(), 2.5);
        QCOMPARE(n1->valueInterface()->minimumStepSize().toDouble(), 0.1);
        // Labelled by its index label.
        const auto labels = n1->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->object(), form().etiqn1);
        QCOMPARE(QAccessible::queryAccessibleInterface(&form())->role(), QAccessible::Window);
        QVERIFY(n1->text(QAccessible::Name).contains(QLatin1String("n1")));
        // The application by the name it shows, not its ASCII one.
        const QString shownName = QGuiApplication::applicationDisplayName();
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Réfraction"));
        QCOMPARE(QAccessible::queryAccessibleInterface(qApp)->text(QAccessible::Name),
                 QStringLiteral("Réfraction"));
        QGuiApplication::setApplicationDisplayName(shownName);
        // A screen reader's value is an index: set, it moves the slider to
        // the nearest position, within the range.
        const std::pair<double, int> settings[] = {{1.7, 17}, {1.74, 17}, {1.76, 18},
                                                   {0.0, 10}, {99.0, 25}, {2.5, 25}};
        for (const auto& [value, position] : settings) {
            n1->valueInterface()->setCurrentValue(value);
            QCOMPARE(form().n1scroll->value(), position);
            QCOMPARE(n1->valueInterface()->currentValue().toDouble(), position / 10.0);
        }
        n1->valueInterface()->setCurrentValue(std::nan(""));
        n1->valueInterface()->setCurrentValue(QStringLiteral("abc"));
        QCOMPARE(form().n1scroll->value(), 25);
        QCOMPARE(form().etiqn1->text(), QStringLiteral("n1 = 2.5"));
        form().n1scroll->setValue(10);
        QAccessibleInterface* n2 = QAccessible::queryAccessibleInterface(form().n2scroll);
        QCOMPARE(n2->text(QAccessible::Value), QStringLiteral("n2 = 1.5"));
        QVERIFY(
            !QAccessible::queryAccessibleInterface(form().pic)->text(QAccessible::Name).isEmpty());

        QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(form().etiqreflex);
        QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("Réflexion totale"));
        QVERIFY(notice->state().invisible);
        // n1 = 2.5 reflects the ray from (0, 0): the notice shows.
        QTest::keyClick(form().n1scroll, Qt::Key_End);
        QCOMPARE(n1->text(QAccessible::Value), QStringLiteral("n1 = 2.5"));
        QVERIFY(!notice->state().invisible);
        QTest::keyClick(form().n1scroll, Qt::Key_Home);
        press(form(), Qt::LeftButton, {100, 50});
        release(form(), Qt::LeftButton, {100, 50});
        QCOMPARE(QAccessible::queryAccessibleInterface(form().etiqi)->text(QAccessible::Name),
                 QStringLiteral("Incidence: 39.8 °"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form().etiqr)->text(QAccessible::Name),
                 QStringLiteral("Réfraction: 25.3 °"));
    }

    // The focus frame on the focused slider's thumb stands out at least 3:1
    // (relative luminance, as for any focus indicator) from every pixel it
    // borders. The frame is what focus changes in the slider's picture; its
    // own colour is the one most of it has (the rounded corners are blends).
    void focusFrameContrast() {
        QCOMPARE(QApplication::focusWidget(), form().n1scroll);
        const FocusFrame frame = focusFrame(*form().n1scroll, *form().n2scroll);
        QVERIFY2(frame.pixels >= 40, "no focus frame drawn");
        QVERIFY2(frame.ofMainColour * 10 >= frame.pixels * 8, "the frame is mostly blends");
        qInfo("focus frame #%06x, least contrast with its neighbours %.2f:1",
              frame.colour & 0xFFFFFF, frame.leastContrast);
        QVERIFY2(frame.leastContrast >= 3.0,
                 qPrintable(QStringLiteral("contrast %1:1").arg(frame.leastContrast)));
    }

    // Only the two sliders take the keyboard.
    void extremeSources_data();
    void extremeSources();

    void focusPolicies() {
        for (QWidget* widget : form().findChildren<QWidget*>()) {
            const bool slider = widget == form().n1scroll || widget == form().n2scroll;
            QCOMPARE(widget->focusPolicy() == Qt::NoFocus, !slider);
        }
    }
};

// Sources on the axes, at the point of incidence and at the ends of the
// 32-bit range, placed by a press straight on the picture, for indices that
// refract, reflect and go straight on. Each draws in bounded time (ctest's
// timeout stands for "hangs") and leaves a sound window.
void TestForm1::extremeSources_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    struct Source {
        const char* name;
        std::int32_t x, y;
    };
    static constexpr Source kSources[] = {
        {"point of incidence", kXi, kYi},
        {"normal, top edge", kXi, 0},
        {"normal, bottom edge", kXi, 399},
        {"normal, just above", kXi, kYi - 1},
        {"normal, just below", kXi, kYi + 1},
        {"normal, int32 min", kXi, kMin},
        {"normal, int32 max", kXi, kMax},
        {"boundary, left edge", 0, kYi},
        {"boundary, right edge", 449, kYi},
        {"boundary, just left", kXi - 1, kYi},
        {"boundary, just right", kXi + 1, kYi},
        {"boundary, int32 min", kMin, kYi},
        {"boundary, int32 max", kMax, kYi},
        {"corner min min", kMin, kMin},
        {"corner min max", kMin, kMax},
        {"corner max min", kMax, kMin},
        {"corner max max", kMax, kMax},
        {"billion lower left", -1'000'000'000, 1'000'000'000},
        {"billion upper right", 1'000'000'000, -1'000'000'000},
        {"x int32 min, above", kMin, 100},
        {"x int32 max, below", kMax, 300},
        {"y int32 min, left", 100, kMin},
        {"y int32 max, right", 300, kMax},
    };
    for (const Source& source : kSources) {
        QTest::newRow(source.name) << source.x << source.y;
    }
}

void TestForm1::extremeSources() {
    QFETCH(int, x);
    QFETCH(int, y);
    TestForm& form = this->form();
    LinkRecorder links;
    Driver driver(form, links);
    // n1 < n2, n1 > n2 (total reflection from above), n1 = n2.
    static constexpr std::array<std::array<int, 2>, 3> kPositions{{{10, 15}, {25, 10}, {17, 17}}};
    for (const auto& [n1, n2] : kPositions) {
        form.n1scroll->setValue(n1);
        form.n2scroll->setValue(n2);
        driver.noteSliders();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y),
                          form.pic->mapToGlobal(QPointF(x, y)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(form.pic, &press);
        driver.expectSource(x, y);
        const QString problem = driver.problem();
        QVERIFY2(
            problem.isEmpty(),
            qPrintable(
                QStringLiteral("n1 = %1, n2 = %2: %3").arg(n1 / 10.0).arg(n2 / 10.0).arg(problem)));
        const QString shown = shownDifference(*form.pic);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    }
}

QTEST_MAIN(TestForm1)
#include "form1_test.moc"
