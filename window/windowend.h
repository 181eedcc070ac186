// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>

class QWidget;

// Ends the program when the X server destroys the main window's native
// window behind Qt's back (`xdotool windowclose`, a window manager's
// destroy): Qt would otherwise keep running with no window, for ever. Only
// X11's events are looked at; elsewhere it does nothing.
class WindowEnd : public QAbstractNativeEventFilter {
  public:
    // Watches `window`, a top-level widget, from now until it is destroyed.
    explicit WindowEnd(const QWidget& window);
    ~WindowEnd() override;
    WindowEnd(const WindowEnd&) = delete;
    WindowEnd& operator=(const WindowEnd&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    const QWidget& window_;
};
