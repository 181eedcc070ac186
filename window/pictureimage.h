// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

#include "raster/canvas.h"

class QWidget;

// The picture to keep: exactly the canvas's pixels, one image pixel a
// canvas pixel (450 × 400), whatever the screen's ratio or the window's
// enlargement.
QImage pictureImage(const raster::Canvas& canvas);

// The window's client area as it shows now (the picture with its labels,
// sliders and readouts), at one image pixel a logical pixel; its top-left
// `size` alone when given.
QImage windowImage(QWidget& window, QSize size = {});

// Puts the image on the system clipboard (on X11, the CLIPBOARD selection;
// its PNG form among others).
void copyImage(const QImage& image);

// Asks where to save a PNG, with Qt's file dialog (the platform's own where
// there is one), "refraction.png" proposed in the pictures folder; then
// writes it there. Returns the path written, empty when the user cancelled;
// a failure to write is told in a message box.
QString saveImageAs(QWidget* parent, const QImage& image, const QString& title);

// Writes the image as PNG; false when it cannot.
bool writePng(const QImage& image, const QString& path);
