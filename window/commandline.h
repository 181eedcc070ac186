// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "catalogue/catalogue.h"

// The program's command line, answered before any display is opened: -h and
// --help, --help-all (with Qt's options), -v and --version; nothing else of
// its own but --zoom <n>, --full-screen and --language <code>, no arguments. Qt's own options
// (-platform, -style, -reverse, -display, ...) are accepted here and left in place for the
// application object, which takes them out when it is made.

// How the window opens.
struct StartOptions {
    int zoom = 1;             // enlarged that many times (Qt's scale factor times it)
    bool fullScreen = false;  // full screen, as F11 makes it
    // --language's; otherwise the user's settings say (catalogue::fromEnvironment).
    std::optional<catalogue::Language> language;
};

// The factors --zoom takes.
constexpr int kZoomMin = 1;
constexpr int kZoomMax = 8;

// What the command line asks for.
struct CommandLineAnswer {
    bool start = true;     // open the window; otherwise end with exitCode
    int exitCode = 0;      // 0 after help or the version, 2 on a usage error
    QString output;        // for stdout
    QString errors;        // for stderr
    StartOptions options;  // when start
    // The language of the texts: --language's, otherwise the settings'.
    catalogue::Language language = catalogue::Language::French;
};

// Exit status of a command line the program does not understand.
constexpr int kUsageError = 2;
// Exit status when the answer could not be written out (stdout closed, a
// full disk).
constexpr int kWriteError = 1;

class QCoreApplication;

// Gives `app` the texts of the parser that answerArguments uses
// ("Utilisation :", "Option inconnue", ...) in the language of its answer,
// whether or not Qt's own translation is installed.
void installCommandLineTexts(QCoreApplication& app);

// `arguments` as QCoreApplication::arguments() gives them, the program's
// path first. The answer is in the language of the line's --language,
// wherever it stands, where it names one of the program's; otherwise in
// `settings`, the language of the user's settings (catalogue::
// fromEnvironment). The parser's own texts too, once installCommandLineTexts
// has been called on the application object.
CommandLineAnswer answerArguments(const QStringList& arguments,
                                  catalogue::Language settings = catalogue::Language::French);

// Answers argv with an application object of its own (which needs no
// display), the parser's texts installed, in the language of the user's
// settings or of --language; prints what the answer says.
// Returns the exit status when the program is to end now, nothing when it is
// to open its window, as `options` (when given) then says. An answer that
// cannot be written whole on stdout ends the program with kWriteError and a
// line on stderr. First puts /dev/null in the place of a closed stdin,
// stdout or stderr, so that no file opened later takes their numbers.
std::optional<int> answerCommandLine(int argc, char* argv[], StartOptions* options = nullptr);
