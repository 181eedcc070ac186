// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "window/resourceimage.h"

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Réfraction"));
    QApplication::setApplicationDisplayName(QStringLiteral("Réfraction"));
    QApplication::setApplicationVersion(QStringLiteral(REFRACTION_VERSION));
    // resources/refraction.desktop, for desktops that match windows to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("refraction"));
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(resourceImage(QStringLiteral(":/refraction.png"), "png"))));
}
