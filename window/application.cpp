// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/application.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

#include "window/resourceimage.h"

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

QAccessibleInterface* applicationFactory(const QString& /*className*/, QObject* object) {
    if (object != nullptr && object == QCoreApplication::instance()) {
        return new ApplicationAccessible;
    }
    return nullptr;
}

}  // namespace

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
    static const bool factoryInstalled = (QAccessible::installFactory(applicationFactory), true);
    (void)factoryInstalled;
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(resourceImage(QStringLiteral(":/refraction.png"), "png"))));
}
