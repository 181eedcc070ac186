// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fair floor of the program's start-up: a bare Qt window of the same
// client size (677 x 419) holding only the program's five labels, with their
// fonts, texts and places (the notice hidden, as at start), up to its first
// painted frame: what showing those texts costs Qt (fontconfig, the faces,
// shaping and drawing the glyphs). See firstpaint.h for what it prints.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <utility>

#include "benchmarks/startup/firstpaint.h"
#include "window/fonts.h"

namespace {

QLabel* label(QWidget& window, const QString& text, const QFont& font, QPoint at) {
    auto* shown = new QLabel(text, &window);
    shown->setFont(font);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    shown->move(at);
    shown->adjustSize();
    return shown;
}

}  // namespace

int main(int argc, char* argv[]) {
    startup::choosePlatform();
    QApplication app(argc, argv);
    QWidget window;
    window.setFont(msSansSerif(11));
    window.setFixedSize(677, 419);
    label(window, QStringLiteral("n1 = 1"), timesNewRoman(19), {520, 64});
    label(window, QStringLiteral("n2 = 1.5"), timesNewRoman(19), {528, 288});
    QLabel* notice =
        label(window, QStringLiteral("Réflexion totale"), timesNewRoman(21), {296, 160});
    QPalette red = notice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    notice->setPalette(red);
    notice->hide();
    for (const auto& [text, place] :
         {std::pair{QStringLiteral("Incidence"), QRect(511, 176, 138, 17)},
          std::pair{QStringLiteral("Réfraction"), QRect(511, 224, 138, 17)}}) {
        QLabel* readout = label(window, text, timesNewRoman(15, true), place.topLeft());
        readout->setGeometry(place);
        readout->setAutoFillBackground(true);
    }
    startup::FirstPaint firstPaint(window);
    window.show();
    return QApplication::exec();
}
