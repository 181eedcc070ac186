// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <memory>

// Makes the application object from argv (Qt takes its own options out).
// When no platform can open a display (DISPLAY unset or wrong, no Wayland
// compositor), Qt's own answer is an English message and an abort, with a
// core file; here the process prints one French line on stderr instead and
// ends with status 1. Qt's messages while the object is made are held back
// until it is there, then passed on as they came. `argc` must outlive the
// application object.
std::unique_ptr<QApplication> openApplication(int& argc, char* argv[]);
