// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

// The window's two faces. Heights are character heights in pixels. Where a
// face is missing, fontconfig maps "Times New Roman" to its metric twin
// Liberation Serif; the style hint picks the platform's face of the same
// kind after that. Inline, so that the start-up benchmark's labelled window
// asks for exactly these fonts without linking the window's code.

inline QFont timesNewRoman(int pixelHeight, bool italic = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelHeight);
    font.setItalic(italic);
    return font;
}

inline QFont msSansSerif(int pixelHeight) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}
