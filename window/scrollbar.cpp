// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/scrollbar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "optics/readouts.h"

TScrollBar::TScrollBar(std::string_view indexName, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), indexName_(indexName) {
    setRange(optics::kIndexPositionMin, optics::kIndexPositionMax);
    setSingleStep(1);
    setPageStep(10);  // the large change: a click on the track moves the index by 1.0
    setFocusPolicy(Qt::StrongFocus);
    // Qt's menu for scroll bars is in English only.
    setContextMenuPolicy(Qt::NoContextMenu);
}

QString TScrollBar::valueText() const {
    return QString::fromUtf8(optics::indexLabel(indexName_, value()));
}

void TScrollBar::keyPressEvent(QKeyEvent* event) {
    SliderAction action = SliderNoAction;
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            action = SliderSingleStepAdd;
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            action = SliderSingleStepSub;
            break;
        case Qt::Key_PageDown:
            action = SliderPageStepAdd;
            break;
        case Qt::Key_PageUp:
            action = SliderPageStepSub;
            break;
        case Qt::Key_Home:
            action = SliderToMinimum;
            break;
        case Qt::Key_End:
            action = SliderToMaximum;
            break;
        default:
            QScrollBar::keyPressEvent(event);
            return;
    }
    triggerAction(action);
    event->accept();
}

void TScrollBar::wheelEvent(QWheelEvent* event) {
    // The wheel's angle in eighths of a degree: 120 is one notch. Qt's
    // horizontal angle is positive for a turn to the left.
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    const QPoint angle = event->angleDelta();
    // In 64 bits: no turn, however large, overflows.
    long long delta = angle.y() != 0 ? angle.y() : -static_cast<long long>(angle.x());
    if (event->inverted()) {
        delta = -delta;  // the platform reversed it: follow the fingers
    }
    event->accept();
    const long long turned = wheelRemainder_ + delta;
    const long long steps = turned / kNotch;
    wheelRemainder_ = static_cast<int>(turned % kNotch);
    const long long target =
        std::clamp<long long>(value() + steps * singleStep(), minimum(), maximum());
    // Turning on against an end leaves nothing owing: the first turn back
    // moves the slider at once.
    if ((target == maximum() && wheelRemainder_ > 0) ||
        (target == minimum() && wheelRemainder_ < 0)) {
        wheelRemainder_ = 0;
    }
    setValue(static_cast<int>(target));
}

void TScrollBar::initStyleOption(QStyleOptionSlider* option) const {
    QScrollBar::initStyleOption(option);
    option->pageStep = 0;
}

void TScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QStyleOptionSlider slider;
    initStyleOption(&slider);
    constexpr int kInset = 2;
    const QRect frame =
        style()
            ->subControlRect(QStyle::CC_ScrollBar, &slider, QStyle::SC_ScrollBarSlider, this)
            .adjusted(kInset, kInset, -kInset, -kInset);
    // The style's focus frame, a thin rounded outline inside the thumb, but
    // opaque and in the highlight colour darkened: the style's own, a faint
    // tint, stood out 1.6:1 from the thumb, where a focus indicator wants 3:1
    // against what it borders.
    constexpr int kDarker = 160;  // percent
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(0.5, 0.5);
    painter.setPen(QPen(palette().color(QPalette::Highlight).darker(kDarker), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(frame.adjusted(0, 0, -1, -1)), 1, 1);
}
