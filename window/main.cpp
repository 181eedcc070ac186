// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "window/application.h"
#include "window/classroom.h"
#include "window/commandline.h"
#include "window/form1.h"
#include "window/platformstart.h"
#include "window/screen.h"
#include "window/zoom.h"

namespace {

// Returns the failing exit status itself, so that main() can end with this call.
int refuse(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    StartOptions options;
    // Any status, 0 included, ends the program here, before a QApplication exists.
    if (const std::optional<int> status = answerCommandLine(argc, argv, &options)) {
        return *status;
    }
    // The window's language, and that of every line written before it opens.
    const catalogue::Language language = options.language.value_or(catalogue::fromEnvironment());
    // Read before multiplyScaleFactor() runs, so that ratioRefusal() below gets the factor from
    // before the zoom, with the zoom beside it.
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (const std::optional<QString> refusal = scaleFactorRefusal(factor, options.zoom, language)) {
        return refuse(*refusal);
    }
    if (options.zoom != 1) {
        // Qt enlarges the window from its start: it opens at that size,
        // centred.
        multiplyScaleFactor(options.zoom);
    }
    // Qt reads the scale factor while the application object is built, so the zoom has to be
    // settled by now.
    const std::unique_ptr<QApplication> app = openApplication(argc, argv, language);
    setUpApplication();
    if (!screenDepthSupported(language)) {
        return 1;
    }
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        QList<QSize> screens;
        for (const QScreen* screen : QGuiApplication::screens()) {
            // Geometry is in logical pixels: 1536 × 864 at a ratio of 1.25 becomes 1920 × 1080
            // device pixels.
            screens.append(
                (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize());
        }
        if (const std::optional<QString> refusal = ratioRefusal(
                primary->devicePixelRatio(), screens, factor, options.zoom, language)) {
            return refuse(*refusal);
        }
    }

    TForm1 form1;
    // Declared after form1, which it is given, so it is destroyed first; both go before the
    // application object.
    TClassroom classroom(form1);
    form1.setLanguage(language);
    form1.show();
    if (options.fullScreen) {
        classroom.screen().enter();
    }
    return QApplication::exec();
}
