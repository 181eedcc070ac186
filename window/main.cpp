// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include "window/application.h"
#include "window/commandline.h"
#include "window/form1.h"
#include "window/platformstart.h"
#include "window/screen.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = answerCommandLine(argc, argv)) {
        return *status;
    }
    const std::unique_ptr<QApplication> app = openApplication(argc, argv);
    setUpApplication();
    if (!screenDepthSupported()) {
        return 1;
    }

    TForm1 form1;
    form1.show();
    return QApplication::exec();
}
