// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window in each of its languages: the "Langue" menu re-words every
// text at once, the screen reader's names and descriptions follow, every
// text fits its control in its font, and the picture does not change; an
// open help window and About box follow too, their texts whole.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>
#include <algorithm>

#include "catalogue/catalogue.h"
#include "demonstration/layout.h"
#include "tests/window/form_support.h"
#include "tests/window/test_form.h"
#include "window/classroom.h"
#include "window/helpdialog.h"
#include "window/keyboardsource.h"
#include "window/logo.h"
#include "window/panel.h"
#include "window/picture.h"
#include "window/scrollbar.h"
#include "window/texts.h"

using catalogue::Language;
using windowtest::TestForm;

Q_DECLARE_METATYPE(catalogue::Language)

namespace {

// The notice's box: "Réflexion totale" in the layout's own face. The serif
// that stands in for it here may set the French a pixel wider, which then is
// the box.
constexpr int kNoticeBox = 134;

QString shown(Language language, std::string_view key) { return catalogueText(language, key); }

// Chooses `language` in the classroom's "Langue" menu.
void choose(TClassroom& classroom, Language language) {
    for (QAction* action : classroom.languageMenu()->actions()) {
        if (action->data().toInt() == static_cast<int>(language)) {
            action->trigger();
        }
    }
}

// Qt's own translation into `language` (qt6-translations-l10n), which gives
// the dialogs' labels and buttons their texts.
QString qtTranslationFile(Language language) {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
           QStringLiteral("/qtbase_%1.qm")
               .arg(QString::fromLatin1(catalogue::code(language).data(), 2));
}

// Whether that translation is installed.
bool qtTranslated(Language language) { return QFile::exists(qtTranslationFile(language)); }

// Qt's text `source` of `context` in `language`, as the installed Qt's own
// translation words it (Qt 6.8's French sets a no-break space before a
// colon where Qt 6.4's set a space): the source itself in English, and in
// every other language the translation, which the file must hold.
QString qtText(Language language, const char* context, const char* source) {
    if (language == Language::English) {
        return QString::fromUtf8(source);
    }
    QTranslator translation;
    if (!translation.load(qtTranslationFile(language))) {
        return QStringLiteral("(%1 does not load)").arg(qtTranslationFile(language));
    }
    const QString text = translation.translate(context, source);
    return text.isEmpty() ? QStringLiteral("(%1 does not translate \"%2\")")
                                .arg(qtTranslationFile(language), QString::fromUtf8(source))
                          : text;
}

// The help shows its whole text: nothing cut at the right, and scrolled
// only where the screen is too short for it.
void checkHelpShowsItsText(const QDialog& dialog) {
    const auto* text = dialog.findChild<QTextBrowser*>();
    QVERIFY(text != nullptr);
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    QVERIFY2(text->document()->size().width() <= text->viewport()->width(),
             qPrintable(QString::number(text->document()->size().width())));
    const QRect screen = dialog.screen()->availableGeometry();
    if (text->verticalScrollBar()->maximum() > 0) {
        QVERIFY2(dialog.frameGeometry().height() >= screen.height() - 40,
                 qPrintable(QString::number(dialog.frameGeometry().height())));
    }
    QVERIFY(screen.contains(dialog.geometry()));
}

// The About box's label is as tall as its text at its width.
void checkAboutShowsItsText(const QMessageBox& box) {
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label != nullptr);
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             qPrintable(QStringLiteral("%1 > %2")
                            .arg(label->heightForWidth(label->width()))
                            .arg(label->height())));
    QVERIFY(label->sizeHint().width() <= label->width() || label->wordWrap());
    QVERIFY(box.screen()->availableGeometry().contains(box.geometry()));
}

}  // namespace

class TestLanguage : public QObject {
    Q_OBJECT

  private slots:
    void languages_data() {
        QTest::addColumn<Language>("language");
        for (const Language language : catalogue::kLanguages) {
            QTest::newRow(catalogue::code(language).data()) << language;
        }
    }

