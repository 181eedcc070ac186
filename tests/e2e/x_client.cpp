// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Another X client beside the program, for the end-to-end tests:
//   x_client flash
//       maps a window of its own and an override-redirect one (as a menu
//       is), then destroys both
//   x_client forge-destroy <window>
//       sends <window> a DestroyNotify naming it, as any client may: the
//       server marks it as sent (the top bit of its type)
// Exits 0 once the server has done it, 1 on any error.

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

bool checked(xcb_connection_t* connection, xcb_void_cookie_t cookie, const char* what) {
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::fprintf(stderr, "x_client: %s failed (X error %d)\n", what, error->error_code);
        std::free(error);
        return false;
    }
    return true;
}

bool flash(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    bool ok = true;
    xcb_window_t windows[2];
    for (int i = 0; i < 2; ++i) {
        windows[i] = xcb_generate_id(connection);
        const std::uint32_t overrideRedirect = i == 1 ? 1 : 0;
        ok = ok && checked(connection,
                           xcb_create_window_checked(
                               connection, XCB_COPY_FROM_PARENT, windows[i], screen->root,
                               static_cast<std::int16_t>(20 + 40 * i), 20, 60, 40, 0,
                               XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                               XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect),
                           "create_window");
        ok = ok && checked(connection, xcb_map_window_checked(connection, windows[i]), "map");
    }
    usleep(300000);
    for (const xcb_window_t window : windows) {
        ok = ok && checked(connection, xcb_destroy_window_checked(connection, window), "destroy");
    }
    return ok;
}

bool forgeDestroy(xcb_connection_t* connection, xcb_window_t window) {
    // Events travel as 32 bytes whatever their own size.
    char bytes[32] = {};
    xcb_destroy_notify_event_t event{};
    event.response_type = XCB_DESTROY_NOTIFY;
    event.event = window;
    event.window = window;
    std::memcpy(bytes, &event, sizeof event);
    return checked(
        connection,
        xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, bytes),
        "send_event");
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (!(command == "flash" && argc == 2) && !(command == "forge-destroy" && argc == 3)) {
        std::fprintf(stderr, "usage: x_client flash | x_client forge-destroy <window>\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "x_client: cannot connect to the X server\n");
        xcb_disconnect(connection);
        return 1;
    }
    const bool ok =
        command == "flash"
            ? flash(connection)
            : forgeDestroy(connection,
                           static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)));
    xcb_disconnect(connection);
    return ok ? 0 : 1;
}
