// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

// A picture the program carries, read by Qt's own decoder for its known
// format ("bmp", "png"); a null image when it cannot be read. Left to guess
// the format, Qt loads every installed image format plugin to ask each one
// first, which costs the start-up several milliseconds.
inline QImage resourceImage(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