    // Chosen from the picture's menu, a language re-words the labels,
    // readouts, notice, menu and accessible texts at once; the picture's
    // pixels and the angles stay as they are.
    void menuRewordsTheWindow_data() { languages_data(); }
    void menuRewordsTheWindow() {
        QFETCH(const Language, language);
        TestForm form;
        TClassroom classroom(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Total reflection, so that the notice shows.
        windowtest::press(form, Qt::LeftButton, {400, 300});
        windowtest::release(form, Qt::LeftButton, {400, 300});
        QVERIFY(form.etiqreflex->isVisible());
        const raster::Canvas french = form.canvas();
        const QString frenchIncidence = form.etiqi->text();

        QMenu* languages = classroom.languageMenu();
        QCOMPARE(languages->title(), QStringLiteral("Langue"));
        QAction* choice = nullptr;
        for (QAction* action : languages->actions()) {
            if (action->data().toInt() == static_cast<int>(language)) {
                choice = action;
            }
        }
        QVERIFY(choice != nullptr);
        choice->trigger();
        QCOMPARE(form.language(), language);
        QVERIFY(choice->isChecked());

        QCOMPARE(languages->title(), shown(language, "menu.language"));
        QCOMPARE(classroom.copyPicture->text(), shown(language, "menu.copy_picture"));
        QCOMPARE(classroom.about->text(), shown(language, "menu.about"));
        QCOMPARE(form.etiqreflex->text(), shown(language, "notice"));
        QVERIFY(form.etiqreflex->isVisible());
        const QString incidence = shown(language, "readout.incidence");
        QCOMPARE(form.etiqi->text(),
                 incidence + frenchIncidence.mid(frenchIncidence.indexOf(QLatin1Char(':'))));
        QVERIFY(form.etiqr->text().startsWith(shown(language, "readout.refraction") +
                                              QStringLiteral(": ")));
        QCOMPARE(form.etiqn1->text(), QStringLiteral("n1 = 1"));
        QVERIFY(form.canvas() == french);

        // What a screen reader finds.
        const auto name = [](QWidget* widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QCOMPARE(name(form.pic), shown(language, "picture.name"));
        QCOMPARE(name(form.n1scroll).left(shown(language, "slider.n1").size()),
                 shown(language, "slider.n1"));
        QCOMPARE(name(form.Panel1), shown(language, "panel.name"));
        QCOMPARE(name(form.Image1), shown(language, "logo.name"));
        QCOMPARE(classroom.keyboard().restingDescription(),
                 shown(language, "picture.help") + QLatin1Char(' ') +
                     shown(language, "picture.keyboard_help"));
        QCOMPARE(form.announcement(), QString::fromStdString(form.demonstration().description()));
        QVERIFY(form.announcement().contains(shown(language, "notice.spoken")));
    }

    // The help and the About box open in French take the language chosen at
    // once, where they are: titles, texts, Qt's buttons; each shows its
    // whole text, sized to it.
    void helpAndAboutFollowTheMenu_data() { languages_data(); }
    void helpAndAboutFollowTheMenu() {
        QFETCH(const Language, language);
        TestForm form;
        TClassroom classroom(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        classroom.help->trigger();
        classroom.about->trigger();
        auto* help = form.findChild<QDialog*>(QStringLiteral("help"));
        auto* about = form.findChild<QMessageBox*>(QStringLiteral("about"));
        QVERIFY(help != nullptr && about != nullptr);
        QTRY_VERIFY(help->isVisible() && about->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Aide de Réfraction"));
        const QPoint place = help->pos();

        choose(classroom, language);
        QCOMPARE(form.language(), language);
        QCOMPARE(form.findChildren<QDialog*>(QStringLiteral("help")).size(), 1);
        QCOMPARE(help->windowTitle(), shown(language, "help.title"));
        QTextDocument wanted;
        wanted.setHtml(helpText(language));
        QCOMPARE(help->findChild<QTextBrowser*>()->toPlainText(), wanted.toPlainText());
        QVERIFY(help->findChild<QTextBrowser*>()->toPlainText().contains(
            shown(language, "help.keys.save_picture")));
        QCOMPARE(about->windowTitle(), shown(language, "menu.about"));
        QCOMPARE(about->text(), aboutText(language));
        QVERIFY(about->text().contains(shown(language, "about.licence").toHtmlEscaped()));
        // Qt's buttons, once the language change has reached them.
        if (qtTranslated(language)) {
            QPushButton* button =
                help->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
            QTRY_COMPARE(button->text().remove(QLatin1Char('&')),
                         qtText(language, "QPlatformTheme", "Close").remove(QLatin1Char('&')));
        }
        QTest::qWait(20);
        checkHelpShowsItsText(*help);
        checkAboutShowsItsText(*about);
        // Where it was, unless its new size would take it off the screen.
        const QRect screen = help->screen()->availableGeometry();
        if (place.x() + help->width() <= screen.right() + 1 &&
            place.y() + help->height() <= screen.bottom() + 1) {
            QCOMPARE(help->pos(), place);
        }
        // F1 brings back the same window, in the same language.
        classroom.help->trigger();
        QCOMPARE(form.findChildren<QDialog*>(QStringLiteral("help")).size(), 1);
        QCOMPARE(help->windowTitle(), shown(language, "help.title"));
        help->close();
        about->close();
        choose(classroom, Language::French);
    }

    // Opened in a language, the help and About show it whole, however long
    // its texts.
    void helpAndAboutOpenInTheLanguage_data() { languages_data(); }
    void helpAndAboutOpenInTheLanguage() {
        QFETCH(const Language, language);
        TestForm form;
        TClassroom classroom(form);
        form.setLanguage(language);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        classroom.help->trigger();
        classroom.about->trigger();
        auto* help = form.findChild<QDialog*>(QStringLiteral("help"));
        auto* about = form.findChild<QMessageBox*>(QStringLiteral("about"));
        QVERIFY(help != nullptr && about != nullptr);
        QTRY_VERIFY(help->isVisible() && about->isVisible());
        QCOMPARE(help->windowTitle(), shown(language, "help.title"));
        checkHelpShowsItsText(*help);
        checkAboutShowsItsText(*about);
        help->close();
        about->close();
        form.setLanguage(Language::French);
    }

    // After a change of language, the save dialog and its question come in
    // the new language: the title, the filter, Qt's own labels and buttons.
    void saveDialogInTheLanguageChosen_data() { languages_data(); }
    void saveDialogInTheLanguageChosen() {
        QFETCH(const Language, language);
        TestForm form;
        TClassroom classroom(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        choose(classroom, language);
        QTemporaryDir folder;
        QFile taken(QDir(folder.path()).filePath(QStringLiteral("feuille.v2.png")));
        QVERIFY(taken.open(QIODevice::WriteOnly) && taken.write("x") == 1);
        taken.close();
        const QString typed = QDir(folder.path()).filePath(QStringLiteral("feuille.v2"));

        QString title;
        QStringList filters;
        QString nameLabel;
        QStringList asked;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, &answer, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal);
                dialog != nullptr && dialog->isVisible() && title.isEmpty()) {
                title = dialog->windowTitle();
                filters = dialog->nameFilters();
                if (const auto* label =
                        dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))) {
                    nameLabel = label->text();
                }
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                    name->setText(typed);
                }
                QMetaObject::invokeMethod(dialog, "accept");
            } else if (auto* box = qobject_cast<QMessageBox*>(modal);
                       box != nullptr && box->isVisible()) {
                asked << box->windowTitle() << box->text() << box->button(QMessageBox::No)->text();
                box->button(QMessageBox::No)->click();
                answer.stop();
            }
        });
        answer.start();
        classroom.savePicture->trigger();
        answer.stop();

        QCOMPARE(title, shown(language, "save.picture_title"));
        QCOMPARE(filters, QStringList{shown(language, "save.filter")});
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked[0], shown(language, "save.picture_title"));
        QCOMPARE(asked[1], shown(language, "save.replace").arg(typed + QStringLiteral(".png")));
        // Qt's own texts, where its translation is installed.
        if (qtTranslated(language)) {
            QCOMPARE(nameLabel, qtText(language, "QFileDialog", "File &name:"));
            QCOMPARE(asked[2], qtText(language, "QPlatformTheme", "&No"));
        }
    }

    // Every text that the layout places at a fixed pixel fits its box in its
    // own font: the readouts at their widest angle, the notice its 134 pixels.
    void textsFitTheirControls_data() { languages_data(); }
    void textsFitTheirControls() {
        QFETCH(const Language, language);
        TestForm form;
        form.setLanguage(language);
        namespace layout = demonstration::layout;
        const QFontMetrics notice(form.etiqreflex->font());
        const int box =
            std::max(kNoticeBox, notice.horizontalAdvance(shown(Language::French, "notice")));
        QVERIFY2(notice.horizontalAdvance(shown(language, "notice")) <= box,
                 qPrintable(QString::number(notice.horizontalAdvance(shown(language, "notice")))));
        const QFontMetrics readout(form.etiqi->font());
        for (const std::string_view key : {"readout.incidence", "readout.refraction"}) {
            const QString widest = shown(language, key) + QStringLiteral(": 88.8 °");
            QVERIFY2(readout.horizontalAdvance(widest) <= layout::kEtiqi.width,
                     qPrintable(widest + QLatin1Char(' ') +
                                QString::number(readout.horizontalAdvance(widest))));
        }
        // The notice within the picture.
        QVERIFY(form.etiqreflex->geometry().right() < layout::kPic.left + layout::kPic.width);
    }
};

QTEST_MAIN(TestLanguage)
#include "language_test.moc"
