// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A model of the window for tests that drive it with many events: where Qt
// sends each mouse event (the control under the point, or the one holding
// the mouse since the first button went down), what the window's state must
// then be, and whether the screen shows the picture's canvas.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "form_support.h"
#include "link_recorder.h"
#include "optics/experiment.h"
#include "optics/readouts.h"
#include "tests/window/test_form.h"
#include "window/logo.h"
#include "window/openlink.h"
#include "window/picture.h"
#include "window/scrollbar.h"

namespace windowtest {

inline const QSize kPicSize{kPicWidth, kPicHeight};

// Qt's double-click interval is 400 ms: events further apart are single.
constexpr ulong kEventSpacingMs = 500;

// "Incidence: 39.8 °" → 39.8; NaN when the text is not the caption, ": ",
// an angle with one decimal (0.0 to 90.0) and " °".
inline double angleIn(const QString& text, const QString& caption) {
    const QString suffix = QStringLiteral(" °");
    const QString prefix = caption + QStringLiteral(": ");
    if (!text.startsWith(prefix) || !text.endsWith(suffix)) {
        return std::nan("");
    }
    const QStringView number =
        QStringView(text).mid(prefix.size(), text.size() - prefix.size() - suffix.size());
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    const bool shaped = point >= 1 && point <= 2 && point == number.size() - 2 &&
                        std::all_of(number.begin(), number.end(),
                                    [](QChar c) { return c.isDigit() || c == QLatin1Char('.'); });
    if (!shaped || (point == 2 && number.front() == QLatin1Char('0'))) {
        return std::nan("");
    }
    const double value = number.toDouble();
    return value <= 90.0 ? value : std::nan("");
}

// Empty when an angle readout fits the offset (dx, dy) from the point of
// incidence. The window holds the distance in single precision, so the
// ratio |dx| / distance it takes the angle's sine from may be off by one
// part in 2^24 either way; the readout is that angle rounded to 0.1.
inline QString checkAngle(double readout, std::int64_t dx, std::int64_t dy) {
    const double distance = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double ratio = std::fabs(static_cast<double>(dx)) / distance;
    constexpr double kSingle = 0x1.0p-24;
    constexpr double kDegrees = 57.295779513082320876798;
    const double lowest = std::asin(ratio / (1 + kSingle)) * kDegrees;
    const double highest = std::asin(std::min(1.0, ratio / (1 - kSingle))) * kDegrees;
    constexpr double kHalfDecimal = 0.05 + 1e-5;  // the rounding, and the float angle
    if (readout < lowest - kHalfDecimal || readout > highest + kHalfDecimal) {
        return QStringLiteral("%1 ° is not the angle of the offset (%2, %3), %4 to %5 °")
            .arg(readout)
            .arg(dx)
            .arg(dy)
            .arg(lowest, 0, 'f', 4)
            .arg(highest, 0, 'f', 4);
    }
    return {};
}

// Which of the logo's left presses Qt made the second press of a double
// click, whose release opens nothing: Qt decides it from the time and
// distance between presses, and this watch reads its decision.
class DoubleClickWatch : public QObject {
  public:
    explicit DoubleClickWatch(QWidget& watched) { watched.installEventFilter(this); }
    // Whether the left button's last press on the watched control came as a
    // double click.
    bool lastPressDouble() const { return lastPressDouble_; }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        const auto type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            lastPressDouble_ = type == QEvent::MouseButtonDblClick;
        }
        return false;
    }

  private:
    bool lastPressDouble_ = false;
};

// Drives one window and keeps what its state must be: the source the
// picture last got with the left button held, whether any ray was drawn,
// the links the logo opened; and, to know where each mouse event goes, the
// buttons held and the control that took the first of them (Qt's implicit
// grab).
class Driver {
  public:
    Driver(TestForm& form, LinkRecorder& links)
        : form_(form),
          links_(links),
          logoPresses_(*form.Image1),
          n1Last_(form.n1scroll->value()),
          n2Last_(form.n2scroll->value()) {}

