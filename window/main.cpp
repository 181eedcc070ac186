// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include "window/application.h"
#include "window/classroom.h"
#include "window/commandline.h"
#include "window/form1.h"
#include "window/platformstart.h"
#include "window/screen.h"
#include "window/zoom.h"

int main(int argc, char* argv[]) {
    StartOptions options;
    if (const std::optional<int> status = answerCommandLine(argc, argv, &options)) {
        return *status;
    }
    const std::unique_ptr<QApplication> app = openApplication(argc, argv);
    setUpApplication();
    if (!screenDepthSupported()) {
        return 1;
    }
    if (options.zoom != 1) {
        // Before the window exists: it opens at that size, centred.
        setScaleFactor(scaleFactor() * options.zoom);
    }

    TForm1 form1;
    TClassroom classroom(form1);
    form1.show();
    if (options.fullScreen) {
        classroom.screen().enter();
    }
    return QApplication::exec();
}
