// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/commandline.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "window/application.h"
#include "window/systemerror.h"
#include "window/texts.h"

namespace {

// Qt's options, as QGuiApplication, QApplication and the X11 platform take
// them out of argv; each is also accepted with two dashes. Those with a
// value name take the next argument; only -style and -stylesheet also take
// "=value", which Qt leaves in place for the others.
struct QtOption {
    QStringList names;
    QString valueName;  // empty for a switch
    QString description;
    bool valueAfterEquals = false;
};

// The language of the answers: the command line's --language, otherwise
// the settings' (answerArguments sets it); the parser's texts follow it.
catalogue::Language answering = catalogue::Language::French;

QString said(std::string_view key) { return catalogueText(answering, key); }

std::vector<QtOption> qtOptions() {
    struct Row {
        QStringList names;
        const char* value;  // the key of its value's name; none for a switch
        const char* description;
        bool valueAfterEquals = false;
    };
    const Row rows[] = {
        {{QStringLiteral("platform")}, "cli.value.name", "cli.qt.platform"},
        {{QStringLiteral("platformpluginpath")}, "cli.value.folder", "cli.qt.platformpluginpath"},
        {{QStringLiteral("platformtheme")}, "cli.value.theme", "cli.qt.platformtheme"},
        {{QStringLiteral("plugin")}, "cli.value.plugin", "cli.qt.plugin"},
        {{QStringLiteral("qwindowgeometry"), QStringLiteral("geometry")},
         "cli.value.geometry",
         "cli.qt.qwindowgeometry"},
        {{QStringLiteral("qwindowtitle"), QStringLiteral("title")},
         "cli.value.title",
         "cli.qt.qwindowtitle"},
        {{QStringLiteral("qwindowicon"), QStringLiteral("icon")},
         "cli.value.icon",
         "cli.qt.qwindowicon"},
        {{QStringLiteral("reverse")}, nullptr, "cli.qt.reverse"},
        {{QStringLiteral("session")}, "cli.value.session", "cli.qt.session"},
        {{QStringLiteral("style")}, "cli.value.style", "cli.qt.style", true},
        {{QStringLiteral("stylesheet")}, "cli.value.file", "cli.qt.stylesheet", true},
        {{QStringLiteral("widgetcount")}, nullptr, "cli.qt.widgetcount"},
        {{QStringLiteral("testability")}, nullptr, "cli.qt.testability"},
        {{QStringLiteral("display")}, "cli.value.display", "cli.qt.display"},
        {{QStringLiteral("name")}, "cli.value.name", "cli.qt.name"},
        {{QStringLiteral("visual")}, "cli.value.id", "cli.qt.visual"},
        {{QStringLiteral("nograb")}, nullptr, "cli.qt.nograb"},
        {{QStringLiteral("dograb")}, nullptr, "cli.qt.dograb"},
    };
    std::vector<QtOption> options;
    for (const Row& row : rows) {
        options.push_back({row.names, row.value != nullptr ? said(row.value) : QString(),
                           said(row.description), row.valueAfterEquals});
    }
    return options;
}

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, said("cli.option.help")};
    QCommandLineOption helpAll{QStringLiteral("help-all"), said("cli.option.help_all")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               said("cli.option.version")};
    QCommandLineOption zoom{QStringLiteral("zoom"),
                            said("cli.option.zoom").arg(kZoomMin).arg(kZoomMax),
                            QStringLiteral("n")};
    QCommandLineOption fullScreen{QStringLiteral("full-screen"), said("cli.option.full_screen")};
    QCommandLineOption language{QStringLiteral("language"), said("cli.option.language"),
                                QStringLiteral("code")};

    // Qt's options show in the help only with `showQtOptions`.
    explicit Parser(bool showQtOptions) {
        // Qt's options have one dash and long names: -platform, -reverse.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(said("cli.description"));
        parser.addOption(help);
        parser.addOption(helpAll);
        parser.addOption(version);
        parser.addOption(zoom);
        parser.addOption(fullScreen);
        parser.addOption(language);
        for (const QtOption& qt : qtOptions()) {
            QCommandLineOption option(qt.names, qt.description, qt.valueName);
            if (!showQtOptions) {
                option.setFlags(QCommandLineOption::HiddenFromHelp);
            }
            parser.addOption(option);
        }
    }
};