    // The source placed by a press that went straight to the picture.
    void expectSource(std::int32_t x, std::int32_t y) {
        source_ = {x, y};
        rayDrawn_ = true;
        ++frames_;
    }
    // Qt lets go of the mouse when the control holding it is hidden (the
    // notice hides when a slider changes the ray): until all buttons are up,
    // moves and releases then reach no control, presses the one under the
    // point.
    void forgetHiddenGrabber() {
        const QWidget* grabber = grabber_.data();
        if (grabber != nullptr && !grabber->isVisible()) {
            grabber_ = nullptr;
        }
    }
    void noteSliders() {
        frames_ += (form_.n1scroll->value() != n1Last_ ? 1 : 0) +
                   (form_.n2scroll->value() != n2Last_ ? 1 : 0);
        n1Changed_ = n1Changed_ || form_.n1scroll->value() != n1Last_;
        n2Changed_ = n2Changed_ || form_.n2scroll->value() != n2Last_;
        rayDrawn_ = rayDrawn_ || n1Changed_ || n2Changed_;
        n1Last_ = form_.n1scroll->value();
        n2Last_ = form_.n2scroll->value();
    }

    // Mouse events through the window, at window positions. The first
    // button pressed gives the mouse to the control under the point until
    // the last is released; while it holds the mouse, moves, presses and
    // releases go to it.
    void press(Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers keys = {}) {
        impliedMove(at);
        if (buttons_ == Qt::NoButton) {
            grabber_ = under(at);
        }
        buttons_ |= button;
        place(grabber_ ? grabber_.data() : under(at), at);
        send(at, button, QEvent::MouseButtonPress, keys);
    }
    void release(Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers keys = {}) {
        impliedMove(at);
        buttons_ &= ~Qt::MouseButtons(button);
        if (button == Qt::LeftButton && grabber_ == form_.Image1 &&
            form_.Image1->geometry().contains(at.toPoint()) && !logoPresses_.lastPressDouble()) {
            ++linksExpected_;
        }
        send(at, button, QEvent::MouseButtonRelease, keys);
        if (buttons_ == Qt::NoButton) {
            grabber_ = nullptr;
        }
    }
    // Qt drops a move to the position it last had from the platform.
    void move(QPointF at, Qt::KeyboardModifiers keys = {}) {
        if (lastAt_ != at) {
            moveTo(at);
        }
        send(at, Qt::NoButton, QEvent::MouseMove, keys);
    }
    // Press, release, press, release, the second press within Qt's
    // double-click interval and distance: the second press comes as a
    // double click.
    void doubleClick(Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers keys = {}) {
        quick_ = true;
        press(button, at, keys);
        release(button, at, keys);
        press(button, at, keys);
        release(button, at, keys);
        quick_ = false;
    }

    // A move that no platform reports, sent to the control holding the
    // mouse, at `local` in its own coordinates.
    void farMove(QPointF local) {
        QWidget* receiver = grabber_ ? grabber_.data() : &form_;
        const QPointF global = receiver->mapToGlobal(QPointF(0, 0)) + local;
        QMouseEvent event(QEvent::MouseMove, local, global, Qt::NoButton, buttons_, Qt::NoModifier);
        if (receiver == form_.pic && buttons_.testFlag(Qt::LeftButton)) {
            expectSource(picturePixel(local.x()), picturePixel(local.y()));
        }
        QApplication::sendEvent(receiver, &event);
    }

