// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line as the program answers it before it opens any display:
// its own options, Qt's (left for the application object) and the mistakes,
// in the language of the settings or of --language; and the application's
// names.

#include "window/commandline.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include "catalogue/catalogue.h"
#include "window/application.h"
#include "window/texts.h"

using catalogue::Language;

// Hands argument lists to answerArguments and checks the CommandLineAnswer it returns: whether the
// window may open, the text for each stream, the exit code and the language of the answer. A slot
// with a partner ending in _data is run by Qt Test once for each row of that table, the rows
// carrying both the arguments and the expected result. initTestCase runs before them and sets up
// the application's names and the parser's texts, process-wide state the later slots read. Wanted
// texts are written out in some slots, to pin the wording, and taken from the catalogue in others,
// to cover each language without copying it.
Q_DECLARE_METATYPE(catalogue::Language)

class TestCommandLine : public QObject {
    Q_OBJECT

  private slots:
    // The parser's texts only: not Qt's translation, which the answers must
    // not need.
    void initTestCase() {
        nameApplication();
        // The instance exists by now because the main function at the end of the file creates it
        // before it runs the slots; dereferencing it earlier would be undefined.
        installCommandLineTexts(*QCoreApplication::instance());
    }

    // Every option of Qt's, in each spelling it takes, leaves the window to
    // open; so does no option at all.
    void qtOptionsStart_data() {
        QTest::addColumn<QStringList>("arguments");
        const auto row = [](const char* name, QStringList arguments) {
            QTest::newRow(name) << arguments;
        };
        // With withProgram in front, this row's list holds the program's name and nothing else.
        row("nothing", {});
        row("-platform", {QStringLiteral("-platform"), QStringLiteral("xcb")});
        row("--platform", {QStringLiteral("--platform"), QStringLiteral("wayland")});
        row("-platformpluginpath", {QStringLiteral("-platformpluginpath"), QStringLiteral("/x")});
        row("-platformtheme", {QStringLiteral("-platformtheme"), QStringLiteral("gtk3")});
        row("-plugin", {QStringLiteral("-plugin"), QStringLiteral("evdevtouch")});
        row("-qwindowgeometry", {QStringLiteral("-qwindowgeometry"), QStringLiteral("+10+20")});
        row("-geometry", {QStringLiteral("-geometry"), QStringLiteral("+10+20")});
        row("-qwindowtitle, -title", {QStringLiteral("-qwindowtitle"), QStringLiteral("a"),
                                      QStringLiteral("-title"), QStringLiteral("b")});
        row("-qwindowicon, -icon", {QStringLiteral("-qwindowicon"), QStringLiteral("a.png"),
                                    QStringLiteral("-icon"), QStringLiteral("b.png")});
        row("-reverse", {QStringLiteral("-reverse")});
        row("-session", {QStringLiteral("-session"), QStringLiteral("s1")});
        row("-style", {QStringLiteral("-style"), QStringLiteral("Fusion")});
        // The value may be joined with = here and for -stylesheet. For -platform and -display the
        // same form is a mistake, which mistakes_data covers.
        row("-style=", {QStringLiteral("-style=Fusion")});
        row("-stylesheet, -stylesheet=", {QStringLiteral("-stylesheet"), QStringLiteral("a.qss"),
                                          QStringLiteral("-stylesheet=b.qss")});
        row("-widgetcount, -testability",
            {QStringLiteral("-widgetcount"), QStringLiteral("-testability")});
        row("-display", {QStringLiteral("-display"), QStringLiteral(":1")});
        row("-name", {QStringLiteral("-name"), QStringLiteral("classe")});
        row("-visual", {QStringLiteral("-visual"), QStringLiteral("0x21")});
        row("-nograb, -dograb", {QStringLiteral("-nograb"), QStringLiteral("-dograb")});
        // The word after -qwindowtitle is its value whatever it looks like. If the arguments were
        // searched for --version without regard to Qt's options, this row would print the version
        // and not start.
        row("a value that looks like an option",
            {QStringLiteral("-qwindowtitle"), QStringLiteral("--version")});
    }
    void qtOptionsStart() {
        QFETCH(QStringList, arguments);
        const CommandLineAnswer answer = answerArguments(withProgram(arguments));
        // The error text is the failure message, so a row that is refused shows the reason in the
        // test log.
        QVERIFY2(answer.start, qPrintable(answer.errors));
        QVERIFY(answer.output.isEmpty());
        QVERIFY(answer.errors.isEmpty());
    }

