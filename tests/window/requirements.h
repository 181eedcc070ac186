// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a window test needs besides the build, checked before its first
// case: the whole program is skipped where it is missing, and fails where
// skips are failures (tests/support/skip.h).

#include <QCoreApplication>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QString>

#include "tests/support/skip.h"
#include "window/application.h"
#include "window/fonts.h"

namespace windowtest {

// The window's layout is set on the metrics of Times New Roman, or of
// Liberation Serif, its metric twin: another serif moves the labels, and
// the pictures and places the tests expect no longer hold.
inline void requireWindowFaces() {
    const QString family = QFontInfo(timesNewRoman(15)).family();
    if (family != QLatin1String("Times New Roman") && family != QLatin1String("Liberation Serif")) {
        const QByteArray reason =
            QStringLiteral(
                "neither Times New Roman nor Liberation Serif is installed (Debian package "
                "fonts-liberation2), the window's labels would be set in %1")
                .arg(family)
                .toUtf8();
        testsupport::skipProgram(reason.constData());
    }
}

// Installs Qt's own French texts (the standard dialogs' buttons, the file
// dialog) on the application, for a test that reads them.
inline void requireQtTranslation() {
    if (!installQtTranslation(*QCoreApplication::instance())) {
        const QByteArray reason =
            QStringLiteral(
                "Qt's French translation qtbase_fr.qm is not in %1 (Debian package "
                "qt6-translations-l10n)")
                .arg(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                .toUtf8();
        testsupport::skipProgram(reason.constData());
    }
}

}  // namespace windowtest