    // A wheel turn over the control under `at` (a window position); Qt
    // hands it on to the parents while none takes it.
    void wheel(QPointF at, QPoint angleDelta, Qt::KeyboardModifiers keys) {
        QWidget* receiver = under(at);
        const QPointF local = receiver->mapFrom(&form_, at);
        QWheelEvent event(local, form_.mapToGlobal(at), QPoint(), angleDelta, buttons_, keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(receiver, &event);
    }

    // A key pressed and released on the control with the keyboard focus.
    void key(Qt::Key key, Qt::KeyboardModifiers keys) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form_, key, keys);
    }

    Qt::MouseButtons buttons() const { return buttons_; }
    // Frames the window drew: one per source placed and per slider change.
    long frames() const { return frames_; }
    // The buttons held and the control holding the mouse, for the record.
    QString holding() const {
        const QWidget* grabber = grabber_.data();
        const std::pair<const QWidget*, const char*> names[] = {
            {form_.pic, "pic"},           {form_.n1scroll, "n1scroll"},
            {form_.n2scroll, "n2scroll"}, {form_.etiqreflex, "etiqreflex"},
            {form_.Image1, "Image1"},     {&form_, "the form"}};
        QString name = grabber ? QString::fromLatin1(grabber->metaObject()->className())
                               : QStringLiteral("none");
        for (const auto& [widget, field] : names) {
            if (widget == grabber) {
                name = QLatin1String(field);
            }
        }
        return QStringLiteral("buttons 0x%1 held by %2").arg(int(buttons_), 0, 16).arg(name);
    }
    bool holdsFarReceiver() const {
        return buttons_ != Qt::NoButton && grabber_ && grabber_ != &form_;
    }

    // Empty when the window's state is what it must be, otherwise the first
    // difference found.
    QString problem() const;

  private:
    QWidget* under(QPointF at) const {
        QWidget* child = form_.childAt(at.toPoint());
        return child ? child : &form_;
    }
    // A held left button places the source where the picture gets the
    // event.
    void place(const QWidget* receiver, QPointF at) {
        if (receiver == form_.pic && buttons_.testFlag(Qt::LeftButton)) {
            expectSource(static_cast<std::int32_t>(at.x()) - kPicOrigin.x(),
                         static_cast<std::int32_t>(at.y()) - kPicOrigin.y());
        }
    }
    // A move with a button held goes to the control holding the mouse; with
    // none holding it (see forgetHiddenGrabber) Qt drops it.
    void moveTo(QPointF at) {
        if (buttons_ == Qt::NoButton) {
            place(under(at), at);
        } else if (grabber_) {
            place(grabber_.data(), at);
        }
    }
    // A press or release away from the last position the platform reported
    // means the mouse moved there first: Qt sends that move, with the buttons
    // held before, ahead of the press or release.
    void impliedMove(QPointF at) {
        if (lastAt_ != at) {
            moveTo(at);
        }
    }
    // One event from the platform, delivered at once (qt_handleMouseEvent is
    // what the QTest mouse functions send with, without their processEvents).
    void send(QPointF at, Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers keys) {
        lastAt_ = at;
        timestamp_ += quick_ ? 1 : kEventSpacingMs;
        const QPointF global = QPointF(form_.mapToGlobal(QPoint(0, 0))) + at;
        qt_handleMouseEvent(form_.windowHandle(), at, global, buttons_, button, type, keys,
                            static_cast<int>(timestamp_));
    }

    TestForm& form_;
    LinkRecorder& links_;
    DoubleClickWatch logoPresses_;
    Qt::MouseButtons buttons_;
    QPointer<QWidget> grabber_;
    std::optional<QPointF> lastAt_;
    ulong timestamp_ = 0;
    bool quick_ = false;

    QPoint source_{0, 0};
    bool rayDrawn_ = false;
    int n1Last_;
    int n2Last_;
    bool n1Changed_ = false;
    bool n2Changed_ = false;
    std::size_t linksExpected_ = 0;
    long frames_ = 0;
};

