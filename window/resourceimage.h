// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

// A picture the program carries ("bmp", "png"); a null image when it cannot
// be read. The kinds it carries, an uncompressed 24-bit BMP and a PNG of
// 8-bit RGBA or of a palette, not interlaced, are decoded here, to the same
// pixels as Qt's decoders (Format_RGB32, or Format_ARGB32 with see-through
// pixels); any other goes to Qt's own decoder for its known format. Qt's
// image reader, even told the format, first lists every installed image
// format plugin, which with its first decoding costs the start-up most of a
// millisecond.
QImage resourceImage(const QString& path, const char* format);

// The program's own decoding alone, null where it does not apply; for tests.
QImage ownDecoding(const QString& path, const char* format);
