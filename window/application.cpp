// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QPointer>
#include <QTranslator>
#include <string_view>

#include "window/resourceimage.h"

// Sets the process-wide names and swaps Qt's own translation. Start-up names the application, then
// goes through the French wrapper into the general switch, which keeps the current translator and
// its code in statics shared by later calls.
void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("refraction"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Réfraction"));
    QCoreApplication::setApplicationVersion(QStringLiteral(REFRACTION_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Refraction"));
}

bool installQtTranslation(QCoreApplication& app) {
    return useQtTranslation(app, catalogue::Language::French);
}

bool useQtTranslation(QCoreApplication& app, catalogue::Language language) {
    // The one installed, and its language's code.
    static QPointer<QTranslator> installed;
    // The application owns the translator as its parent; once that deletes it, the QPointer reads
    // null and no stale pointer is reused or deleted twice.
    static QString code;
    const std::string_view own = catalogue::code(language);
    const QString wanted = QString::fromLatin1(own.data(), static_cast<qsizetype>(own.size()));
    if (!installed.isNull() && code == wanted) {
        return true;
    }
    // The old translator goes before the new file is sought, so a failed load leaves English, not
    // the previous language.
    if (QTranslator* before = installed.data()) {
        QCoreApplication::removeTranslator(before);
        delete before;
    }
    code.clear();
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_") + wanted,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // `installed` is null here, so the next call tries the load again.
        delete translator;
        return false;
    }
    installed = translator;
    code = wanted;
    return QCoreApplication::installTranslator(translator);
}

void setUpApplication() {
    nameApplication();
    // Dereferences the instance, so the application object must already exist; QPixmap needs it
    // too.
    installQtTranslation(*QCoreApplication::instance());
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(resourceImage(QStringLiteral(":/refraction.png"), "png"))));
}
