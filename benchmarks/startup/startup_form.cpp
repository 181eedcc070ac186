// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own start-up, as window/main.cpp makes it, up to the first
// painted frame of the main window; see firstpaint.h for what it prints.

#include <QApplication>

#include "benchmarks/startup/firstpaint.h"
#include "window/application.h"
#include "window/commandline.h"
#include "window/form1.h"
#include "window/platformstart.h"

int main(int argc, char* argv[]) {
    startup::choosePlatform();
    if (const std::optional<int> status = answerCommandLine(argc, argv)) {
        return *status;
    }
    const std::unique_ptr<QApplication> app =
        openApplication(argc, argv, catalogue::Language::French);
    setUpApplication();

    TForm1 form1;
    startup::FirstPaint firstPaint(form1);
    form1.show();
    return QApplication::exec();
}
