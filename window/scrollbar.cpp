// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/scrollbar.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "optics/readouts.h"

namespace {

// Qt's own scroll-bar interface reads the raw position (15). This one
// gives the index itself, 1.0 to 2.5 in steps of 0.1, as the value a
// screen reader reads over AT-SPI (which passes no value text), and the
// index label, "n1 = 1.5", as the value text where a bridge reads it.
class IndexSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit IndexSliderAccessible(TScrollBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return bar()->valueText();
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return index(bar()->value()); }
    // The nearest position; a value that is no number changes nothing.
    void setCurrentValue(const QVariant& value) override {
        bool isNumber = false;
        const double wanted = value.toDouble(&isNumber);
        if (!isNumber || std::isnan(wanted)) {
            return;
        }
        const double position =
            std::clamp(wanted * kStepsPerUnit, double(bar()->minimum()), double(bar()->maximum()));
        bar()->setValue(static_cast<int>(std::lround(position)));
    }
    QVariant maximumValue() const override { return index(bar()->maximum()); }
    QVariant minimumValue() const override { return index(bar()->minimum()); }
    QVariant minimumStepSize() const override { return bar()->singleStep() / kStepsPerUnit; }

  private:
    // Slider positions per unit of the index.
    static constexpr double kStepsPerUnit = 10.0;
    static double index(int position) { return position / kStepsPerUnit; }
    TScrollBar* bar() const { return static_cast<TScrollBar*>(widget()); }
};

QAccessibleInterface* indexSliderFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TScrollBar") && object != nullptr && object->isWidgetType()) {
        return new IndexSliderAccessible(static_cast<TScrollBar*>(object));
    }
    return nullptr;
}

}  // namespace

TScrollBar::TScrollBar(std::string_view indexName, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), indexName_(indexName) {
    static const bool factoryInstalled = (QAccessible::installFactory(indexSliderFactory), true);
    (void)factoryInstalled;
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
