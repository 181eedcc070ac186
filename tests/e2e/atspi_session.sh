# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the end-to-end tests that read the accessible tree as a screen
# reader does, before x11.sh. Skips (status 77) where the AT-SPI bus, its
# Python bindings or dbus-run-session are missing; otherwise runs the test
# again inside a D-Bus session of its own. start_atspi_bus, once Xvfb runs,
# starts the accessibility bus and stops it with the rest at exit.

# shellcheck shell=bash
# Debian's Python modules load in Debian's own interpreter.
python=/usr/bin/python3
bus_launcher=/usr/libexec/at-spi-bus-launcher

source "$(dirname "${BASH_SOURCE[0]}")/../support/skip.sh"
if [ -z "${REFRACTION_A11Y_SESSION:-}" ]; then
    require_command dbus-run-session dbus-daemon
    require_file "$bus_launcher" at-spi2-core
    [ -x "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null ||
        skip "$python cannot import pyatspi (Debian package python3-pyatspi)"
    REFRACTION_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

# The launcher starts its own bus daemon, names it on the session bus and on
# the X root window; the registry starts on demand. A bus already gone at
# exit must not stop the clean-up.
start_atspi_bus() {
    "$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
    bus_pid=$!
    trap 'kill "$bus_pid" 2>/dev/null || true; cleanup' EXIT
}
