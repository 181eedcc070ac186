// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/helpdialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>

#include "window/openlink.h"

namespace {

// The text's width where the screen has room for it, and the least the
// text takes however small the screen; what a window manager's frame may
// take at the top (the title) and at each other side. In logical pixels.
constexpr int kHelpWidth = 560;
constexpr int kHelpMinimumWidth = 160;
constexpr int kHelpMinimumHeight = 80;
constexpr int kFrameTop = 32;
constexpr int kFrameSide = 6;

QString linkText() { return QString::fromUtf8(linkaddress.data(), linkaddress.size()); }

}  // namespace

QString helpText() {
    return QStringLiteral(
        "<h3>Réfraction</h3>"
        "<p>Deux milieux transparents se touchent le long d'une frontière horizontale : "
        "en haut l'indice n1, en bas l'indice n2. Un rayon part de la source, arrive au "
        "point d'incidence au centre du schéma et passe dans l'autre milieu en se "
        "réfractant (loi de Snell-Descartes : n1 sin i = n2 sin r), ou se réfléchit "
        "en entier au-delà de l'angle limite («&nbsp;Réflexion totale&nbsp;»). Les angles "
        "sont mesurés depuis la normale ; le milieu le plus réfringent est hachuré.</p>"
        "<p><b>Souris</b> : appuyez ou glissez avec le bouton gauche dans le schéma pour "
        "placer la source. Le bouton droit ouvre le menu. Les glissières règlent n1 et n2 "
        "de 1,0 à 2,5 ; un cran de molette les déplace de 0,1.</p>"
        "<p><b>Clavier</b></p>"
        "<table cellspacing='2'>"
        "<tr><td>Tab, Maj+Tab</td><td>passer d'une glissière à l'autre</td></tr>"
        "<tr><td>Flèches, Page préc., Page suiv., Début, Fin</td>"
        "<td>déplacer la glissière active</td></tr>"
        "<tr><td>F6</td><td>passer au schéma, ou revenir aux glissières</td></tr>"
        "<tr><td>Flèches (schéma)</td>"
        "<td>déplacer la source d'un pixel, de dix avec Maj</td></tr>"
        "<tr><td>Menu, Maj+F10</td><td>ouvrir le menu du schéma</td></tr>"
        "<tr><td>Ctrl+C</td><td>copier l'image (450 × 400 pixels)</td></tr>"
        "<tr><td>Ctrl+Maj+C</td><td>copier toute la fenêtre</td></tr>"
        "<tr><td>Ctrl+S</td><td>enregistrer l'image, en PNG ou au format que donne "
        "l'extension du nom (.jpg, .bmp...)</td></tr>"
        "<tr><td>Ctrl+Maj+S</td><td>enregistrer toute la fenêtre de même</td></tr>"
        "<tr><td>F11</td><td>plein écran, agrandi autant que l'écran le permet ; "
        "F11 ou Échap pour revenir</td></tr>"
        "<tr><td>F1</td><td>cette aide</td></tr>"
        "<tr><td>Ctrl+Q</td><td>quitter</td></tr>"
        "</table>"
        "<p><b>Ligne de commande</b></p>"
        "<table cellspacing='2'>"
        "<tr><td>--zoom <i>n</i></td><td>ouvrir la fenêtre agrandie n fois (de 1 à 8)</td></tr>"
        "<tr><td>--full-screen</td><td>ouvrir en plein écran</td></tr>"
        "<tr><td>-h, --help</td><td>afficher les options</td></tr>"
        "<tr><td>--help-all</td><td>afficher aussi les options de Qt</td></tr>"
        "<tr><td>-v, --version</td><td>afficher la version</td></tr>"
        "</table>"
        "<p>La variable d'environnement QT_SCALE_FACTOR agrandit aussi la fenêtre, "
        "même d'un facteur non entier ; --zoom le multiplie.</p>");
}

QString aboutText() {
    return QStringLiteral(
               "<h3>Réfraction %1</h3>"
               "<p>La loi de Snell-Descartes en direct.</p>"
               "<p>Logiciel libre, sous la licence publique générale GNU, version 3 ou "
               "ultérieure (GPL-3.0-or-later).</p>"
               "<p>Site du fabricant : <a href='http://%2'>%2</a></p>")
        .arg(QCoreApplication::applicationVersion(), linkText().toHtmlEscaped());
}

void showHelp(QWidget* parent) {
    static QPointer<QDialog> shown;
    if (shown) {
        shown->show();
        shown->raise();
        shown->activateWindow();
        return;
    }
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Aide de Réfraction"));
    auto* text = new QTextBrowser(dialog);
    text->setHtml(helpText());
    text->setFrameShape(QFrame::NoFrame);
    text->viewport()->setAutoFillBackground(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);

    // Sized to its text, within the screen: as wide as kHelpWidth where the
    // screen has the room, narrower where not; as tall as the text, scrolled
    // where the screen is too short for it (full screen at a large factor,
    // a small screen at --zoom 2). All in the screen's logical pixels.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available =
        screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    dialog->ensurePolished();
    text->ensurePolished();
    QStyle* style = dialog->style();
    const int across = style->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                       style->pixelMetric(QStyle::PM_LayoutRightMargin) + 2 * kFrameSide;
    const int down = style->pixelMetric(QStyle::PM_LayoutTopMargin) +
                     style->pixelMetric(QStyle::PM_LayoutBottomMargin) +
                     std::max(0, style->pixelMetric(QStyle::PM_LayoutVerticalSpacing)) +
                     buttons->sizeHint().height() + kFrameTop + kFrameSide;
    const int scrollBar = text->verticalScrollBar()->sizeHint().width();
    // Measured on a copy: the browser lays its own document out at its
    // viewport's width, which it has not got yet.
    const std::unique_ptr<QTextDocument> measure(text->document()->clone());
    measure->setDefaultFont(text->font());
    int width =
        std::max(kHelpMinimumWidth, std::min(kHelpWidth, available.width() - across - scrollBar));
    measure->setTextWidth(width);
    // A table row that cannot wrap into that width widens it, where the
    // screen has the room.
    width = std::max(width, std::min(static_cast<int>(std::ceil(measure->size().width())),
                                     available.width() - across - scrollBar));
    measure->setTextWidth(width);
    const int needed = static_cast<int>(std::ceil(measure->size().height()));
    const int room = std::max(kHelpMinimumHeight, available.height() - down);
    const bool scrolled = needed > room;
    text->setFixedSize(width + (scrolled ? scrollBar : 0), scrolled ? room : needed);
    dialog->adjustSize();
    // Over the window, but whole on the screen, its frame too.
    const QRect over = parent != nullptr ? parent->frameGeometry() : available;
    QRect place(QPoint(0, 0), dialog->size() + QSize(2 * kFrameSide, kFrameTop + kFrameSide));
    place.moveCenter(over.center());
    place.moveLeft(std::clamp(place.left(), available.left(),
                              std::max(available.left(), available.right() + 1 - place.width())));
    place.moveTop(std::clamp(place.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - place.height())));
    dialog->move(place.topLeft());
    shown = dialog;
    dialog->show();
}

void showAbout(QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("À propos de Réfraction"));
    box->setTextFormat(Qt::RichText);
    box->setText(aboutText());
    box->setIconPixmap(QGuiApplication::windowIcon().pixmap(64, 64));
    box->setStandardButtons(QMessageBox::Ok);
    // The link goes where the logo's does, through the same opener.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setOpenExternalLinks(false);
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
        QObject::connect(label, &QLabel::linkActivated, [] { (void)openlink(linkaddress); });
    }
    box->open();
}
