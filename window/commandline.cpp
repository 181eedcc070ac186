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
#include <vector>

#include "window/application.h"
#include "window/systemerror.h"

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

std::vector<QtOption> qtOptions() {
    return {
        {{QStringLiteral("platform")},
         QStringLiteral("nom"),
         QStringLiteral("Plateforme d'affichage de Qt : xcb, wayland, offscreen...")},
        {{QStringLiteral("platformpluginpath")},
         QStringLiteral("dossier"),
         QStringLiteral("Dossier où chercher les greffons de plateforme.")},
        {{QStringLiteral("platformtheme")},
         QStringLiteral("thème"),
         QStringLiteral("Thème de plateforme.")},
        {{QStringLiteral("plugin")},
         QStringLiteral("greffon"),
         QStringLiteral("Greffon d'entrée supplémentaire à charger.")},
        {{QStringLiteral("qwindowgeometry"), QStringLiteral("geometry")},
         QStringLiteral("géométrie"),
         QStringLiteral("Position de la fenêtre, par exemple +100+50.")},
        {{QStringLiteral("qwindowtitle"), QStringLiteral("title")},
         QStringLiteral("titre"),
         QStringLiteral("Titre de la fenêtre.")},
        {{QStringLiteral("qwindowicon"), QStringLiteral("icon")},
         QStringLiteral("icône"),
         QStringLiteral("Icône de la fenêtre.")},
        {{QStringLiteral("reverse")},
         {},
         QStringLiteral("Accepté ; la fenêtre, disposée au pixel près, reste de gauche à droite.")},
        {{QStringLiteral("session")},
         QStringLiteral("session"),
         QStringLiteral("Session à restaurer.")},
        {{QStringLiteral("style")},
         QStringLiteral("style"),
         QStringLiteral("Style des commandes : Fusion, Windows..."),
         true},
        {{QStringLiteral("stylesheet")},
         QStringLiteral("fichier"),
         QStringLiteral("Feuille de style à appliquer."),
         true},
        {{QStringLiteral("widgetcount")},
         {},
         QStringLiteral("Compte à la fin les widgets encore en vie.")},
        {{QStringLiteral("testability")},
         {},
         QStringLiteral("Charge la bibliothèque de testabilité de Qt.")},
        {{QStringLiteral("display")},
         QStringLiteral("affichage"),
         QStringLiteral("Serveur X à utiliser, à la place de DISPLAY (X11).")},
        {{QStringLiteral("name")},
         QStringLiteral("nom"),
         QStringLiteral("Nom d'instance de la fenêtre dans WM_CLASS (X11).")},
        {{QStringLiteral("visual")},
         QStringLiteral("id"),
         QStringLiteral("Visuel X à utiliser (X11).")},
        {{QStringLiteral("nograb")},
         {},
         QStringLiteral("Ne capture jamais la souris ni le clavier (X11).")},
        {{QStringLiteral("dograb")},
         {},
         QStringLiteral("Capture la souris et le clavier même sous un débogueur (X11).")},
    };
}

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Affiche cette aide et quitte.")};
    QCommandLineOption helpAll{QStringLiteral("help-all"),
                               QStringLiteral("Affiche aussi les options de Qt et quitte.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Affiche la version et quitte.")};
    QCommandLineOption zoom{
        QStringLiteral("zoom"),
        QStringLiteral("Ouvre la fenêtre agrandie <n> fois, de %1 à %2, en plus de "
                       "QT_SCALE_FACTOR.")
            .arg(kZoomMin)
            .arg(kZoomMax),
        QStringLiteral("n")};
    QCommandLineOption fullScreen{
        QStringLiteral("full-screen"),
        QStringLiteral("Ouvre en plein écran, agrandi autant que l'écran le permet "
                       "(F11 ou Échap pour revenir).")};
    QCommandLineOption language{
        QStringLiteral("language"),
        QStringLiteral("Textes en <code> : fr, en, es, de ou it (sinon selon LANGUAGE, LC_ALL, "
                       "LC_MESSAGES et LANG)."),
        QStringLiteral("code")};

    // Qt's options show in the help only with `showQtOptions`.
    explicit Parser(bool showQtOptions) {
        // Qt's options have one dash and long names: -platform, -reverse.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QStringLiteral(
            "Réfraction : la loi de Snell-Descartes en direct. Appuyez ou glissez avec le "
            "bouton gauche dans le schéma pour placer la source lumineuse ; les deux "
            "glissières règlent les indices n1 et n2."));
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

