// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keyboardsource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "window/form1.h"
#include "window/picture.h"
#include "window/readout.h"
#include "window/scrollbar.h"

TFocusRing::TFocusRing(QWidget* parent) : QFocusFrame(parent) { hide(); }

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
    painter.fillRect(rect(), palette().color(QPalette::Highlight).darker(kDarker));
}

TKeyboardSource::TKeyboardSource(TForm1& form)
    : QObject(&form), form_(form), pic_(form.pic), ring_(new TFocusRing(&form)) {
    resting_ = form_.pic->accessibleDescription() +
               QStringLiteral(
                   " Au clavier : F6 donne la main au schéma, les flèches y "
                   "déplacent la source d'un pixel, de dix avec Maj.");
    form_.pic->setAccessibleDescription(resting_);
    form_.pic->installEventFilter(this);
    announcer_.setSingleShot(true);
    announcer_.setInterval(kAnnounceDelay);
    connect(&announcer_, &QTimer::timeout, this, &TKeyboardSource::announce);
    connect(form_.pic, &TPicture::mouseDown, this, [this](Qt::MouseButtons buttons, int, int) {
        if (buttons.testFlag(Qt::LeftButton)) {
            placed_ = true;
            rest();
        }
    });
    connect(form_.n1scroll, &QScrollBar::valueChanged, this, &TKeyboardSource::rest);
    connect(form_.n2scroll, &QScrollBar::valueChanged, this, &TKeyboardSource::rest);
}

void TKeyboardSource::togglePictureFocus() {
    if (form_.pic->hasFocus()) {
        QWidget* back = before_ != nullptr ? before_.data() : form_.n1scroll;
        back->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    before_ = form_.focusWidget();
    form_.pic->setFocus(Qt::ShortcutFocusReason);
}

void TKeyboardSource::moveSource(int dx, int dy) {
    const optics::Experiment& experiment = form_.experiment();
    raster::Point at = kStartSource;
    if (placed_) {
        // From a source dragged out of the picture the keys bring it back to
        // the picture's edge.
        const auto clamp = [](long long v, int size) {
            return static_cast<std::int32_t>(std::clamp<long long>(v, 0, size - 1));
        };
        at = {clamp(static_cast<long long>(experiment.xsrc) + dx, form_.pic->canvas().width()),
              clamp(static_cast<long long>(experiment.ysrc) + dy, form_.pic->canvas().height())};
    }
    placed_ = true;
    form_.picMouseDown(Qt::LeftButton, at.x, at.y);
    announcer_.start();
}

void TKeyboardSource::announce() {
    const optics::Experiment& experiment = form_.experiment();
    QString text = QStringLiteral("Source en (%1, %2). %3. %4.")
                       .arg(experiment.xsrc)
                       .arg(experiment.ysrc)
                       .arg(form_.etiqi->text(), form_.etiqr->text());
    if (form_.etiqreflex->isVisible()) {
        text += QStringLiteral(" ") + form_.etiqreflex->text() + QStringLiteral(".");
    }
    form_.pic->setAccessibleDescription(text);
}

void TKeyboardSource::rest() {
    announcer_.stop();
    if (form_.pic->accessibleDescription() != resting_) {
        form_.pic->setAccessibleDescription(resting_);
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
            if (ring_->isVisible()) {
                showRing();
            }
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers modifiers =
                key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
            const int step = key->modifiers().testFlag(Qt::ShiftModifier) ? kShiftStep : kStep;
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                emit menuRequested(QPoint(pic_->width() / 2, pic_->height() / 2));
                return true;
            }
            if (modifiers != Qt::NoModifier) {
                break;
            }
            switch (key->key()) {
                case Qt::Key_Left:
                    moveSource(-step, 0);
                    return true;
                case Qt::Key_Right:
                    moveSource(step, 0);
                    return true;
                case Qt::Key_Up:
                    moveSource(0, -step);
                    return true;
                case Qt::Key_Down:
                    moveSource(0, step);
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