// The parser's own texts in the language of the answers, the French word
// for word as Qt's translation has them, so that the answers read in one
// language whether or not qt6-translations-l10n is installed.
class ParserTexts final : public QTranslator {
  public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* /*disambiguation*/ = nullptr, int /*n*/ = -1) const override {
        // Qt's own texts, by which it asks.
        static const std::pair<QLatin1String, const char*> kTexts[] = {
            {QLatin1String("Usage: %1"), "cli.parser.usage"},
            {QLatin1String("[options]"), "cli.parser.options_word"},
            {QLatin1String("Options:"), "cli.parser.options"},
            {QLatin1String("Arguments:"), "cli.parser.arguments"},
            {QLatin1String("Unknown option '%1'."), "cli.parser.unknown_option"},
            {QLatin1String("Unknown options: %1."), "cli.parser.unknown_options"},
            {QLatin1String("Missing value after '%1'."), "cli.parser.missing_value"},
            {QLatin1String("Unexpected value after '%1'."), "cli.parser.unexpected_value"},
        };
        if (context == nullptr || sourceText == nullptr ||
            std::strcmp(context, "QCommandLineParser") != 0) {
            return {};
        }
        for (const auto& [english, key] : kTexts) {
            if (english == QLatin1String(sourceText)) {
                return said(key);
            }
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

// The language a value of --language names: a code of two letters.
std::optional<catalogue::Language> namedLanguage(const QString& value) {
    if (value.size() != 2) {
        return std::nullopt;
    }
    return catalogue::fromCode(value.toStdString());
}

// The language the line's last --language names, wherever it stands on the
// line (before --help or after it, beside a mistake); none where it is not
// given or names none of the program's.
std::optional<catalogue::Language> languageOnLine(const QStringList& arguments) {
    Parser parsed(false);
    // Read as far as it goes: a mistake elsewhere on the line still leaves
    // the options before and after it read.
    (void)parsed.parser.parse(arguments);
    // Set without a value where it ends the line.
    const QStringList values = parsed.parser.values(parsed.language);
    if (values.isEmpty()) {
        return std::nullopt;
    }
    return namedLanguage(values.constLast());
}

// The first argument that gives one of Qt's options its value after "=" where
// Qt takes it only as the next argument: Qt would leave it unread.
std::optional<QString> valueQtWouldMiss(const QStringList& arguments) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--")) {
            break;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (!argument.startsWith(QLatin1Char('-')) || equals < 0) {
            continue;
        }
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
        const QString name = argument.mid(dashes, equals - dashes);
        for (const QtOption& qt : qtOptions()) {
            if (qt.names.contains(name) && !qt.valueName.isEmpty() && !qt.valueAfterEquals) {
                return said("cli.qt_value_apart").arg(name, qt.valueName);
            }
        }
    }
    return std::nullopt;
}

// Qt's help begins with the path the program was started by ("Usage:
// /usr/games/refraction [options]"); the usage line names it as it was
// called, without its folder, which is what to type again.
QString namedAsCalled(const QString& help, const QStringList& arguments) {
    const QStringList started = QCoreApplication::arguments();
    if (started.isEmpty() || arguments.isEmpty()) {
        return help;
    }
    const auto usage = [](const QString& name) {
        return QCoreApplication::translate("QCommandLineParser", "Usage: %1").arg(name);
    };
    const QString qtLine = usage(started.constFirst());
    QString name = QFileInfo(arguments.constFirst()).fileName();
    if (name.isEmpty()) {
        name = QCoreApplication::applicationName();
    }
    if (!help.startsWith(qtLine)) {
        return help;
    }
    return usage(name) + help.mid(qtLine.size());
}

}  // namespace

void installCommandLineTexts(QCoreApplication& app) {
    QCoreApplication::installTranslator(new ParserTexts(&app));
}

namespace {

// A line on the terminal: "refraction : ...".
QString terminalLine(const QString& text) {
    return said("cli.line").arg(QCoreApplication::applicationName(), text);
}

}  // namespace

