// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

#include "window/resourceimage.h"

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("refraction"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Réfraction"));
    QCoreApplication::setApplicationVersion(QStringLiteral(REFRACTION_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Refraction"));
}

bool installQtTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void setUpApplication() {
    nameApplication();
    installQtTranslation(*QCoreApplication::instance());
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(resourceImage(QStringLiteral(":/refraction.png"), "png"))));
}
