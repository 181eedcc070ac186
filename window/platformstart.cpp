// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/platformstart.h"

#include <QMessageLogContext>
#include <QRegularExpression>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "window/texts.h"

namespace {

// The language of the lines the program writes while Qt starts.
catalogue::Language starting = catalogue::Language::French;

// One line of the program's own on the terminal: "refraction : ...".
QString line(std::string_view key) {
    return catalogueText(starting, "cli.line")
        .arg(QStringLiteral("refraction"), catalogueText(starting, key));
}

// A message of Qt's, kept with its context until it can be passed on.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

std::string copy(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

void passOn(const HeldMessage& message) {
    const QMessageLogContext context(message.file.empty() ? nullptr : message.file.c_str(),
                                     message.line,
                                     message.function.empty() ? nullptr : message.function.c_str(),
                                     message.category.empty() ? nullptr : message.category.c_str());
    if (previousHandler != nullptr) {
        previousHandler(message.type, context, message.text);
    } else {
        std::fprintf(
            stderr, "%s\n",
            qFormatLogMessage(message.type, context, message.text).toLocal8Bit().constData());
    }
}

// Qt's lines when a platform it tried could not reach its display: the X
// server or the Wayland compositor is not there. Nothing else is wrong then.
bool saysNoDisplay(const HeldMessage& message) {
    return message.text.startsWith(QLatin1String("could not connect to display")) ||
           message.text.startsWith(QLatin1String("Failed to create wl_display")) ||
           message.text.startsWith(QLatin1String("failed to connect to the Wayland display")) ||
           (message.text.startsWith(QLatin1String("Could not load the Qt platform plugin")) &&
            message.text.endsWith(QLatin1String("even though it was found.")));
}

// Qt's hint, since 6.5, after any failure of its xcb plugin, whatever the
// cause: it names a library the plugin needs, which the cause, where it is
// that library, shows in Qt's other lines. It tells nothing on its own.
bool xcbLibraryHint(const HeldMessage& message) {
    return message.text.startsWith(
        QLatin1String("From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed"));
}

// The Debian package that holds one of Qt's platform plugins.
QString packageOf(const QString& platform) {
    if (platform.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral("qt6-wayland");
    }
    if (platform == QLatin1String("eglfs") || platform == QLatin1String("minimalegl")) {
        return QStringLiteral("libqt6opengl6");
    }
    if (platform == QLatin1String("vnc")) {
        return QStringLiteral("qt6-qpa-plugins");
    }
    const QLatin1String gui[] = {QLatin1String("xcb"), QLatin1String("offscreen"),
                                 QLatin1String("minimal"), QLatin1String("linuxfb"),
                                 QLatin1String("vkkhrdisplay")};
    for (const QLatin1String& name : gui) {
        if (platform == name) {
            return QStringLiteral("libqt6gui6");
        }
    }
    return {};
}

void printLine(const QString& line) { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); }

// Qt gave up on every platform it tried and would abort once this returns:
// one line of the program's for the cause, then Qt's own lines, which name it in
// detail (but for a plain missing display, which the line says whole).
[[noreturn]] void failStart(const QMessageLogContext& context, const QString& fatal) {
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    static const QRegularExpression notFound(
        QLatin1String("^Could not find the Qt platform plugin \"([^\"]*)\""));
    bool loaderFailed = false;
    bool noDisplay = false;
    bool otherLines = false;
    QStringList missing;
    for (const HeldMessage& message : messages) {
        if (const QRegularExpressionMatch match = notFound.match(message.text); match.hasMatch()) {
            missing.append(match.captured(1));
        } else if (saysNoDisplay(message)) {
            noDisplay = noDisplay || !message.text.startsWith(QLatin1String("Could not load"));
        } else if (xcbLibraryHint(message)) {
            // Passed on with the rest where the cause is not a plain missing
            // display.
        } else {
            // A plugin that could not be read (too many open files, no
            // memory) is not a missing one.
            loaderFailed = loaderFailed || message.category == "qt.core.plugin.loader";
            otherLines = true;
        }
    }

    const bool plainNoDisplay = noDisplay && missing.isEmpty() && !otherLines;
    if (plainNoDisplay) {
        // The whole line for a start with no display (tests/e2e/start_test.sh
        // expects it).
        printLine(line("start.no_display"));
    } else if (!missing.isEmpty() && !loaderFailed) {
        for (const QString& platform : missing) {
            const QString package = packageOf(platform);
            printLine(package.isEmpty() ? line("start.no_platform").arg(platform)
                                        : line("start.plugin_missing").arg(platform, package));
        }
    } else {
        printLine(line("start.no_platform_opened"));
    }
    if (!plainNoDisplay) {
        for (const HeldMessage& message : messages) {
            passOn(message);
        }
        passOn({QtFatalMsg, copy(context.file), context.line, copy(context.function),
                copy(context.category), fatal});
    }
    std::fflush(stderr);
    std::_Exit(1);
}

// Qt could not start one of its threads (for want of memory or of address
// space): it would wait for that thread for ever, the D-Bus connection of
// the accessibility bridge among others, with no window shown. The program
// starts no thread of its own, so each is one Qt needs.
bool threadFailed(const QString& text) {
    return text.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

[[noreturn]] void failThread(const QString& text) {
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        passOn(message);
    }
    printLine(line("start.thread_failed").arg(text));
    std::fflush(stderr);
    std::_Exit(1);
}

// After the start: Qt's messages as they come, but for a failed thread.
void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (threadFailed(text)) {
        failThread(text);
    }
    passOn({type, copy(context.file), context.line, copy(context.function), copy(context.category),
            text});
}

// QT_FATAL_WARNINGS and QT_FATAL_CRITICALS make Qt abort on such a message
// once the handler returns: with them set nothing is held back, so that an
// abort never comes silently.
bool messagesMayAbort() {
    return !qEnvironmentVariableIsEmpty("QT_FATAL_WARNINGS") ||
           !qEnvironmentVariableIsEmpty("QT_FATAL_CRITICALS");
}

// Qt's fatal message in the making of the application object is its giving
// up on every platform it tried.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        failStart(context, text);
    }
    if (threadFailed(text)) {
        failThread(text);
    }
    HeldMessage message{
        type, copy(context.file), context.line, copy(context.function), copy(context.category),
        text};
    if (messagesMayAbort()) {
        std::vector<HeldMessage> before;
        {
            const std::lock_guard lock(heldMutex);
            before.swap(held);
        }
        for (const HeldMessage& earlier : before) {
            passOn(earlier);
        }
        passOn(message);
        return;
    }
    const std::lock_guard lock(heldMutex);
    held.push_back(std::move(message));
}

}  // namespace

std::unique_ptr<QApplication> openApplication(int& argc, char* argv[],
                                              catalogue::Language language) {
    starting = language;
    previousHandler = qInstallMessageHandler(holdMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(watchMessage);

    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        passOn(message);
    }
    return app;
}