CommandLineAnswer answerArguments(const QStringList& arguments, catalogue::Language settings) {
    answering = languageOnLine(arguments).value_or(settings);
    const QString program = QCoreApplication::applicationName();
    const auto usageError = [&program](const QString& why) {
        CommandLineAnswer answer{false,
                                 kUsageError,
                                 {},
                                 terminalLine(why) + QLatin1Char('\n') +
                                     said("cli.try_help").arg(program) + QLatin1Char('\n'),
                                 {}};
        answer.language = answering;
        return answer;
    };
    const auto answered = [](const QString& output) {
        CommandLineAnswer answer{false, 0, output, {}, {}};
        answer.language = answering;
        return answer;
    };

    if (const std::optional<QString> why = valueQtWouldMiss(arguments)) {
        return usageError(*why);
    }
    Parser parsed(false);
    if (!parsed.parser.parse(arguments)) {
        return usageError(parsed.parser.errorText());
    }
    if (parsed.parser.isSet(parsed.help)) {
        return answered(namedAsCalled(parsed.parser.helpText(), arguments));
    }
    if (parsed.parser.isSet(parsed.helpAll)) {
        Parser withQt(true);
        return answered(namedAsCalled(withQt.parser.helpText(), arguments));
    }
    if (parsed.parser.isSet(parsed.version)) {
        return answered(program + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                        QLatin1Char('\n'));
    }
    const QStringList extra = parsed.parser.positionalArguments();
    if (!extra.isEmpty()) {
        return usageError(said("cli.unexpected_argument").arg(extra.constFirst()));
    }
    CommandLineAnswer answer;
    answer.language = answering;
    if (parsed.parser.isSet(parsed.zoom)) {
        // The last one given counts, as with Qt's own options.
        const QString value = parsed.parser.values(parsed.zoom).constLast();
        bool ok = false;
        const int zoom = value.toInt(&ok);
        if (!ok || zoom < kZoomMin || zoom > kZoomMax) {
            return usageError(said("cli.zoom_refused").arg(kZoomMin).arg(kZoomMax).arg(value));
        }
        answer.options.zoom = zoom;
    }
    answer.options.fullScreen = parsed.parser.isSet(parsed.fullScreen);
    if (parsed.parser.isSet(parsed.language)) {
        const QString value = parsed.parser.values(parsed.language).constLast();
        answer.options.language = namedLanguage(value);
        if (!answer.options.language) {
            return usageError(said("cli.language_refused").arg(value));
        }
    }
    return answer;
}

std::optional<int> answerCommandLine(int argc, char* argv[], StartOptions* options) {
    // A closed standard stream gets /dev/null in its place, or the next file
    // opened (the X server's socket, an event descriptor) would take its
    // number and receive what is meant for it. In order, so that each open
    // lands on the number just found free.
    bool stdoutOpen = true;
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            (void)open("/dev/null", O_RDWR);
            stdoutOpen = stdoutOpen && fd != STDOUT_FILENO;
        }
    }

    // No arguments, nothing to answer: the usual start makes no application
    // object of its own.
    if (argc <= 1) {
        return std::nullopt;
    }
    // Its own copy: QCoreApplication keeps a reference to the count.
    int count = argc;
    const QCoreApplication app(count, argv);
    nameApplication();
    installCommandLineTexts(*QCoreApplication::instance());

    const CommandLineAnswer answer =
        answerArguments(QCoreApplication::arguments(), catalogue::fromEnvironment());
    const QByteArray output = answer.output.toUtf8();
    int writeError = stdoutOpen ? 0 : EBADF;
    if (!output.isEmpty() && stdoutOpen) {
        const auto size = static_cast<std::size_t>(output.size());
        errno = 0;
        const bool whole = std::fwrite(output.constData(), 1, size, stdout) == size;
        if (std::fflush(stdout) != 0 || !whole) {
            writeError = errno != 0 ? errno : EIO;
        }
    }
    std::fputs(answer.errors.toUtf8().constData(), stderr);
    if (!output.isEmpty() && writeError != 0) {
        std::fprintf(
            stderr, "%s\n",
            terminalLine(said("cli.write_failed").arg(systemErrorText(writeError, answer.language)))
                .toUtf8()
                .constData());
        return kWriteError;
    }
    if (answer.start) {
        if (options != nullptr) {
            *options = answer.options;
        }
        return std::nullopt;
    }
    return answer.exitCode;
}
