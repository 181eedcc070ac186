// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the program's start-up: a bare Qt window of the same client
// size (677 x 419) with no controls, up to its first painted frame; see
// firstpaint.h for what it prints.

#include <QApplication>
#include <QWidget>

#include "benchmarks/startup/firstpaint.h"

int main(int argc, char* argv[]) {
    startup::choosePlatform();
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(677, 419);
    startup::FirstPaint firstPaint(window);
    window.show();
    return QApplication::exec();
}
