// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>

QPoint centredOrigin(const QRect& available, const QSize& size) {
    const int x = available.left() + (available.width() - size.width()) / 2;
    const int y = available.top() + (available.height() - size.height()) / 2;
    return {std::max(x, available.left()), std::max(y, available.top())};
}

bool screenDepthSupported() {
    constexpr int kMinDepth = 15;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->depth() >= kMinDepth ||
        QGuiApplication::platformName() != QLatin1String("xcb")) {
        return true;
    }
    std::fprintf(stderr,
                 "refraction : l'écran X n'a que %d bits par pixel ; la fenêtre en demande au "
                 "moins %d (par exemple Xvfb -screen 0 1024x768x24).\n",
                 screen->depth(), kMinDepth);
    std::fflush(stderr);
    return false;
}
