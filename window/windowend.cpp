// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/windowend.h"

#include <QCoreApplication>
#include <QWidget>

// REFRACTION_HAS_XCB: the build found the xcb library's declarations
// (window/CMakeLists.txt).
#ifdef REFRACTION_HAS_XCB
#include <xcb/xcb.h>
#endif

WindowEnd::WindowEnd(const QWidget& window) : window_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowEnd::~WindowEnd() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeNativeEventFilter(this);
    }
}

bool WindowEnd::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
#ifdef REFRACTION_HAS_XCB
    if (eventType != "xcb_generic_event_t" || message == nullptr) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit tells an event sent by another client; the server's own
    // destroy has it clear, a sent one is a forgery and is no end.
    if (event->response_type != XCB_DESTROY_NOTIFY) {
        return false;
    }
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (window_.internalWinId() != 0 && destroyed->window == window_.internalWinId()) {
        QCoreApplication::quit();
    }
#else
    (void)eventType;
    (void)message;
#endif
    return false;
}
