// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/zoom.h"

#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtGui/qpa/qplatformscreen.h>

#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "window/screen.h"

namespace {

qreal environmentFactor() {
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1;
}

qreal& currentFactor() {
    static qreal factor = environmentFactor();
    return factor;
}

QtMessageHandler previousHandler = nullptr;

// Qt warns that a factor should be set before any window exists; the windows
// shown are drawn again below, which is what the warning is about.
void withoutFactorWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QHighDpiScaling::setFactor"))) {
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, text);
    }
}

// The device pixel ratio the platform itself gives the screen, before Qt's
// factor.
qreal platformRatio(const QScreen* screen) {
    return screen != nullptr && screen->handle() != nullptr ? screen->handle()->devicePixelRatio()
                                                            : 1.0;
}

}  // namespace

int largestWholeFactor(QSize screen, QSize client) {
    if (client.width() <= 0 || client.height() <= 0) {
        return 1;
    }
    return std::max(1,
                    std::min(screen.width() / client.width(), screen.height() / client.height()));
}

qreal scaleFactor() { return currentFactor(); }

void setScaleFactor(qreal factor) {
    if (qFuzzyCompare(factor, currentFactor())) {
        return;
    }
    currentFactor() = factor;
    previousHandler = qInstallMessageHandler(withoutFactorWarning);
    QHighDpiScaling::setGlobalFactor(factor);
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    // Each window keeps its logical size, now that many more device pixels,
    // and everything in it is painted again for the new ratio.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (QWindow* window = widget->windowHandle(); window != nullptr && widget->isVisible()) {
            window->resize(widget->size());
            widget->update();
            for (QWidget* child : widget->findChildren<QWidget*>()) {
                child->update();
            }
        }
    }
}

TFullScreen::TFullScreen(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

void TFullScreen::enter() {
    if (active_) {
        return;
    }
    QScreen* screen = window_.screen();
    if (screen == nullptr) {
        return;
    }
    normalSize_ = window_.size();
    normalFactor_ = scaleFactor();
    const qreal ratio = platformRatio(screen);
    const QSize device = screen->handle() != nullptr ? screen->handle()->geometry().size()
                                                     : screen->geometry().size();
    factor_ = largestWholeFactor(device, (QSizeF(normalSize_) * ratio).toSize());
    active_ = true;
    setScaleFactor(factor_);
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_.showFullScreen();
    // Without a window manager nobody acts on the request: the window takes
    // the screen itself.
    window_.setGeometry(window_.screen()->geometry());
    centre();
    emit changed(true);
}

void TFullScreen::leave() {
    if (!active_) {
        return;
    }
    active_ = false;
    window_.showNormal();
    setScaleFactor(normalFactor_);
    window_.setFixedSize(normalSize_);
    centre();
    if (const QScreen* screen = window_.screen()) {
        window_.move(centredOrigin(screen->availableGeometry(), normalSize_));
    }
    emit changed(false);
}

void TFullScreen::centre() {
    const QPoint wanted = active_
                              ? QPoint(std::max(0, (window_.width() - normalSize_.width()) / 2),
                                       std::max(0, (window_.height() - normalSize_.height()) / 2))
                              : QPoint();
    const QPoint by = wanted - offset_;
    if (by.isNull()) {
        return;
    }
    // A focus frame follows the control it frames, on its own.
    for (QObject* child : window_.children()) {
        if (auto* widget = qobject_cast<QWidget*>(child);
            widget != nullptr && !widget->isWindow() &&
            qobject_cast<QFocusFrame*>(widget) == nullptr) {
            widget->move(widget->pos() + by);
        }
    }
    offset_ = wanted;
}

bool TFullScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Resize && active_ && window_.isVisible()) {
        centre();
    }
    return QObject::eventFilter(watched, event);
}
