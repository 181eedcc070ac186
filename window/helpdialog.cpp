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
#include <initializer_list>
#include <memory>
#include <string_view>

#include "window/openlink.h"
#include "window/texts.h"

namespace {

// The text's width where the screen has room for it, and the least the
// text takes however small the screen; what a window manager's frame may
// take at the top (the title) and at each other side. In logical pixels.
constexpr int kHelpWidth = 560;
constexpr int kHelpMinimumWidth = 160;
constexpr int kHelpMinimumHeight = 80;
constexpr int kFrameTop = 32;
constexpr int kFrameSide = 6;

// The program's name, which every language keeps.
const QString kName = QStringLiteral("Réfraction");

QString linkText() { return QString::fromUtf8(linkaddress.data(), linkaddress.size()); }

// A text of the catalogue as rich text: plain text to translators, its
// no-break spaces kept as such.
QString said(catalogue::Language language, std::string_view key) {
    return catalogueText(language, key)
        .toHtmlEscaped()
        .replace(QChar(QChar::Nbsp), QStringLiteral("&nbsp;"));
}

// A table's row: its first cell, then the key of the second; the first
// cell is a key too where `keyed`.
struct Row {
    const char* first;
    const char* second;
};

QString table(catalogue::Language language, std::initializer_list<Row> rows, bool keyed) {
    QString out = QLatin1String("<table cellspacing='2'>");
    for (const Row& row : rows) {
        out += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                   .arg(keyed ? said(language, row.first) : QString::fromLatin1(row.first),
                        said(language, row.second));
    }
    return out + QStringLiteral("</table>");
}

QString bold(const QString& text) { return QStringLiteral("<b>%1</b>").arg(text); }
QString paragraph(const QString& text) { return QStringLiteral("<p>%1</p>").arg(text); }

// Lays the help out for its text: the browser's size, then the dialog's
// (see showHelp); over `parent` when `place`, otherwise where it is, kept
// whole on the screen.
void fitHelp(QDialog& dialog, QTextBrowser& text, const QDialogButtonBox& buttons,
             const QWidget* parent, bool place);

}  // namespace

QString helpText(catalogue::Language language) {
    return QStringLiteral("<h3>%1</h3>").arg(kName) + paragraph(said(language, "help.intro")) +
           paragraph(said(language, "help.mouse").arg(bold(said(language, "help.mouse.heading")))) +
           paragraph(bold(said(language, "help.keys.heading"))) +
           table(language,
                 {
                     {"help.keys.sliders.keys", "help.keys.sliders"},
                     {"help.keys.slider.keys", "help.keys.slider"},
                     {"help.keys.picture_focus.keys", "help.keys.picture_focus"},
                     {"help.keys.source.keys", "help.keys.source"},
                     {"help.keys.menu.keys", "help.keys.menu"},
                     {"help.keys.copy_picture.keys", "help.keys.copy_picture"},
                     {"help.keys.copy_window.keys", "help.keys.copy_window"},
                     {"help.keys.save_picture.keys", "help.keys.save_picture"},
                     {"help.keys.save_window.keys", "help.keys.save_window"},
                     {"help.keys.full_screen.keys", "help.keys.full_screen"},
                     {"help.keys.help.keys", "help.keys.help"},
                     {"help.keys.quit.keys", "help.keys.quit"},
                 },
                 true) +
           paragraph(bold(said(language, "help.options.heading"))) +
           table(language,
                 {
                     {"--zoom <i>n</i>", "help.options.zoom"},
                     {"--full-screen", "help.options.full_screen"},
                     {"-h, --help", "help.options.help"},
                     {"--help-all", "help.options.help_all"},
                     {"-v, --version", "help.options.version"},
                 },
                 false) +
           paragraph(said(language, "help.scale"));
}

QString aboutText(catalogue::Language language) {
    const QString link = linkText().toHtmlEscaped();
    return QStringLiteral("<h3>%1 %2</h3>").arg(kName, QCoreApplication::applicationVersion()) +
           paragraph(said(language, "about.tagline")) + paragraph(said(language, "about.licence")) +
           paragraph(said(language, "about.site")
                         .arg(QStringLiteral("<a href='http://%1'>%1</a>").arg(link)));
}