// The parser's own texts in French, word for word as Qt's translation has
// them, so that the answers read in one language whether or not
// qt6-translations-l10n is installed.
class ParserTexts final : public QTranslator {
  public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* /*disambiguation*/ = nullptr, int /*n*/ = -1) const override {
        static constexpr const char* kTexts[][2] = {
            {"Usage: %1", "Utilisation : %1"},
            {"[options]", "[options]"},
            {"Options:", "Options :"},
            {"Arguments:", "Arguments :"},
            {"Unknown option '%1'.", "Option inconnue \"%1\"."},
            {"Unknown options: %1.", "Options inconnues : %1."},
            {"Missing value after '%1'.", "Valeur manquante après \"%1\"."},
            {"Unexpected value after '%1'.", "Valeur inattendue après \"%1\"."},
        };
        if (context == nullptr || sourceText == nullptr ||
            std::strcmp(context, "QCommandLineParser") != 0) {
            return {};
        }
        for (const auto& [english, french] : kTexts) {
            if (std::strcmp(sourceText, english) == 0) {
                return QString::fromUtf8(french);
            }
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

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
                return QStringLiteral("l'option « -%1 » de Qt prend sa valeur à part : -%1 <%2>.")
                    .arg(name, qt.valueName);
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

CommandLineAnswer answerArguments(const QStringList& arguments) {
    const QString program = QCoreApplication::applicationName();
    const auto usageError = [&program](const QString& why) {
        return CommandLineAnswer{
            false,
            kUsageError,
            {},
            QStringLiteral("%1 : %2\nEssayez « %1 --help ».\n").arg(program, why),
            {}};
    };

    if (const std::optional<QString> why = valueQtWouldMiss(arguments)) {
        return usageError(*why);
    }
    Parser parsed(false);
    if (!parsed.parser.parse(arguments)) {
        return usageError(parsed.parser.errorText());
    }
    if (parsed.parser.isSet(parsed.help)) {
        return {false, 0, namedAsCalled(parsed.parser.helpText(), arguments), {}, {}};
    }
    if (parsed.parser.isSet(parsed.helpAll)) {
        Parser withQt(true);
        return {false, 0, namedAsCalled(withQt.parser.helpText(), arguments), {}, {}};
    }
    if (parsed.parser.isSet(parsed.version)) {
        return {
            false,
            0,
            program + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n'),
            {},
            {}};
    }
    const QStringList extra = parsed.parser.positionalArguments();
    if (!extra.isEmpty()) {
        return usageError(QStringLiteral("argument inattendu « %1 » : le programme n'en prend pas.")
                              .arg(extra.constFirst()));
    }
    CommandLineAnswer answer;
    if (parsed.parser.isSet(parsed.zoom)) {
        // The last one given counts, as with Qt's own options.
        const QString value = parsed.parser.values(parsed.zoom).constLast();
        bool ok = false;
        const int zoom = value.toInt(&ok);
        if (!ok || zoom < kZoomMin || zoom > kZoomMax) {
            return usageError(
                QStringLiteral("--zoom prend un nombre entier de %1 à %2, pas « %3 ».")
                    .arg(kZoomMin)
                    .arg(kZoomMax)
                    .arg(value));
        }
        answer.options.zoom = zoom;
    }
    answer.options.fullScreen = parsed.parser.isSet(parsed.fullScreen);
    if (parsed.parser.isSet(parsed.language)) {
        const QString value = parsed.parser.values(parsed.language).constLast();
        answer.options.language = catalogue::fromCode(value.toStdString());
        if (!answer.options.language || value.size() != 2) {
            return usageError(
                QStringLiteral("--language prend fr, en, es, de ou it, pas « %1 ».").arg(value));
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

    const CommandLineAnswer answer = answerArguments(QCoreApplication::arguments());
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
            QStringLiteral("%1 : la réponse n'a pu être écrite sur la sortie standard (%2).")
                .arg(QCoreApplication::applicationName(), systemErrorText(writeError))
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