inline QString Driver::problem() const {
    const optics::Experiment& e = form_.experiment();
    const raster::Point src = form_.demonstration().source();
    if (src.x != source_.x() || src.y != source_.y()) {
        return QStringLiteral("the source is (%1, %2), the last left-button position (%3, %4)")
            .arg(src.x)
            .arg(src.y)
            .arg(source_.x())
            .arg(source_.y());
    }

    // The notice shows exactly when the ray ends at the source's height.
    const bool reflected = e.emergey(src.x, src.y) == src.y;
    if (form_.etiqreflex->isHidden() == reflected) {
        return QStringLiteral("the notice is %1 for the source (%2, %3), whose ray ends at y = %4")
            .arg(form_.etiqreflex->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"))
            .arg(src.x)
            .arg(src.y)
            .arg(e.emergey(src.x, src.y));
    }

    // Index labels and indices follow the slider positions: index = position
    // / 10, held as a float. Until its first change a label keeps the
    // caption the window starts with.
    struct Index {
        const TScrollBar* scroll;
        const QLabel* label;
        float index;
        bool changed;
        const char* name;
        QString startCaption;
    };
    const Index indices[] = {
        {form_.n1scroll, form_.etiqn1, e.n1, n1Changed_, "n1", QStringLiteral("n1 = 1")},
        {form_.n2scroll, form_.etiqn2, e.n2, n2Changed_, "n2", QStringLiteral("n2 = 1.5")},
    };
    for (const Index& index : indices) {
        const int position = index.scroll->value();
        if (position < optics::kIndexPositionMin || position > optics::kIndexPositionMax) {
            return QStringLiteral("%1 slider at %2").arg(QLatin1String(index.name)).arg(position);
        }
        const QString label = QStringLiteral("%1 = %2.%3")
                                  .arg(QLatin1String(index.name))
                                  .arg(position / 10)
                                  .arg(position % 10);
        const QString shown = index.label->text();
        if (shown != label && !(shown == index.startCaption && !index.changed)) {
            return QStringLiteral("the label reads \"%1\" for the position %2")
                .arg(shown)
                .arg(position);
        }
        if (index.index != static_cast<float>(position / 10.0)) {
            return QStringLiteral("%1 = %2 for the position %3")
                .arg(QLatin1String(index.name))
                .arg(double(index.index), 0, 'g', 9)
                .arg(position);
        }
    }

    // The readouts: bare captions before the first ray and for a source at
    // the point of incidence; otherwise the angles of the incident and the
    // emergent ray.
    const QString incidenceCaption = QString::fromUtf8(optics::kIncidenceCaption);
    const QString refractionCaption = QString::fromUtf8(optics::kRefractionCaption);
    const QString incidence = form_.etiqi->text();
    const QString refraction = form_.etiqr->text();
    const std::int64_t sdx = std::int64_t{src.x} - e.xi;
    const std::int64_t sdy = std::int64_t{src.y} - e.yi;
    const std::int64_t edx = std::int64_t{e.emergex(src.x, src.y)} - e.xi;
    const std::int64_t edy = std::int64_t{e.emergey(src.x, src.y)} - e.yi;
    const bool atIncidence = sdx == 0 && sdy == 0;
    if (!rayDrawn_ || atIncidence) {
        if (incidence != incidenceCaption || refraction != refractionCaption) {
            return QStringLiteral("readouts \"%1\" and \"%2\" where no angle is measured")
                .arg(incidence, refraction);
        }
    } else {
        const double angle = angleIn(incidence, incidenceCaption);
        if (std::isnan(angle)) {
            return QStringLiteral("the incidence readout is \"%1\"").arg(incidence);
        }
        if (QString wrong = checkAngle(angle, sdx, sdy); !wrong.isEmpty()) {
            return QStringLiteral("incidence: ") + wrong;
        }
        if (edx == 0 && edy == 0) {
            if (refraction != refractionCaption) {
                return QStringLiteral(
                           "the refraction readout is \"%1\" for a ray ending at the "
                           "point of incidence")
                    .arg(refraction);
            }
        } else {
            const double emergent = angleIn(refraction, refractionCaption);
            if (std::isnan(emergent)) {
                return QStringLiteral("the refraction readout is \"%1\"").arg(refraction);
            }
            if (QString wrong = checkAngle(emergent, edx, edy); !wrong.isEmpty()) {
                return QStringLiteral("refraction: ") + wrong;
            }
        }
    }

    if (form_.pic->size() != kPicSize || form_.pic->canvas().width() != kPicSize.width() ||
        form_.pic->canvas().height() != kPicSize.height() || form_.pic->pos() != kPicOrigin) {
        return QStringLiteral("the picture is %1 x %2 at (%3, %4)")
            .arg(form_.pic->width())
            .arg(form_.pic->height())
            .arg(form_.pic->x())
            .arg(form_.pic->y());
    }

    const QUrl page(QStringLiteral("http://") + QString::fromUtf8(linkaddress));
    if (links_.urls.size() != linksExpected_) {
        return QStringLiteral("the logo opened %1 links, %2 clicks on it")
            .arg(links_.urls.size())
            .arg(linksExpected_);
    }
    if (!links_.urls.empty() && links_.urls.back() != page) {
        return QStringLiteral("the logo opened %1").arg(links_.urls.back().toString());
    }
    return {};
}

// Empty when the picture on the screen is its canvas, one to one.
inline QString shownDifference(TPicture& pic) {
    const QString diff = difference(shownPicture(pic), pic.canvas());
    return diff.isEmpty() ? diff : QStringLiteral("the screen differs from the canvas: ") + diff;
}

}  // namespace windowtest