namespace {

void fitHelp(QDialog& dialog, QTextBrowser& text, const QDialogButtonBox& buttons,
             const QWidget* parent, bool place) {
    // Sized to its text, within the screen: as wide as kHelpWidth where the
    // screen has the room, narrower where not; as tall as the text, scrolled
    // where the screen is too short for it (full screen at a large factor,
    // a small screen at --zoom 2). All in the screen's logical pixels.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available =
        screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    dialog.ensurePolished();
    text.ensurePolished();
    QStyle* style = dialog.style();
    const int across = style->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                       style->pixelMetric(QStyle::PM_LayoutRightMargin) + 2 * kFrameSide;
    const int down = style->pixelMetric(QStyle::PM_LayoutTopMargin) +
                     style->pixelMetric(QStyle::PM_LayoutBottomMargin) +
                     std::max(0, style->pixelMetric(QStyle::PM_LayoutVerticalSpacing)) +
                     buttons.sizeHint().height() + kFrameTop + kFrameSide;
    const int scrollBar = text.verticalScrollBar()->sizeHint().width();
    // Measured on a copy: the browser lays its own document out at its
    // viewport's width, which it has not got yet.
    const std::unique_ptr<QTextDocument> measure(text.document()->clone());
    measure->setDefaultFont(text.font());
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
    text.setFixedSize(width + (scrolled ? scrollBar : 0), scrolled ? room : needed);
    dialog.adjustSize();
    // Over the window, or where it is, but whole on the screen, its frame
    // too.
    QRect frame(QPoint(0, 0), dialog.size() + QSize(2 * kFrameSide, kFrameTop + kFrameSide));
    if (place) {
        frame.moveCenter((parent != nullptr ? parent->frameGeometry() : available).center());
    } else {
        frame.moveTopLeft(dialog.frameGeometry().topLeft());
    }
    frame.moveLeft(std::clamp(frame.left(), available.left(),
                              std::max(available.left(), available.right() + 1 - frame.width())));
    frame.moveTop(std::clamp(frame.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - frame.height())));
    dialog.move(frame.topLeft());
}

// The help's name among its parent's children, and the About box's.
const QString kHelpName = QStringLiteral("help");
const QString kAboutName = QStringLiteral("about");

void wordHelp(QDialog& dialog, catalogue::Language language, bool place) {
    auto* text = dialog.findChild<QTextBrowser*>();
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (text == nullptr || buttons == nullptr) {
        return;
    }
    dialog.setWindowTitle(catalogueText(language, "help.title"));
    text->setHtml(helpText(language));
    fitHelp(dialog, *text, *buttons, dialog.parentWidget(), place);
}

void wordAbout(QMessageBox& box, catalogue::Language language) {
    box.setWindowTitle(catalogueText(language, "menu.about"));
    box.setText(aboutText(language));
}

}  // namespace

void showHelp(QWidget* parent, catalogue::Language language) {
    static QPointer<QDialog> shown;
    if (shown) {
        shown->show();
        shown->raise();
        shown->activateWindow();
        return;
    }
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(kHelpName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* text = new QTextBrowser(dialog);
    text->setFrameShape(QFrame::NoFrame);
    text->viewport()->setAutoFillBackground(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    wordHelp(*dialog, language, true);
    shown = dialog;
    dialog->show();
}

void showAbout(QWidget* parent, catalogue::Language language) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(kAboutName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::RichText);
    wordAbout(*box, language);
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

void wordHelpAndAbout(QWidget& parent, catalogue::Language language) {
    for (QDialog* dialog : parent.findChildren<QDialog*>(kHelpName, Qt::FindDirectChildrenOnly)) {
        wordHelp(*dialog, language, false);
    }
    for (QMessageBox* box :
         parent.findChildren<QMessageBox*>(kAboutName, Qt::FindDirectChildrenOnly)) {
        wordAbout(*box, language);
    }
}
