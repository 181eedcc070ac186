// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "catalogue/catalogue.h"
#include "raster/canvas.h"

class QWidget;

// Exactly the canvas's pixels, one image pixel a canvas pixel (450 × 400),
// whatever the screen's ratio or the window's enlargement.
QImage pictureImage(const raster::Canvas& canvas);

// The window's client area as it shows now (the picture with its labels,
// sliders and readouts), at one image pixel a logical pixel; its top-left
// `size` alone when given. Its picture area is the picture to keep: the
// canvas with what the window shows over it, the total-reflection notice.
QImage windowImage(QWidget& window, QSize size = {});

// Puts the image on the system clipboard (on X11, the CLIPBOARD selection;
// its PNG form among others).
void copyImage(const QImage& image);

// Asks where to save the image, in `language`, with Qt's file dialog (the platform's own
// where there is one), "refraction.png" proposed in the folder of the last
// save of this run, at first the pictures folder; then writes it there, in
// the format the name's extension names where Qt writes it (imageFormatOf),
// otherwise as PNG with ".png" added. Returns the path written, empty when
// the user cancelled or nothing was written; a failure is told in a message
// box with its cause, and leaves the folder as it was.
QString saveImageAs(QWidget* parent, const QImage& image, const QString& title,
                    catalogue::Language language);

// The format Qt writes for the extension of `path` ("jpeg" for "x.JPG"),
// empty when it writes none under that name.
QByteArray imageFormatOf(const QString& path);

// Writes the image to `path` in `format`, whole or not at all (writeWholeFile).
// Returns the cause of a failure in `language`, to follow a colon ("le disque
// est plein"); empty when written.
QString writeImage(const QImage& image, const QString& path, const QByteArray& format,
                   catalogue::Language language = catalogue::Language::French);

// Writes the image as PNG; false when it cannot.
bool writePng(const QImage& image, const QString& path);
