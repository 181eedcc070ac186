// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <algorithm>
#include <optional>

#include "demonstration/demonstration.h"
#include "window/logo.h"
#include "window/readout.h"
#include "window/scrollbar.h"

namespace {

// Screen readers name the application by its accessible name, which Qt takes
// from the application name, the ASCII "refraction"; they get the name shown.
class ApplicationAccessible : public QAccessibleApplication {
  public:
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) {
            return QGuiApplication::applicationDisplayName();
        }
        return QAccessibleApplication::text(type);
    }
};

// For a screen reader the logo is a link, whose press action opens the
// page as a click does.
class LogoAccessible : public QAccessibleWidget {
  public:
    explicit LogoAccessible(TLogo* logo) : QAccessibleWidget(logo, QAccessible::Link) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            emit static_cast<TLogo*>(widget())->clicked();
        }
    }
    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }
};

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
        const std::optional<int> position =
            demonstration::nearestPosition(value.toDouble(&isNumber));
        if (isNumber && position) {
            bar()->setValue(std::clamp(*position, bar()->minimum(), bar()->maximum()));
        }
    }
    QVariant maximumValue() const override { return index(bar()->maximum()); }
    QVariant minimumValue() const override { return index(bar()->minimum()); }
    QVariant minimumStepSize() const override { return index(bar()->singleStep()); }

  private:
    static double index(int position) { return demonstration::indexValue(position); }
    TScrollBar* bar() const { return static_cast<TScrollBar*>(widget()); }
};

// Reads as a QLabel does: the shown text is the name unless the widget has a
// name of its own; it is the value in any case.
class ReadoutAccessible : public QAccessibleWidget {
  public:
    explicit ReadoutAccessible(TReadout* readout)
        : QAccessibleWidget(readout, QAccessible::StaticText) {}

    QString text(QAccessible::Text type) const override {
        const auto* readout = static_cast<const TReadout*>(widget());
        if (type == QAccessible::Name && readout->accessibleName().isEmpty()) {
            return readout->text();
        }
        if (type == QAccessible::Value) {
            return readout->text();
        }
        return QAccessibleWidget::text(type);
    }
};

// The picture is a drawing the arrow keys act on once F6 gives it the focus:
// a canvas, and focusable, though no click or Tab gives it the focus (its
// focus policy, which Qt reads for the state, is NoFocus).
class PictureAccessible : public QAccessibleWidget {
  public:
    explicit PictureAccessible(QWidget* picture)
        : QAccessibleWidget(picture, QAccessible::Canvas) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        return state;
    }
};

// The one factory of the program's interfaces, by class name.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (object == QCoreApplication::instance()) {
        return new ApplicationAccessible;
    }
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("TForm1")) {
        // A frame, as top-level windows are.
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("TLogo")) {
        return new LogoAccessible(static_cast<TLogo*>(widget));
    }
    if (className == QLatin1String("TScrollBar")) {
        return new IndexSliderAccessible(static_cast<TScrollBar*>(widget));
    }
    if (className == QLatin1String("TPicture")) {
        return new PictureAccessible(widget);
    }
    if (className == QLatin1String("TReadout")) {
        return new ReadoutAccessible(static_cast<TReadout*>(widget));
    }
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
}
