// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "catalogue/catalogue.h"

class QWidget;

// The help, in `language` (French when not said): what the demonstration
// shows, the mouse, the keys and the command-line options, as rich text
// made of the catalogue's plain texts.
QString helpText(catalogue::Language language = catalogue::Language::French);

// The About box's text: name, version, licence and the maker's page, as rich
// text whose one link is the logo's address.
QString aboutText(catalogue::Language language = catalogue::Language::French);

// Shows the help in `language` in a window of its own beside `parent` (one
// at a time: a second call raises it), and returns at once.
void showHelp(QWidget* parent, catalogue::Language language);

// Shows "À propos de Réfraction", the platform's About box, window-modal, and
// returns at once. Its link opens the maker's page as the logo does.
void showAbout(QWidget* parent, catalogue::Language language);

// Re-words the help and the About box that are open over `parent` in
// `language`, where they are: the help sized again to its new text.
void wordHelpAndAbout(QWidget& parent, catalogue::Language language);
