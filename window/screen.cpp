// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "window/texts.h"

QPoint centredOrigin(const QRect& available, const QSize& size) {
    const int x = available.left() + (available.width() - size.width()) / 2;
    const int y = available.top() + (available.height() - size.height()) / 2;
    return {std::max(x, available.left()), std::max(y, available.top())};
}

namespace {

// Moves its window once more when the window manager's frame is first
// known, so that the frame, not the client area alone, is centred: on a
// screen hardly taller than the window the frame would otherwise reach
// past its bottom. A window placed elsewhere meanwhile (-qwindowgeometry,
// the user) stays where it is.
class FrameCentring : public QObject {
  public:
    FrameCentring(QWidget& window, QPoint placed)
        : QObject(&window), window_(window), placed_(placed) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize &&
            event->type() != QEvent::Show) {
            return false;
        }
        const QRect frame = window_.frameGeometry();
        if (frame.size() == window_.size()) {
            return false;
        }
        window_.removeEventFilter(this);
        deleteLater();
        const QScreen* screen = window_.screen();
        if (screen != nullptr && frame.topLeft() == placed_) {
            window_.move(centredOrigin(screen->availableGeometry(), frame.size()));
        }
        return false;
    }

  private:
    QWidget& window_;
    QPoint placed_;
};

}  // namespace

void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QPoint origin = centredOrigin(screen->availableGeometry(), window.size());
    window.move(origin);
    new FrameCentring(window, origin);
}

bool screenDepthSupported(catalogue::Language language) {
    constexpr int kMinDepth = 15;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->depth() >= kMinDepth ||
        QGuiApplication::platformName() != QLatin1String("xcb")) {
        return true;
    }
    const QString line =
        catalogueText(language, "cli.line")
            .arg(QStringLiteral("refraction"),
                 catalogueText(language, "start.depth").arg(screen->depth()).arg(kMinDepth));
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
    return false;
}
