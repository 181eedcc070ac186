// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/scrollbar.h"

#include <QImage>
#include <QKeyEvent>
#include <QList>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTransform>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "optics/readouts.h"

namespace {

bool stripsAllowed = true;
long long stripCount = 0;

// The style draws the groove's edge as a line of translucent pixels across
// the whole bar, and its outline as a rectangle, one span a pixel; Qt's raster
// engine (6.4) hands a fill of 96 spans or more to its thread pool, whose
// threads it starts at the first such fill: at the window's first paint,
// where starting them costs more than all the bar's pixels. At a device pixel
// ratio of 1 a bar of the window's height is painted in strips of 64 device
// columns, which keep a line, or a rectangle's top and side, under that. A
// taller bar (the window enlarged) is painted whole: the pool starts anyway
// for the enlarged logo.
constexpr int kSpans = 96;
constexpr int kStrip = 64;

// Relative luminance (sRGB, as contrast ratios are reckoned).
double luminance(const QColor& colour) {
    const auto linear = [](float value) {
        const double channel = value;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// The least contrast of `colour` with any of `around`.
double leastContrast(const QColor& colour, const QList<QRgb>& around) {
    double least = std::numeric_limits<double>::infinity();
    for (const QRgb pixel : around) {
        least = std::min(least, contrast(colour, QColor(pixel)));
    }
    return least;
}

// The focus frame's colour against the pixels it borders: the highlight
// darkened, as in a light palette, where that stands out 3:1 from all of
// them; otherwise (a dark palette) the highlight brought toward white, or
// toward black, by the fewest of 16 steps that does.
QColor focusFrameColor(const QColor& highlight, const QList<QRgb>& around) {
    constexpr double kWanted = 3.0;
    constexpr int kDarker = 160;  // percent
    const QColor darker = highlight.darker(kDarker);
    if (leastContrast(darker, around) >= kWanted) {
        return darker;
    }
    constexpr int kSteps = 16;
    const QColor ends[] = {Qt::white, Qt::black};
    for (int step = 1; step <= kSteps; ++step) {
        for (const QColor& end : ends) {
            const auto mix = [step](int from, int to) {
                return from + (to - from) * step / kSteps;
            };
            const QColor mixed(mix(highlight.red(), end.red()), mix(highlight.green(), end.green()),
                               mix(highlight.blue(), end.blue()));
            if (leastContrast(mixed, around) >= kWanted) {
                return mixed;
            }
        }
    }
    return leastContrast(ends[0], around) >= leastContrast(ends[1], around) ? ends[0] : ends[1];
}

}  // namespace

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
    // horizontal angle is positive for a turn to the left. With Alt held,
    // Qt's X11 platform hands a vertical turn as a horizontal one, the same
    // sign on the other axis: it is read back as the vertical turn it was.
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    const QPoint angle = event->angleDelta();
    const bool altSwapped = event->modifiers().testFlag(Qt::AltModifier) && angle.y() == 0;
    // In 64 bits: no turn, however large, overflows.
    long long delta = angle.y() != 0 ? angle.y()
                      : altSwapped   ? static_cast<long long>(angle.x())
                                     : -static_cast<long long>(angle.x());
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

void TScrollBar::setStripsAllowed(bool allowed) { stripsAllowed = allowed; }

long long TScrollBar::strips() { return stripCount; }

void TScrollBar::paintStyled(QPaintEvent* event) {
    if (!stripsAllowed || orientation() != Qt::Horizontal || devicePixelRatioF() != 1 ||
        event->rect().width() <= kStrip || height() + kStrip >= kSpans) {
        QScrollBar::paintEvent(event);
        return;
    }
    // The engine Qt's own painter will paint with, between two painters: its
    // system clip, the part of the device to paint, is then the one each
    // painter starts from, and only there may it be set. Not where the
    // painter is shared (the window rendered into another painter), nor
    // under a scale.
    QPaintEngine* engine = nullptr;
    {
        QPainter probe(this);
        engine = probe.paintEngine();
        if (engine != nullptr && (engine->type() != QPaintEngine::Raster ||
                                  probe.deviceTransform().type() > QTransform::TxTranslate)) {
            engine = nullptr;
        }
    }
    const QRegion whole =
        engine != nullptr && !engine->isActive() ? engine->systemClip() : QRegion();
    if (whole.isEmpty()) {
        QScrollBar::paintEvent(event);
        return;
    }
    // Each strip under a system clip of its own, which the style's own clips
    // stay within; every device pixel is painted once, by the same steps.
    const QRect bounds = whole.boundingRect();
    for (int left = bounds.left(); left <= bounds.right(); left += kStrip) {
        const QRegion strip = whole & QRect(left, bounds.top(), kStrip, bounds.height());
        if (strip.isEmpty()) {
            continue;
        }
        engine->setSystemClip(strip);
        if (engine->systemClip() != strip) {
            // Not the clip asked for: painted whole, as Qt would.
            engine->setSystemClip(whole);
            QScrollBar::paintEvent(event);
            return;
        }
        ++stripCount;
        QScrollBar::paintEvent(event);
    }
    engine->setSystemClip(whole);
}

void TScrollBar::paintEvent(QPaintEvent* event) {
    paintStyled(event);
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
    // opaque and in a colour of its own: the style's, a faint tint, stood out
    // 1.6:1 from the thumb, where a focus indicator wants 3:1 against what it
    // borders.
    // Its colour is chosen against the pixels the style paints on either
    // side of it, read from the style's picture of the same scroll bar.
    // Only the pixels round the frame are painted (the image's system clip):
    // the groove's whole edge would start Qt's painting threads.
    const QRect outline = frame.adjusted(0, 0, -1, -1);
    QImage alone(size(), QImage::Format_RGB32);
    alone.fill(palette().color(backgroundRole()));
    if (QPaintEngine* engine = alone.paintEngine()) {
        engine->setSystemClip(QRegion(outline.adjusted(-1, -1, 1, 1) & alone.rect()));
    }
    {
        QStyleOptionSlider whole = slider;
        whole.subControls = QStyle::SC_All;
        QPainter styled(&alone);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &whole, &styled, this);
    }
    QList<QRgb> around;
    for (const QRect& ring : {outline.adjusted(-1, -1, 1, 1), outline.adjusted(1, 1, -1, -1)}) {
        for (int x = ring.left(); x <= ring.right(); ++x) {
            for (const int y : {ring.top(), ring.bottom()}) {
                if (alone.rect().contains(x, y)) around.append(alone.pixel(x, y));
            }
        }
        for (int y = ring.top(); y <= ring.bottom(); ++y) {
            for (const int x : {ring.left(), ring.right()}) {
                if (alone.rect().contains(x, y)) around.append(alone.pixel(x, y));
            }
        }
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(0.5, 0.5);
    painter.setPen(QPen(focusFrameColor(palette().color(QPalette::Highlight), around), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(frame.adjusted(0, 0, -1, -1)), 1, 1);
}
