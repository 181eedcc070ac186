// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// The help, in French: what the demonstration shows, the mouse, the keys and
// the command-line options, as rich text.
QString helpText();

// The About box's text: name, version, licence and the maker's page, as rich
// text whose one link is the logo's address.
QString aboutText();

// Shows the help in a window of its own beside `parent` (one at a time: a
// second call raises it), and returns at once.
void showHelp(QWidget* parent);

// Shows "À propos de Réfraction", the platform's About box, window-modal, and
// returns at once. Its link opens the maker's page as the logo does.
void showAbout(QWidget* parent);
