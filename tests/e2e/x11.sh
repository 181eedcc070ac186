# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the end-to-end tests and scripts/screenshot: a work folder, an
# X server of its own and the program in it, all cleaned up on exit.
#   e2e_name     the test's name, for messages (set before sourcing)
#   work         the work folder (KEEP_E2E=1 keeps it)
#   fail <msg>   reports and exits 1
#   skip, require_command
#                as in tests/support/skip.sh; the test is skipped where
#                the harness's own tools are missing
#   require_window_faces
#                skips unless the window's labels get the faces the layout
#                is set on (tests/window/requirements.h for the programs)
#   start_xvfb [<W>x<H>x<depth>]
#                starts Xvfb on a free display, with a screen of that size
#                (1024x768x24 unless given), and exports DISPLAY
#   start_openbox
#                starts the window manager openbox on that display and waits
#                until it manages the screen (require_command openbox first)
#   stop_xvfb    ends the program, the window manager and the X server, for
#                another start_xvfb
#   start_program <env assignments...> <program>
#                runs the program in the background, output in program.log
#   start_program_with_browser <env assignments...> <program>
#                the same, with a browser that writes the address it is
#                handed to $work/opened
#   find_window  prints the id of the visible window titled "Réfraction"

# shellcheck shell=bash

source "$(dirname "${BASH_SOURCE[0]}")/../support/skip.sh"
require_command Xvfb xvfb
require_command xdotool xdotool
require_command xprop x11-utils
require_command convert imagemagick
require_command import imagemagick

# xdotool reads the window's name in the locale's character set, and the
# POSIX one has no "é": the tests and their tools run in C.UTF-8, which every
# Debian system has, whatever the caller's locale.
export LC_ALL=C.UTF-8

work=$(mktemp -d)

# The program's D-Bus session bus is the one the test made (the accessibility
# test makes one) or none. With no address at all, libdbus would start a bus
# through the X server where dbus-x11 is installed and, where it is not, leak
# on the failed start (LeakSanitizer reports it at the program's exit).
# Without a bus, Qt 6.5 and later also leave undeleted the watcher of the
# question they ask the desktop portal at start (QGenericUnixServices, whose
# call on a bus never reached never finishes), which LeakSanitizer reports
# at every ordinary end: Qt is told there is no portal to ask, as there is
# none without a bus.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
    export QT_NO_XDG_DESKTOP_PORTAL=1
fi

require_window_faces() {
    require_command fc-match fontconfig
    local family
    family=$(fc-match -f '%{family}' 'Times New Roman')
    [ "$family" = "Times New Roman" ] || fc-list -q 'Liberation Serif' ||
        skip "neither Times New Roman nor Liberation Serif is installed (Debian package fonts-liberation2), the window's labels would be set in $family"
}

xvfb_pid=
app_pid=
wm_pid=
# Runs as the EXIT trap, still under the caller's set -e: a kill that finds
# its process gone must not stop it before the server and the folder go.
cleanup() {
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    if [ -n "${KEEP_E2E:-}" ]; then echo "kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
    echo "$e2e_name: $*" >&2
    exit 1
}

# Xvfb picks a free display itself and writes its number to fd 3, so that
# tests running side by side never race for one. -noreset: by default the
# server resets when its last client leaves and refuses connections while it
# does; the accessibility bus launcher connects, writes its address on the
# root window and leaves, just as the program starts.
start_xvfb() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb gave no display"
    export DISPLAY=":$(head -n 1 "$work/display")"
}

stop_xvfb() {
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    wm_pid=
    app_pid=
    xvfb_pid=
}

# The window manager has taken the screen once it names its check window on
# the root window.
start_openbox() {
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
        fail "openbox did not start: $(cat "$work/openbox.log")"
}

# The arguments are those of env(1): options and assignments, then the
# program. The program talks to the X server whatever the caller's Qt
# platform and scale factor.
start_program() {
    (
        unset QT_SCALE_FACTOR
        export QT_QPA_PLATFORM=xcb
        exec env "$@"
    ) >"$work/program.log" 2>&1 &
    app_pid=$!
}

# Without a desktop environment xdg-open falls back to $BROWSER; empty XDG
# folders keep it from any URL handler registered on this machine.
start_program_with_browser() {
    require_command xdg-open xdg-utils
    cat >"$work/browser" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >"$work/opened.part" && mv "$work/opened.part" "$work/opened"
EOF
    chmod +x "$work/browser"
    mkdir -p "$work/xdg/data" "$work/xdg/config"
    start_program -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP -u DESKTOP_SESSION \
        -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u MATE_DESKTOP_SESSION_ID \
        BROWSER="$work/browser" \
        XDG_DATA_HOME="$work/xdg/data" XDG_DATA_DIRS="$work/xdg/data" \
        XDG_CONFIG_HOME="$work/xdg/config" XDG_CONFIG_DIRS="$work/xdg/config" \
        "$@"
}

find_window() {
    timeout 30 xdotool search --sync --onlyvisible --name '^Réfraction$' | head -n 1 ||
        fail "no window named Réfraction; program output: $(cat "$work/program.log")"
}
