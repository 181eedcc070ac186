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
#include "catalogue/catalogue.h"
#include "demonstration/demonstration.h"
#include "demonstration/layout.h"
#include "optics/readouts.h"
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
    namespace layout = demonstration::layout;
    window.setFixedSize(layout::kFormWidth, layout::kFormHeight);
    const auto corner = [](layout::Box box) { return QPoint(box.left, box.top); };
    label(window, QString::fromUtf8(demonstration::kStartLabelN1),
          timesNewRoman(layout::kLabelHeight), corner(layout::kEtiqn1));
    label(window, QString::fromUtf8(demonstration::kStartLabelN2),
          timesNewRoman(layout::kLabelHeight), corner(layout::kEtiqn2));
    QLabel* notice = label(
        window, QString::fromStdString(catalogue::text(catalogue::Language::French, "notice")),
        timesNewRoman(layout::kNoticeHeight), corner(layout::kEtiqreflex));
    QPalette red = notice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    notice->setPalette(red);
    notice->hide();
    // The readouts within the panel, here straight on the window.
    const auto inPanel = [](layout::Box box) {
        return QRect(layout::kPanel1.left + box.left, layout::kPanel1.top + box.top, box.width,
                     box.height);
    };
    for (const auto& [text, place] :
         {std::pair{QString::fromUtf8(optics::kIncidenceCaption), inPanel(layout::kEtiqi)},
          std::pair{QString::fromUtf8(optics::kRefractionCaption), inPanel(layout::kEtiqr)}}) {
        QLabel* readout =
            label(window, text, timesNewRoman(layout::kReadoutHeight, true), place.topLeft());
        readout->setGeometry(place);
        readout->setAutoFillBackground(true);
    }
    startup::FirstPaint firstPaint(window);
    window.show();
    return QApplication::exec();
}
