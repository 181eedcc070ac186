// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <memory>

#include "catalogue/catalogue.h"

// Makes the application object from argv (Qt takes its own options out).
// When no platform starts, Qt's own answer is an English message and an
// abort, with a core file; here the process prints on stderr one line for the
// cause, in `language`, and ends with status 1. For no display at all (DISPLAY unset
// or wrong, no Wayland compositor) that line says it all; for any other cause
// (a platform Qt does not have, its plugin not installed, with the package
// that holds it, plugins that cannot be read) Qt's own lines follow, which
// name it in detail. Qt's messages while the object is made are held back
// until it is there, then passed on as they came; with QT_FATAL_WARNINGS or
// QT_FATAL_CRITICALS set they go out at once, before Qt aborts on one.
// Once the object is made, Qt's messages go out as they come, but one that
// says Qt could not start a thread (a memory limit) ends the program with
// status 1 and a line of its own before it: Qt would wait for that thread for
// ever. `argc` must outlive the application object.
std::unique_ptr<QApplication> openApplication(int& argc, char* argv[],
                                              catalogue::Language language);
