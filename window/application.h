// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/catalogue.h"

class QCoreApplication;

// The application's names: "refraction" (ASCII: the X11 class, --version),
// shown as "Réfraction"; its version; the desktop entry org.example.Refraction
// that desktops match its window to. Needs no application object.
void nameApplication();

// Installs Qt's own French texts (the command-line parser's, the standard
// dialogs') on `app` when qt6-translations-l10n provides them; without them
// Qt's texts stay in English. Returns whether they were found.
bool installQtTranslation(QCoreApplication& app);
// The same in `language`, in the place of the one installed before (by
// either): Qt's texts in English where that language's are not found.
bool useQtTranslation(QCoreApplication& app, catalogue::Language language);

// Names the running application, gives it Qt's French texts and its icon.
// Call once, right after the QApplication is made.
void setUpApplication();
