// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "catalogue/catalogue.h"

class QWidget;

// The top-left corner of a window of `size` centred in `available` (a
// screen's area less its panels); where it does not fit, its top-left
// corner stays in `available`, so that the picture's corner and the title
// are never cut off.
QPoint centredOrigin(const QRect& available, const QSize& size);

// Places `window`, a top-level widget not yet shown, at centredOrigin() of
// its screen's available area; once a window manager has framed it, centres
// the frame instead, if the window is still where it was put.
void centreOnScreen(QWidget& window);

// Qt's X11 back end paints nothing on a screen of fewer than 15 bits per
// pixel (an 8-bit X screen): every paint fails with a warning. Returns
// whether the primary screen can show the window; if not, says so once on
// stderr, in `language`.
bool screenDepthSupported(catalogue::Language language);
