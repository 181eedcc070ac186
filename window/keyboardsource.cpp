// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keyboardsource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegion>

#include "window/form1.h"

// Gives the picture a keyboard mode: an event filter on it turns arrow keys into steps of the
// source made by the form, and its focus and move events into showing, placing or hiding the ring.
// Each step restarts a one-shot timer, and when that runs out the picture's accessible description
// changes from the resting text to the announcement. A press in the picture or an index change
// brings the resting text back. The flag announced_ records which of the two is in place.
TFocusRing::TFocusRing(QWidget* parent) : QFocusFrame(parent) { hide(); }

// A box of 100 x 50 at (10, 10) gives a ring widget of 106 x 56 at (7, 7). The mask cuts out its
// inner 102 x 52, leaving a band 2 pixels wide and a 1-pixel gap around the box.
void TFocusRing::surround(const QRect& box) {
    constexpr int kOut = kRingGap + kRingWidth;
    const QRect outer = box.adjusted(-kOut, -kOut, kOut, kOut);
    setGeometry(outer);
    const QRect local(QPoint(0, 0), outer.size());
    setMask(QRegion(local).subtracted(
        QRegion(local.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth))));
}

void TFocusRing::paintEvent(QPaintEvent* /*event*/) {
    // The sliders' focus colour: the highlight darkened, 3:1 and more
    // against the window's face.
    constexpr int kDarker = 160;  // percent
    QPainter painter(this);
    // Fills the whole widget; the mask set in surround() keeps the paint off the picture.
    painter.fillRect(rect(), palette().color(QPalette::Highlight).darker(kDarker));
}

TKeyboardSource::TKeyboardSource(TForm1& form)
    : QObject(&form), form_(form), pic_(&form.pictureArea()), ring_(new TFocusRing(&form)) {
    word();
    connect(&form_, &TForm1::languageChanged, this, &TKeyboardSource::word);
    pic_->installEventFilter(this);
    announcer_.setSingleShot(true);
    announcer_.setInterval(kAnnounceDelay);
    connect(&announcer_, &QTimer::timeout, this, &TKeyboardSource::announce);
    connect(&form_, &TForm1::sourcePressed, this, &TKeyboardSource::rest);
    connect(&form_, &TForm1::indexChanged, this, &TKeyboardSource::rest);
}

// Keeps whichever description is current, so a language change does not drop an announcement.
void TKeyboardSource::word() {
    resting_ = form_.pictureHelp() + QLatin1Char(' ') + form_.text("picture.keyboard_help");
    pic_->setAccessibleDescription(announced_ ? form_.announcement() : resting_);
}

void TKeyboardSource::togglePictureFocus() { form_.togglePictureFocus(); }

void TKeyboardSource::moveSource(int dx, int dy, bool large) {
    form_.stepSource(dx, dy, large);
    // Restarts a running timer, so a held arrow key is announced once, 500 ms after its last step.
    announcer_.start();
}

void TKeyboardSource::announce() {
    pic_->setAccessibleDescription(form_.announcement());
    announced_ = true;
}

void TKeyboardSource::rest() {
    // A pending announcement would otherwise replace the resting text after the press or index
    // change.
    announcer_.stop();
    if (announced_) {
        pic_->setAccessibleDescription(resting_);
        announced_ = false;
    }
}

void TKeyboardSource::showRing() {
    ring_->surround(pic_->geometry());
    ring_->show();
    ring_->raise();
}

bool TKeyboardSource::eventFilter(QObject* watched, QEvent* event) {
    if (watched != pic_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::FocusIn:
            showRing();
            break;
        case QEvent::FocusOut:
            ring_->hide();
            break;
        case QEvent::Move:
            // The ring is the form's child, not the picture's, so it must be moved along.
            if (ring_->isVisible()) {
                showRing();
            }
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Arrow keys may carry the keypad flag, and Shift only picks the step size; with Ctrl
            // or Alt the key goes on to the picture.
            const Qt::KeyboardModifiers modifiers =
                key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
            const bool large = key->modifiers().testFlag(Qt::ShiftModifier);
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                emit menuRequested(QPoint(pic_->width() / 2, pic_->height() / 2));
                return true;
            }
            if (modifiers != Qt::NoModifier) {
                break;
            }
            switch (key->key()) {
                case Qt::Key_Left:
                    moveSource(-1, 0, large);
                    return true;
                case Qt::Key_Right:
                    moveSource(1, 0, large);
                    return true;
                case Qt::Key_Up:
                    moveSource(0, -1, large);
                    return true;
                case Qt::Key_Down:
                    moveSource(0, 1, large);
                    return true;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