    // The program's own options answer on stdout and end the program.
    void ownOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("wanted");
        // The closing newline does two jobs: it is part of the expected output, and it tells
        // ownOptions to compare the whole text and not look for a fragment.
        const QString version = QStringLiteral("refraction 1.0.0.0\n");
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version;
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << version;
        QTest::newRow("-version, as Qt spells options")
            << QStringList{QStringLiteral("-version")} << version;
        // The program's option stands between two of Qt's, one with a value and one without, so
        // Qt's options must be stepped over on both sides and must not change the answer.
        QTest::newRow("Qt's options besides")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"),
                           QStringLiteral("--version"), QStringLiteral("-reverse")}
            << version;
        // A fragment of one help line, without a newline. The run of blanks is the padding of the
        // option column, so an option wider than the present widest one would change it and this
        // text would have to follow.
        const QString help = QStringLiteral("-v, --version      Affiche la version et quitte.");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << help;
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << help;
        // This option of Qt's appears in the long help alone, so the row tells --help-all from
        // --help.
        QTest::newRow("--help-all") << QStringList{QStringLiteral("--help-all")}
                                    << QStringLiteral("--platformtheme <thème>");
    }
    void ownOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, wanted);
        // No language is passed, here and in the other calls with one argument; the French texts
        // wanted show which language then answers.
        const CommandLineAnswer answer = answerArguments(withProgram(arguments));
        QVERIFY(!answer.start);
        QCOMPARE(answer.exitCode, 0);
        QVERIFY(answer.errors.isEmpty());
        if (wanted.endsWith(QLatin1Char('\n'))) {
            QCOMPARE(answer.output, wanted);
        } else {
            QVERIFY2(answer.output.contains(wanted), qPrintable(answer.output));
        }
    }

    // The help names the program's own options and none of Qt's; --help-all
    // adds them.
    void helpKeepsQtOptionsForHelpAll() {
        const QString help = answerArguments(withProgram({QStringLiteral("--help")})).output;
        const QString all = answerArguments(withProgram({QStringLiteral("--help-all")})).output;
        QVERIFY(help.contains(QStringLiteral("--help-all")));
        QVERIFY(help.contains(QStringLiteral("Snell-Descartes")));
        // Searches the whole text, descriptions included, so the word cannot be used even in the
        // description of one of the program's own options.
        QVERIFY(!help.contains(QStringLiteral("platform")));
        // These names are plain ASCII, as QLatin1String needs. The last one shows that two
        // spellings of the same option share a single help line.
        for (const char* name : {"--platform <nom>", "--style <style>", "--reverse",
                                 "--display <affichage>", "--qwindowgeometry, --geometry"}) {
            QVERIFY2(all.contains(QLatin1String(name)), name);
        }
    }

    // Mistakes: a usage error, the reason on stderr and where to look next.
    void mistakes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("why");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--bogus")} << QStringLiteral("bogus");
        // The quotes belong to the wanted text: a bare x could match some other word of the
        // message.
        QTest::newRow("unknown short option")
            << QStringList{QStringLiteral("-x")} << QStringLiteral("\"x\"");
        QTest::newRow("an argument") << QStringList{QStringLiteral("schema.png")}
                                     << QStringLiteral("argument inattendu « schema.png »");
        // After -- nothing is read as an option, so -v is an unexpected argument here and does not
        // print the version.
        QTest::newRow("an argument after --")
            << QStringList{QStringLiteral("--"), QStringLiteral("-v")}
            << QStringLiteral("argument inattendu « -v »");
        QTest::newRow("Qt's option without its value")
            << QStringList{QStringLiteral("-platform")} << QStringLiteral("\"-platform\"");
        QTest::newRow("Qt's value after = where Qt does not read it")
            << QStringList{QStringLiteral("-platform=offscreen")}
            << QStringLiteral("« -platform » de Qt prend sa valeur à part");
        // The message names the option with one dash although two were typed, so the wanted text
        // differs from the argument on purpose.
        QTest::newRow("the same with two dashes")
            << QStringList{QStringLiteral("--display=:1")}
            << QStringLiteral("« -display » de Qt prend sa valeur à part");
        QTest::newRow("a value for a switch")
            << QStringList{QStringLiteral("--version=2")} << QStringLiteral("\"--version\"");
    }
    void mistakes() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, why);
        const CommandLineAnswer answer = answerArguments(withProgram(arguments));
        QVERIFY(!answer.start);
        QCOMPARE(answer.exitCode, kUsageError);
        QVERIFY(answer.output.isEmpty());
        // The blank before the colon is French spacing; the English, Spanish, Italian and German
        // answers below have "refraction:" without it.
        QVERIFY2(answer.errors.startsWith(QStringLiteral("refraction : ")),
                 qPrintable(answer.errors));
        // Together with the checks of the beginning and the end, this pins the prefix and the
        // closing hint while leaving the rest of the reason free. The exact wording is compared in
        // answersInTheSettingsLanguage.
        QVERIFY2(answer.errors.contains(why), qPrintable(answer.errors));
        QVERIFY(answer.errors.endsWith(QStringLiteral("Essayez « refraction --help ».\n")));
    }

    // The parser's texts in the answers are French, with or without Qt's
    // translation (qt6-translations-l10n).
    void qtTextsInFrench() {
        const QString help = answerArguments(withProgram({QStringLiteral("-h")})).output;
        QVERIFY2(help.startsWith(QStringLiteral("Utilisation : ")), qPrintable(help));
        QVERIFY(help.contains(QStringLiteral("\nOptions :\n")));
        const QString unknown = answerArguments(withProgram({QStringLiteral("--bogus")})).errors;
        QVERIFY2(unknown.contains(QStringLiteral("Option inconnue \"bogus\"")),
                 qPrintable(unknown));
    }

    // In the language of the user's settings, --help and the mistakes, the
    // parser's own texts among them, read in that language alone.
    void answersInTheSettingsLanguage_data() {
        // A column of this type relies on the metatype declaration at the top of the file, which
        // has to stay outside any namespace.
        QTest::addColumn<Language>("settings");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");  // its beginning
        QTest::addColumn<QString>("errors");  // the whole
        // Takes plain literals and decodes them as UTF-8, since they hold accents and typographic
        // quotes that a Latin-1 conversion would garble. An empty output marks a row as a mistake;
        // an empty errors text requires that nothing be reported.
        const auto row = [](const char* name, Language settings, QStringList arguments,
                            const char* output, const char* errors) {
            QTest::newRow(name) << settings << arguments << QString::fromUtf8(output)
                                << QString::fromUtf8(errors);
        };
        row("de --help", Language::German, {QStringLiteral("--help")},
            "Aufruf: refraction [Optionen]\nRéfraction: das Brechungsgesetz von Snellius, live.",
            "");
        row("en --bogus", Language::English, {QStringLiteral("--bogus")}, "",
            "refraction: Unknown option 'bogus'.\nTry 'refraction --help'.\n");
        row("es --zoom without its value", Language::Spanish, {QStringLiteral("--zoom")}, "",
            "refraction: Falta el valor tras «--zoom».\nPruebe «refraction --help».\n");
        // One above the upper limit of 8; the French row with 0 is one below the lower limit of 1.
        // Together they hold both ends of the range, once with a separate value and once with =.
        row("it --zoom 9", Language::Italian, {QStringLiteral("--zoom"), QStringLiteral("9")}, "",
            "refraction: --zoom accetta un numero intero da 1 a 8, non «9».\n"
            "Provare «refraction --help».\n");
        row("de an argument", Language::German, {QStringLiteral("schema.png")}, "",
            "refraction: unerwartetes Argument „schema.png“: das Programm erwartet keine.\n"
            "Versuchen Sie „refraction --help“.\n");
        // The refused code cannot choose the language of its own refusal, so the answer stays in
        // the language of the settings.
        row("en --language pt", Language::English,
            {QStringLiteral("--language"), QStringLiteral("pt")}, "",
            "refraction: --language takes fr, en, es, de or it, not 'pt'.\n"
            "Try 'refraction --help'.\n");
        row("it Qt's value after =", Language::Italian, {QStringLiteral("-platform=offscreen")}, "",
            "refraction: l'opzione «-platform» di Qt vuole il suo valore come argomento a "
            "parte: -platform <nome>.\nProvare «refraction --help».\n");
        row("es a value for a switch", Language::Spanish, {QStringLiteral("--version=2")}, "",
            "refraction: Valor inesperado tras «--version».\nPruebe «refraction --help».\n");
        row("fr, as before", Language::French, {QStringLiteral("--zoom=0")}, "",
            "refraction : --zoom prend un nombre entier de 1 à 8, pas « 0 ».\n"
            "Essayez « refraction --help ».\n");
    }
    void answersInTheSettingsLanguage() {
        QFETCH(Language, settings);
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        const CommandLineAnswer answer = answerArguments(withProgram(arguments), settings);
        // Holds for the row with --language pt too: a refused code leaves the language of the
        // settings in the answer.
        QCOMPARE(answer.language, settings);
        QVERIFY(!answer.start);
        // The exit code is derived from the row and needs no column: help text goes with 0, and a
        // row without output is a usage error.
        QCOMPARE(answer.exitCode, output.isEmpty() ? kUsageError : 0);
        if (output.isEmpty()) {
            QVERIFY(answer.output.isEmpty());
        } else {
            QVERIFY2(answer.output.startsWith(output), qPrintable(answer.output));
        }
        QCOMPARE(answer.errors, errors);
    }

    // --help and --help-all in each language: every option's line, Qt's
    // too, in that language, and no French left in the others.
    void helpInEachLanguage_data() {
        QTest::addColumn<Language>("language");
        // Rows come from the catalogue's own list, so a language added there is tested without a
        // change here. newRow takes a C string, so the text returned by code must end in a null
        // character.
        for (const Language language : catalogue::kLanguages) {
            QTest::newRow(catalogue::code(language).data()) << language;
        }
    }
    void helpInEachLanguage() {
        QFETCH(Language, language);
        // The wanted texts come from the catalogue the answers should draw on. This shows that the
        // right entry in the right language is used, but it would not notice a wrong translation.
        const auto said = [language](std::string_view key) { return catalogueText(language, key); };
        const QString all =
            answerArguments(withProgram({QStringLiteral("--help-all")}), language).output;
        // Rebuilds the head of the help piece by piece: the usage line, the description, a blank
        // line, then the heading of the options. In French the first line comes out as
        // "Utilisation : refraction [options]".
        QVERIFY2(all.startsWith(
                     said("cli.parser.usage").arg(QStringLiteral("refraction")) + QLatin1Char(' ') +
                     said("cli.parser.options_word") + QLatin1Char('\n') + said("cli.description") +
                     QStringLiteral("\n\n") + said("cli.parser.options") + QLatin1Char('\n')),
                 qPrintable(all));
        // Each description as Qt wraps it: its words in order, the columns
        // of blanks between them left out.
        QString flowing = all;
        // Turns each run of blanks and line breaks into one blank, so a description wrapped over
        // several lines can be found as one string. The catalogue text is not treated this way and
        // must itself hold single blanks. The copy leaves the original layout in place for the
        // checks that follow.
        flowing.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        for (const char* key : {"cli.option.help", "cli.option.help_all", "cli.option.version",
                                "cli.option.full_screen", "cli.option.language", "cli.qt.platform",
                                "cli.qt.reverse", "cli.qt.display", "cli.qt.dograb"}) {
            QVERIFY2(flowing.contains(said(key)), key);
        }
        // Each arg call fills the lowest-numbered marker still left, so the minimum must be given
        // before the maximum; swapped, the text would give the range backwards.
        QVERIFY(flowing.contains(said("cli.option.zoom").arg(kZoomMin).arg(kZoomMax)));
        // The value's name is translated while the option's is not: in French this gives
        // "--platformtheme <thème>", the same text ownOptions looks for.
        QVERIFY(all.contains(QStringLiteral("--platformtheme <%1>").arg(said("cli.value.theme"))));
        QVERIFY(all.contains(QStringLiteral("--stylesheet <%1>").arg(said("cli.value.file"))));
        // French is left out because these words belong there. The closing bracket in "<nom>"
        // matters: without it the Italian "<nome>" would match as well.
        if (language != Language::French) {
            for (const char* french : {"Affiche", "Ouvre", "fenêtre", "Utilisation", "<nom>"}) {
                QVERIFY2(!all.contains(QString::fromUtf8(french)), french);
            }
        }
    }

    // --language sets the language of the answer wherever it stands on the
    // line, the last one given counting; one that names none of the
    // program's is refused in the language of the settings.
    void languageOnTheLine_data() {
        QTest::addColumn<Language>("settings");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Language>("answered");
        const auto row = [](const char* name, Language settings, const QStringList& arguments,
                            Language answered) {
            QTest::newRow(name) << settings << arguments << answered;
        };
        const QString language = QStringLiteral("--language");
        const QString help = QStringLiteral("--help");
        row("before --help", Language::French, {language, QStringLiteral("de"), help},
            Language::German);
        row("after --help", Language::French, {help, QStringLiteral("--language=de")},
            Language::German);
        row("with one dash, before --version", Language::Spanish,
            {QStringLiteral("-language"), QStringLiteral("it"), QStringLiteral("--version")},
            Language::Italian);
        // The unknown option comes first, yet the language after it still counts, so reading the
        // line for the language must not stop at the first mistake.
        row("after a mistake", Language::French,
            {QStringLiteral("--bogus"), language, QStringLiteral("en")}, Language::English);
        // Two valid codes, Italian then German, and German wins. The bad zoom is there to get an
        // answer at all, since a line with valid languages alone gives no reason to stop.
        row("the last one", Language::English,
            {language, QStringLiteral("it"), language, QStringLiteral("de"),
             QStringLiteral("--zoom=0")},
            Language::German);
        row("none of the program's", Language::German, {language, QStringLiteral("pt"), help},
            Language::German);
        // The bad code at the end does not fall back on the good one before it: German is dropped
        // and the refusal comes in Italian, the language of the settings.
        row("a good one, then a bad one", Language::Italian,
            {language, QStringLiteral("de"), language, QStringLiteral("xx")}, Language::Italian);
        // Only the bare code counts; de_DE is not shortened to de.
        row("a locale, not a code", Language::Spanish, {language, QStringLiteral("de_DE"), help},
            Language::Spanish);
        // This row fixes the language alone. Whether the help or the missing value is answered is
        // left open, since the slot accepts either exit code.
        row("without its value", Language::Italian, {help, language}, Language::Italian);
        // Here --language is the window title, so "de" is a stray argument and not a choice of
        // language. A plain search of the list for --language would wrongly answer in German.
        row("the value of another option", Language::French,
            {QStringLiteral("-qwindowtitle"), language, QStringLiteral("de"), help},
            Language::French);
    }
    void languageOnTheLine() {
        QFETCH(Language, settings);
        QFETCH(QStringList, arguments);
        QFETCH(Language, answered);
        const CommandLineAnswer answer = answerArguments(withProgram(arguments), settings);
        QCOMPARE(answer.language, answered);
        QVERIFY(!answer.start);
        const auto said = [answered](std::string_view key) { return catalogueText(answered, key); };
        // The rows have no column for the kind of answer, so the exit code selects the check: the
        // beginning of the output for 0, the closing hint of the errors otherwise.
        if (answer.exitCode == 0) {
            // The version line holds no translated word, so it is compared whole; for the
            // --version row the language is proved by answer.language alone.
            QVERIFY2(answer.output.startsWith(
                         said("cli.parser.usage").arg(QStringLiteral("refraction"))) ||
                         answer.output == QStringLiteral("refraction 1.0.0.0\n"),
                     qPrintable(answer.output));
        } else {
            QVERIFY2(answer.errors.endsWith(said("cli.try_help").arg(QStringLiteral("refraction")) +
                                            QLatin1Char('\n')),
                     qPrintable(answer.errors));
        }
    }

    // The usage line names the program as it was called, without its
    // folder, in --help and --help-all alike.
    void usageNamesTheProgramAsCalled_data() {
        QTest::addColumn<QString>("called");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("usage");
        const QString refraction = QStringLiteral("Utilisation : refraction [options]\n");
        QTest::newRow("a full path")
            << QStringLiteral("/usr/games/refraction") << QStringLiteral("--help") << refraction;
        QTest::newRow("a relative path, --help-all") << QStringLiteral("build/window/refraction")
                                                     << QStringLiteral("--help-all") << refraction;
        // The wanted name differs from the application's name, so this row shows that the usage
        // line is built from the first argument and not from applicationName.
        QTest::newRow("a link of another name")
            << QStringLiteral("./snell") << QStringLiteral("-h")
            << QStringLiteral("Utilisation : snell [options]\n");
        QTest::newRow("the name alone")
            << QStringLiteral("refraction") << QStringLiteral("--help") << refraction;
    }
    void usageNamesTheProgramAsCalled() {
        QFETCH(QString, called);
        QFETCH(QString, option);
        QFETCH(QString, usage);
        // Builds the list directly and not through withProgram, because the first element is what
        // varies here.
        const QString help = answerArguments({called, option}).output;
        QVERIFY2(help.startsWith(usage), qPrintable(help));
    }

    // The names the version line, the X11 class, the title and the desktop
    // entry come from.
    void applicationNames() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("refraction"));
        // Static functions, so they can be read although no QGuiApplication exists. Qt returns the
        // application name when no display name is set; the accent and the capital show that one
        // was.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Réfraction"));
        // Written without the .desktop suffix, as Qt expects it. Desktops use this name to match a
        // window to its entry, so it has to change together with the entry's file name.
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.Refraction"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    }

  private:
    // answerArguments expects a list laid out like argv, with the program first. Without this
    // element the first real argument would be taken for the program's name and never be read as
    // an option.
    static QStringList withProgram(const QStringList& arguments) {
        return QStringList{QStringLiteral("refraction")} + arguments;
    }
};

// Creates a QCoreApplication and no QGuiApplication, so the tests run on a machine without a
// display, and an answer that needed one would show up here. The moc include that follows is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "commandline_test.moc"
