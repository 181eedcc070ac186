// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line as the program answers it before it opens any display:
// its own options, Qt's (left for the application object) and the mistakes;
// and the application's names.

#include "window/commandline.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include "window/application.h"

class TestCommandLine : public QObject {
    Q_OBJECT

  private slots:
    // The parser's texts only: not Qt's translation, which the answers must
    // not need.
    void initTestCase() {
        nameApplication();
        installCommandLineTexts(*QCoreApplication::instance());
    }

    // Every option of Qt's, in each spelling it takes, leaves the window to
    // open; so does no option at all.
    void qtOptionsStart_data() {
        QTest::addColumn<QStringList>("arguments");
        const auto row = [](const char* name, QStringList arguments) {
            QTest::newRow(name) << arguments;
        };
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
        row("-style=", {QStringLiteral("-style=Fusion")});
        row("-stylesheet, -stylesheet=", {QStringLiteral("-stylesheet"), QStringLiteral("a.qss"),
                                          QStringLiteral("-stylesheet=b.qss")});
        row("-widgetcount, -testability",
            {QStringLiteral("-widgetcount"), QStringLiteral("-testability")});
        row("-display", {QStringLiteral("-display"), QStringLiteral(":1")});
        row("-name", {QStringLiteral("-name"), QStringLiteral("classe")});
        row("-visual", {QStringLiteral("-visual"), QStringLiteral("0x21")});
        row("-nograb, -dograb", {QStringLiteral("-nograb"), QStringLiteral("-dograb")});
        row("a value that looks like an option",
            {QStringLiteral("-qwindowtitle"), QStringLiteral("--version")});
    }
    void qtOptionsStart() {
        QFETCH(QStringList, arguments);
        const CommandLineAnswer answer = answerArguments(withProgram(arguments));
        QVERIFY2(answer.start, qPrintable(answer.errors));
        QVERIFY(answer.output.isEmpty());
        QVERIFY(answer.errors.isEmpty());
    }

    // The program's own options answer on stdout and end the program.
    void ownOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("wanted");
        const QString version = QStringLiteral("refraction 1.0.0.0\n");
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version;
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << version;
        QTest::newRow("-version, as Qt spells options")
            << QStringList{QStringLiteral("-version")} << version;
        QTest::newRow("Qt's options besides")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"),
                           QStringLiteral("--version"), QStringLiteral("-reverse")}
            << version;
        const QString help = QStringLiteral("-v, --version      Affiche la version et quitte.");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << help;
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << help;
        QTest::newRow("--help-all") << QStringList{QStringLiteral("--help-all")}
                                    << QStringLiteral("--platformtheme <thème>");
    }
    void ownOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, wanted);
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
        QVERIFY(!help.contains(QStringLiteral("platform")));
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
        QTest::newRow("unknown short option")
            << QStringList{QStringLiteral("-x")} << QStringLiteral("\"x\"");
        QTest::newRow("an argument") << QStringList{QStringLiteral("schema.png")}
                                     << QStringLiteral("argument inattendu « schema.png »");
        QTest::newRow("an argument after --")
            << QStringList{QStringLiteral("--"), QStringLiteral("-v")}
            << QStringLiteral("argument inattendu « -v »");
        QTest::newRow("Qt's option without its value")
            << QStringList{QStringLiteral("-platform")} << QStringLiteral("\"-platform\"");
        QTest::newRow("Qt's value after = where Qt does not read it")
            << QStringList{QStringLiteral("-platform=offscreen")}
            << QStringLiteral("« -platform » de Qt prend sa valeur à part");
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
        QVERIFY2(answer.errors.startsWith(QStringLiteral("refraction : ")),
                 qPrintable(answer.errors));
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
        const QString help = answerArguments({called, option}).output;
        QVERIFY2(help.startsWith(usage), qPrintable(help));
    }

    // The names the version line, the X11 class, the title and the desktop
    // entry come from.
    void applicationNames() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("refraction"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Réfraction"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.Refraction"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    }

  private:
    static QStringList withProgram(const QStringList& arguments) {
        return QStringList{QStringLiteral("refraction")} + arguments;
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "commandline_test.moc"
