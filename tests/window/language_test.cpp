// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window in each of its languages: the "Langue" menu re-words every
// text at once, the screen reader's names and descriptions follow, every
// text fits its control in its font, and the picture does not change.

#include <QAccessible>
#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QTest>
#include <algorithm>

#include "catalogue/catalogue.h"
#include "demonstration/layout.h"
#include "tests/window/form_support.h"
#include "tests/window/test_form.h"
#include "window/classroom.h"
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
